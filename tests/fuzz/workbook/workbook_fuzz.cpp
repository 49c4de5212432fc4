// Any bytes are read as a design table's workbook, as the simulator reads its tables, and what reads is written as
// a workbook again, which reads back to the same cells.

#include <algorithm>
#include <cstdlib>

#include "battle/simulator/simulator_helper.h"
#include "battle/simulator/workbook.h"
#include "engine/core/log.h"
#include "fuzz/mutator/seeds.h"

namespace dusk::battle::simulator {
namespace {

/// The workbook that `WriteWorkbook` makes of the sheets.
std::string Written(const std::vector<Sheet>& sheets) {
  const TemporaryFolder folder;
  if (!WriteWorkbook(folder / "seed.xlsx", sheets)) throw std::runtime_error("cannot write a seed workbook");
  return ReadFile(folder / "seed.xlsx").value_or("");
}

Seeds MakeSeeds() {
  const Sheet heroes{"Hero", {{"INT_HERO_TYPE", "STR_NAME", "INT_HP"}, {"101", "Knight", "500"}, {}, {"-7", "", "x"}}};
  const Sheet stars{"Star", {{"INT_HERO_TYPE", "INT_STAR"}, {"101", "2"}}};
  return {{"one.xlsx", Written({heroes})}, {"two.xlsx", Written({heroes, stars})}, {"empty.xlsx", Written({{}})}};
}

/// Whether the sheets hold the same cells, ignoring empty ones at the ends of rows and of the sheet.
bool SameCells(const std::vector<Sheet>& a, const std::vector<Sheet>& b) {
  if (a.size() != b.size()) return false;
  for (size_t s = 0; s < a.size(); ++s) {
    const size_t rows = std::max(a[s].rows.size(), b[s].rows.size());
    for (size_t row = 0; row < rows; ++row) {
      const size_t columns = std::max(row < a[s].rows.size() ? a[s].rows[row].size() : 0,
                                      row < b[s].rows.size() ? b[s].rows[row].size() : 0);
      for (size_t column = 0; column < columns; ++column) {
        if (a[s].Cell(row, column) != b[s].Cell(row, column)) return false;
      }
    }
  }
  return true;
}

void Read(std::string_view bytes) {
  const TemporaryFolder folder;
  const std::string path = folder / "table.xlsx";
  WriteFile(path, bytes);
  SimulatorHelper::ReadConfig(path, "Fuzzed");
  const std::optional<std::vector<Sheet>> sheets = ReadWorkbook(path);
  if (!sheets || !WriteWorkbook(folder / "again.xlsx", *sheets)) return;
  const std::optional<std::vector<Sheet>> again = ReadWorkbook(folder / "again.xlsx");
  if (!again || !SameCells(*sheets, *again)) std::abort();
}

}  // namespace
}  // namespace dusk::battle::simulator

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dusk::WriteSeedsIfAsked(dusk::battle::simulator::MakeSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dusk::SetLogToConsole(false);
  dusk::battle::simulator::Read({reinterpret_cast<const char*>(data), size});
  return 0;
}
