#include "battle/simulator/workbook.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>

#include "app/base/file_utils.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"

namespace dusk::battle::simulator {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// Read to the end, where the library compares the checksum. The size that the entry claims is not trusted: a
/// damaged archive may claim gigabytes. None for an entry that the archive does not hold.
std::optional<std::string> Entry(zip_t* archive, const std::string& name) {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name.c_str(), 0), &zip_fclose);
  if (!file) return std::nullopt;
  const size_t limit = app::FileUtils::DecompressLimit();
  std::string bytes;
  std::array<char, 16 * 1024> chunk;
  while (const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size())) {
    if (count < 0) throw WorkbookError(name + " is damaged");
    if (bytes.append(chunk.data(), static_cast<size_t>(count)).size() > limit) {
      throw WorkbookError(Format("{0} holds more than {1} bytes", name, limit));
    }
  }
  return bytes;
}

/// None for an entry that the archive does not hold.
std::optional<pugi::xml_document> Xml(zip_t* archive, const std::string& name) {
  const auto bytes = Entry(archive, name);
  if (!bytes) return std::nullopt;
  std::optional<pugi::xml_document> document(std::in_place);
  if (const pugi::xml_parse_result parsed = document->load_buffer(bytes->data(), bytes->size()); !parsed) {
    throw WorkbookError(Format("{0} is not XML: {1} at byte {2}", name, parsed.description(), parsed.offset));
  }
  return document;
}

/// The text of a string item: its own text, or that of its runs joined.
std::string ItemText(const pugi::xml_node& item) {
  if (const pugi::xml_node text = item.child("t")) return text.text().get();
  std::string joined;
  for (const pugi::xml_node run : item.children("r")) joined += run.child("t").text().get();
  return joined;
}

/// "C7" is column 2; none for a reference without letters.
std::optional<size_t> ColumnOf(std::string_view reference) {
  size_t column = 0, letters = 0;
  for (const char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + static_cast<size_t>(c - 'A' + 1);
    ++letters;
  }
  if (letters == 0) return std::nullopt;
  return column - 1;
}

/// Targets in the relations are relative to "xl/", or absolute from the archive's root.
std::string SheetEntry(std::string_view target) {
  if (target.starts_with("/")) return std::string(target.substr(1));
  return "xl/" + std::string(target);
}

/// What the grids of one workbook may hold together, far more than any design table. A few bytes of a sheet can name
/// a cell far to the right on every row, a row far down, or one shared string in every cell; without a bound those
/// become gigabytes of cells and of copied text. The empty cells before a row's last one and the empty rows before a
/// row count as cells.
constexpr size_t kMostCells = size_t{1} << 22;
constexpr size_t kMostTextBytes = size_t{64} << 20;

struct Budget {
  size_t cells = 0;
  size_t text_bytes = 0;

  void Spend(size_t more_cells, size_t more_bytes, const std::string& where) {
    cells += more_cells;
    text_bytes += more_bytes;
    if (cells > kMostCells)
      throw WorkbookError(Format("{0}: the workbook names more than {1} cells", where, kMostCells));
    if (text_bytes > kMostTextBytes) {
      throw WorkbookError(Format("{0}: the workbook's cells hold more than {1} bytes of text", where, kMostTextBytes));
    }
  }
};

/// "sheet Units, cell C7".
std::string Where(std::string_view sheet, std::string_view reference) {
  return Format("sheet {0}, cell {1}", sheet, reference.empty() ? "without a reference" : reference);
}

std::vector<std::vector<std::string>> Grid(const pugi::xml_document& sheet, std::string_view name,
                                           const std::vector<std::string>& strings, Budget& budget) {
  std::vector<std::vector<std::string>> rows;
  for (const pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
    const size_t number = row.attribute("r").as_ullong(rows.size() + 1);
    if (number == 0 || number > (1u << 20)) continue;
    if (rows.size() < number) {
      budget.Spend(number - rows.size(), 0, Format("sheet {0}, row {1}", name, number));
      rows.resize(number);
    }
    std::vector<std::string>& cells = rows[number - 1];
    for (const pugi::xml_node cell : row.children("c")) {
      const std::string_view reference = cell.attribute("r").as_string();
      const size_t column = ColumnOf(reference).value_or(cells.size());
      if (column >= (1u << 14)) continue;
      const std::string_view type = cell.attribute("t").as_string();
      std::string text;
      if (type == "s") {
        const pugi::xml_text index_text = cell.child("v").text();
        const size_t index = index_text.as_ullong(strings.size());
        if (index >= strings.size()) {
          throw WorkbookError(Format("{0}: shared string {1} is named, and the workbook has {2}",
                                     Where(name, reference), index_text.get(), strings.size()));
        }
        text = strings[index];
      } else if (type == "inlineStr") {
        text = ItemText(cell.child("is"));
      } else {
        text = cell.child("v").text().get();
      }
      if (text.empty()) continue;
      const size_t more_cells = cells.size() <= column ? column + 1 - cells.size() : 0;
      budget.Spend(more_cells, text.size(), Where(name, reference));
      if (more_cells > 0) cells.resize(column + 1);
      cells[column] = std::move(text);
    }
  }
  return rows;
}

