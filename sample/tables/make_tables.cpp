// Writes the sample's design tables, one workbook for each "[name]" of a text source.
//
//   duskreach-tables tables.txt OUT_FOLDER

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "battle/simulator/workbook.h"

using dusk::battle::simulator::Sheet;
using dusk::battle::simulator::WriteWorkbook;

// Parses the whole source before writing anything, so a misplaced row leaves no workbook behind.
// Returns 2 for wrong usage and 1 for a failed read, parse or write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: duskreach-tables SOURCE OUT_FOLDER\n";
    return 2;
  }
  std::ifstream source(argv[1]);
  if (!source) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<Sheet> tables;
  for (std::string line; std::getline(source, line);) {
    if (line.empty() || line.starts_with("#")) continue;
    if (line.starts_with("[") && line.ends_with("]")) {
      // Drops the brackets: "[units]" has 7 characters, so substr(1, 5) gives "units". The rows
      // that follow go to this newest table.
      tables.push_back({line.substr(1, line.size() - 2), {}});
      continue;
    }
    if (tables.empty()) {
      std::cerr << "a row before the first table: " << line << "\n";
      return 1;
    }
    std::istringstream cells(line);
    auto& row = tables.back().rows.emplace_back();
    // Splits on any run of whitespace, so a cell can be neither empty nor contain a space.
    for (std::string cell; cells >> cell;) row.push_back(cell);
  }
  std::filesystem::create_directories(argv[2]);
  for (const Sheet& table : tables) {
    // The table's name serves as both file name and sheet name.
    const std::string path = std::string(argv[2]) + "/" + table.name + ".xlsx";
    if (!WriteWorkbook(path, {{table.name, table.rows}})) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
