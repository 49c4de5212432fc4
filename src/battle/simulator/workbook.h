#pragma once
// Spreadsheet files: their sheets read as grids of cell texts, and grids written as sheets.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dusk::battle::simulator {

struct Sheet {
  std::string name;
  /// Row by row; a row is as long as its last cell that holds something.
  std::vector<std::vector<std::string>> rows;

  /// "" outside the grid.
  const std::string& Cell(size_t row, size_t column) const;
};

/// Why a workbook cannot be read, with the sheet and the cell where there is one.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The first `most_sheets` sheets, in the workbook's order. Throws `WorkbookError` when the file is missing, is not a
/// workbook, names a shared string that it does not hold, or holds far more cells, shared strings or text than any
/// design table; the parts are read as they inflate, so such a workbook is refused before it is built.
std::vector<Sheet> ReadSheets(const std::string& path, size_t most_sheets = SIZE_MAX);
/// Every sheet; none where `ReadSheets` throws.
std::optional<std::vector<Sheet>> ReadWorkbook(const std::string& path);

/// A cell that reads as a whole number is written as a number, any other as text. The file is the old one or the whole
/// new one; false, with the old one kept, when it cannot be written.
bool WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets);

}  // namespace dusk::battle::simulator