std::optional<double> Number(const std::string& text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (text.size() > 1 && (text[0] == '0' || (text[0] == '-' && text[1] == '0'))) return std::nullopt;
  return static_cast<double>(value);
}

}  // namespace

const std::string& Sheet::Cell(size_t row, size_t column) const {
  static const std::string kEmpty;
  if (row >= rows.size() || column >= rows[row].size()) return kEmpty;
  return rows[row][column];
}

std::vector<Sheet> ReadSheets(const std::string& path, size_t most_sheets) {
  int error = 0;
  const Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &error), &zip_discard);
  if (!archive) throw WorkbookError(error == ZIP_ER_NOENT ? "there is no such file" : "it is not a workbook");
  const auto workbook = Xml(archive.get(), "xl/workbook.xml");
  if (!workbook) throw WorkbookError("it is not a workbook: xl/workbook.xml is missing");
  std::vector<std::string> strings;
  if (const auto shared = Xml(archive.get(), "xl/sharedStrings.xml")) {
    for (const pugi::xml_node item : shared->child("sst").children("si")) strings.push_back(ItemText(item));
  }
  const auto relations = Xml(archive.get(), "xl/_rels/workbook.xml.rels");
  std::vector<Sheet> sheets;
  Budget budget;
  for (const pugi::xml_node sheet : workbook->child("workbook").child("sheets").children("sheet")) {
    if (sheets.size() == most_sheets) break;
    const std::string name = sheet.attribute("name").as_string();
    std::string entry = "xl/worksheets/sheet" + std::to_string(sheets.size() + 1) + ".xml";
    if (relations) {
      const std::string id = sheet.attribute("r:id").as_string();
      for (const pugi::xml_node relation : relations->child("Relationships").children("Relationship")) {
        if (relation.attribute("Id").as_string() == id) entry = SheetEntry(relation.attribute("Target").as_string());
      }
    }
    const auto xml = Xml(archive.get(), entry);
    if (!xml) throw WorkbookError(Format("sheet {0}: {1} is missing", name, entry));
    sheets.push_back({name, Grid(*xml, name, strings, budget)});
  }
  return sheets;
}

std::optional<std::vector<Sheet>> ReadWorkbook(const std::string& path) {
  try {
    return ReadSheets(path);
  } catch (const WorkbookError&) {
    return std::nullopt;
  }
}

bool WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets) {
  // The library writes the whole file as it closes the workbook: into a draft, renamed once it is whole, so that the
  // file is always the old one or the new one.
  const std::string draft = DraftBeside(path);
  lxw_workbook* workbook = workbook_new(draft.c_str());
  if (!workbook) return false;
  bool written = true;
  for (const Sheet& sheet : sheets) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.empty() ? nullptr : sheet.name.c_str());
    if (!worksheet) {
      written = false;
      break;
    }
    for (size_t row = 0; row < sheet.rows.size(); ++row) {
      for (size_t column = 0; column < sheet.rows[row].size(); ++column) {
        const std::string& text = sheet.rows[row][column];
        if (text.empty()) continue;
        const auto r = static_cast<lxw_row_t>(row);
        const auto c = static_cast<lxw_col_t>(column);
        const std::optional<double> number = Number(text);
        const lxw_error result = number ? worksheet_write_number(worksheet, r, c, *number, nullptr)
                                        : worksheet_write_string(worksheet, r, c, text.c_str(), nullptr);
        written = written && result == LXW_NO_ERROR;
      }
    }
  }
  if (workbook_close(workbook) == LXW_NO_ERROR && written && std::rename(draft.c_str(), path.c_str()) == 0) return true;
  std::remove(draft.c_str());
  return false;
}

}  // namespace dusk::battle::simulator
