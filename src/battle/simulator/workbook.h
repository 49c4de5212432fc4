#pragma once
// Spreadsheet files: their sheets read as grids of cell texts, and grids written as sheets.

#include <optional>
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

/// Every sheet, in the workbook's order. None when the file is missing, is not a workbook, or names cells over a grid
/// far larger than any design table.
std::optional<std::vector<Sheet>> ReadWorkbook(const std::string& path);

/// A cell that reads as a whole number is written as a number, any other as text. The file is the old one or the whole
/// new one; false, with the old one kept, when it cannot be written.
bool WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets);

}  // namespace dusk::battle::simulator
