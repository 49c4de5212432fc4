#include "battle/simulator/workbook.h"

#include <libxml/xmlreader.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdio>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/base/file_utils.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"

namespace dusk::battle::simulator {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// The namespaces of a workbook's parts, in their transitional and strict forms; writers that leave them out are read
/// as well. Elements of any other namespace (extensions, markup compatibility) are passed over.
constexpr std::array<std::string_view, 3> kSpreadsheet = {
    "", "http://schemas.openxmlformats.org/spreadsheetml/2006/main", "http://purl.oclc.org/ooxml/spreadsheetml/main"};
constexpr std::array<std::string_view, 2> kPackageRelations = {
    "", "http://schemas.openxmlformats.org/package/2006/relationships"};
constexpr std::array<std::string_view, 2> kDocumentRelations = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships"};

/// What the grids of one workbook may hold together, far more than any design table. A few bytes of a sheet can name
/// a cell far to the right on every row, a row far down, or one shared string in every cell, and a few kilobytes of an
/// archive can inflate to millions of shared strings; without a bound those become gigabytes of cells and of copied
/// text. The budget is spent as the parts stream in, so a workbook past it is refused before it is built. The empty
/// cells before a row's last one and the empty rows before a row count as cells.
constexpr size_t kMostCells = size_t{1} << 22;
constexpr size_t kMostTextBytes = size_t{64} << 20;
constexpr size_t kMostSharedStrings = size_t{1} << 20;
/// A few bytes of the workbook's part list a sheet, and each sheet may name the same part: past this many the file is
/// refused before the list, or the reading of one part again and again, grows with it.
constexpr size_t kMostSheets = size_t{1} << 12;

struct Budget {
  size_t cells = 0;
  size_t text_bytes = 0;

  /// `where` gives the place, for the refusal.
  void Spend(size_t more_cells, size_t more_bytes, const std::invocable auto& where) {
    cells += more_cells;
    text_bytes += more_bytes;
    if (cells > kMostCells)
      throw WorkbookError(Format("{0}: the workbook names more than {1} cells", where(), kMostCells));
    if (text_bytes > kMostTextBytes) {
      throw WorkbookError(
          Format("{0}: the workbook's cells hold more than {1} bytes of text", where(), kMostTextBytes));
    }
  }
};

/// One part of the archive, pulled through the XML reader as it inflates, so that neither its bytes nor a tree of it
/// are ever held whole. Entities are not expanded and nothing is fetched.
class Part {
 public:
  Part(zip_t* archive, std::string name)
      : name_(std::move(name)), file_(zip_fopen(archive, name_.c_str(), 0), &zip_fclose) {
    if (!file_) return;
    xmlInitParser();
    reader_.reset(xmlReaderForIO(&Part::Read, nullptr, this, name_.c_str(), nullptr, XML_PARSE_NONET));
    if (!reader_) throw WorkbookError(name_ + " cannot be read");
    xmlTextReaderSetStructuredErrorHandler(reader_.get(), &Part::Complain, this);
  }

  /// False for a part that the archive does not hold.
  explicit operator bool() const { return reader_ != nullptr; }
  const std::string& Name() const { return name_; }

  /// The next node, false past the last. Throws where the part is damaged or is no XML.
  bool Next() {
    const int status = xmlTextReaderRead(reader_.get());
    if (status < 0 || !complaint_.empty()) {
      throw WorkbookError(complaint_.empty() ? name_ + " is not XML" : complaint_);
    }
    return status == 1;
  }

  int Type() const { return xmlTextReaderNodeType(reader_.get()); }
  int Depth() const { return xmlTextReaderDepth(reader_.get()); }
  bool IsEmpty() const { return xmlTextReaderIsEmptyElement(reader_.get()) == 1; }
  bool IsText() const {
    const int type = Type();
    return type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA || type == XML_READER_TYPE_WHITESPACE ||
           type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
  }
  std::string_view Value() const { return View(xmlTextReaderConstValue(reader_.get())); }

  /// An element's start or end of this local name, in one of these namespaces.
  template <size_t N>
  bool Is(int type, std::string_view local_name, const std::array<std::string_view, N>& namespaces) const {
    if (Type() != type || View(xmlTextReaderConstLocalName(reader_.get())) != local_name) return false;
    const std::string_view space = View(xmlTextReaderConstNamespaceUri(reader_.get()));
    return std::ranges::find(namespaces, space) != namespaces.end();
  }
  bool Starts(std::string_view name, const auto& namespaces) const {
    return Is(XML_READER_TYPE_ELEMENT, name, namespaces);
  }
  bool Ends(std::string_view name, const auto& namespaces) const {
    return Is(XML_READER_TYPE_END_ELEMENT, name, namespaces) ||
           (Is(XML_READER_TYPE_ELEMENT, name, namespaces) && IsEmpty());
  }

  /// An attribute without a namespace, or in the first of `namespaces` that the element has.
  std::optional<std::string> Attribute(const std::string& name,
                                       std::span<const std::string_view> namespaces = {}) const {
    const auto* key = reinterpret_cast<const xmlChar*>(name.c_str());
    if (namespaces.empty()) return Taken(xmlTextReaderGetAttribute(reader_.get(), key));
    for (const std::string_view space : namespaces) {
      const std::string uri(space);
      const auto* in = reinterpret_cast<const xmlChar*>(uri.c_str());
      if (auto value = Taken(xmlTextReaderGetAttributeNs(reader_.get(), key, in))) return value;
    }
    return std::nullopt;
  }

 private:
  static std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
  }
  /// A copy of what the reader handed over, which is freed.
  static std::optional<std::string> Taken(xmlChar* value) {
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
  }

  /// Inflates the next piece. The size that the archive claims is not trusted: a damaged one may claim gigabytes.
  static int Read(void* context, char* buffer, int length) {
    auto& part = *static_cast<Part*>(context);
    const zip_int64_t count = zip_fread(part.file_.get(), buffer, static_cast<zip_uint64_t>(length));
    if (count < 0) return part.Fail(part.name_ + " is damaged");
    part.read_ += static_cast<size_t>(count);
    if (part.read_ > app::FileUtils::DecompressLimit()) {
      return part.Fail(Format("{0} holds more than {1} bytes", part.name_, app::FileUtils::DecompressLimit()));
    }
    return static_cast<int>(count);
  }
  int Fail(std::string complaint) {
    if (complaint_.empty()) complaint_ = std::move(complaint);
    return -1;
  }
  static void Complain(void* context, xmlErrorPtr error) {
    if (!error || error->level < XML_ERR_ERROR) return;
    auto& part = *static_cast<Part*>(context);
    part.Fail(
        Format("{0} is not XML: {1} on line {2}", part.name_, Trim(error->message ? error->message : ""), error->line));
  }

  std::string name_;
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file_;
  std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)> reader_{nullptr, &xmlFreeTextReader};
  size_t read_ = 0;
  std::string complaint_;
};

/// A text with the escapes "_xHHHH_" of characters that XML cannot hold (a carriage return, say) decoded. They are
/// UTF-16 units, so two in a row may be one character; "_x005F_" is the underscore that keeps the next one literal.
std::string Unescaped(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  const auto unit_at = [&](size_t at) -> std::optional<char16_t> {
    if (text.size() - at < 7 || text.substr(at, 2) != "_x" || text[at + 6] != '_') return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + at + 2, text.data() + at + 6, value, 16);
    if (error != std::errc() || end != text.data() + at + 6) return std::nullopt;
    return static_cast<char16_t>(value);
  };
  std::string plain;
  std::u16string units;
  for (size_t at = 0; at < text.size();) {
    if (const auto unit = unit_at(at)) {
      units += *unit;
      at += 7;
      continue;
    }
    plain += FromUtf16(std::exchange(units, {}));
    plain += text[at++];
  }
  return plain + FromUtf16(units);
}

/// Adds a piece of one text, which may come in many (runs, lines, sections), refused as soon as the text passes what
/// a whole workbook may hold.
void Gather(std::string& text, std::string_view piece) {
  if (text.size() + piece.size() > kMostTextBytes) {
    throw WorkbookError(Format("one text of the workbook holds more than {0} bytes", kMostTextBytes));
  }
  text += piece;
}

/// The text of string items: that of their own "t", or of the "t" of each run joined; phonetic runs are left out.
/// Call it on each node of an item; it gathers the text that lies in the item's texts.
class ItemText {
 public:
  void Take(const Part& part) {
    if (part.Starts("t", kSpreadsheet) && !part.IsEmpty()) depth_of_text_ = part.Depth();
    if (part.Starts("rPh", kSpreadsheet) && !part.IsEmpty()) phonetic_depth_ = part.Depth();
    if (part.Is(XML_READER_TYPE_END_ELEMENT, "rPh", kSpreadsheet)) phonetic_depth_ = -1;
    if (part.Is(XML_READER_TYPE_END_ELEMENT, "t", kSpreadsheet)) depth_of_text_ = -1;
    if (part.IsText() && depth_of_text_ >= 0 && phonetic_depth_ < 0) Gather(text_, part.Value());
  }
  std::string Take() { return Unescaped(std::exchange(text_, {})); }

 private:
  int depth_of_text_ = -1;
  int phonetic_depth_ = -1;
  std::string text_;
};

/// "C7" is column 2; none for a reference without letters.
std::optional<size_t> ColumnOf(std::string_view reference) {
  size_t column = 0, letters = 0;
  for (const char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + static_cast<size_t>(c - 'A' + 1);
    if (++letters > 3) return SIZE_MAX;
  }
  if (letters == 0) return std::nullopt;
  return column - 1;
}

/// Targets in the relations are relative to "xl/", or absolute from the archive's root.
std::string SheetEntry(std::string_view target) {
  if (target.starts_with("/")) return std::string(target.substr(1));
  return "xl/" + std::string(target);
}

/// "sheet Units, cell C7".
std::string Where(std::string_view sheet, std::string_view reference) {
  return Format("sheet {0}, cell {1}", sheet, reference.empty() ? "without a reference" : reference);
}

std::vector<std::string> SharedStrings(zip_t* archive, Budget& budget) {
  std::vector<std::string> strings;
  Part part(archive, "xl/sharedStrings.xml");
  if (!part) return strings;
  ItemText item;
  while (part.Next()) {
    item.Take(part);
    if (!part.Ends("si", kSpreadsheet)) continue;
    const auto where = [&] { return Format("{0}, string {1}", part.Name(), strings.size()); };
    if (strings.size() == kMostSharedStrings) {
      throw WorkbookError(Format("{0}: the workbook holds more than {1} shared strings", where(), kMostSharedStrings));
    }
    std::string text = item.Take();
    budget.Spend(0, text.size(), where);
    strings.push_back(std::move(text));
  }
  return strings;
}

/// One sheet's cells as they stream in. A row or a cell without its reference follows the one before it.
class Grid {
 public:
  Grid(std::string_view name, const std::vector<std::string>& strings, Budget& budget)
      : name_(name), strings_(strings), budget_(budget) {}

  void Take(const Part& part) {
    if (part.Starts("row", kSpreadsheet)) StartRow(part);
    if (part.Starts("c", kSpreadsheet)) StartCell(part);
    if (in_cell_) {
      if (part.Starts("v", kSpreadsheet) && !part.IsEmpty()) in_value_ = true;
      if (part.Is(XML_READER_TYPE_END_ELEMENT, "v", kSpreadsheet)) in_value_ = false;
      if (in_value_ && part.IsText()) Gather(value_, part.Value());
      if (type_ == "inlineStr") item_.Take(part);
    }
    if (in_cell_ && part.Ends("c", kSpreadsheet)) EndCell();
  }

  std::vector<std::vector<std::string>> Take() { return std::move(rows_); }

 private:
  void StartRow(const Part& part) {
    const std::optional<size_t> number = ParseNumber(part.Attribute("r"));
    row_ = number.value_or(row_ + 1);
    column_ = SIZE_MAX;
    if (row_ == 0 || row_ > (size_t{1} << 20)) return;
    if (rows_.size() < row_) {
      budget_.Spend(row_ - rows_.size(), 0, [&] { return Format("sheet {0}, row {1}", name_, row_); });
      rows_.resize(row_);
    }
  }

  void StartCell(const Part& part) {
    reference_ = part.Attribute("r").value_or("");
    type_ = part.Attribute("t").value_or("");
    column_ = ColumnOf(reference_).value_or(column_ + 1);
    in_cell_ = true;
    in_value_ = false;
    value_.clear();
  }

  void EndCell() {
    in_cell_ = false;
    std::string text = Text();
    if (text.empty() || row_ == 0 || row_ > rows_.size() || column_ >= (size_t{1} << 14)) return;
    std::vector<std::string>& cells = rows_[row_ - 1];
    const size_t more_cells = cells.size() <= column_ ? column_ + 1 - cells.size() : 0;
    budget_.Spend(more_cells, text.size(), [&] { return Where(name_, reference_); });
    if (more_cells > 0) cells.resize(column_ + 1);
    cells[column_] = std::move(text);
  }

  std::string Text() {
    if (type_ == "inlineStr") return item_.Take();
    if (type_ != "s") return std::exchange(value_, {});
    const std::optional<size_t> index = ParseNumber(value_);
    if (!index || *index >= strings_.size()) {
      throw WorkbookError(Format("{0}: shared string {1} is named, and the workbook has {2}", Where(name_, reference_),
                                 value_, strings_.size()));
    }
    return strings_[*index];
  }

  static std::optional<size_t> ParseNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string_view digits = Trim(*text);
    size_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
  }

  std::string name_;
  const std::vector<std::string>& strings_;
  Budget& budget_;
  std::vector<std::vector<std::string>> rows_;
  size_t row_ = 0;
  size_t column_ = SIZE_MAX;
  bool in_cell_ = false;
  bool in_value_ = false;
  std::string reference_, type_, value_;
  ItemText item_;
};

struct SheetEntryName {
  std::string name;
  std::string relation;
};

/// The sheets that the workbook lists, in its order, with the relation that names each one's part.
std::vector<SheetEntryName> ListedSheets(zip_t* archive) {
  Part part(archive, "xl/workbook.xml");
  if (!part) throw WorkbookError("it is not a workbook: xl/workbook.xml is missing");
  std::vector<SheetEntryName> sheets;
  bool has_sheets = false;
  while (part.Next()) {
    has_sheets = has_sheets || part.Starts("sheets", kSpreadsheet);
    if (!part.Starts("sheet", kSpreadsheet)) continue;
    if (sheets.size() == kMostSheets) {
      throw WorkbookError(Format("{0}: the workbook lists more than {1} sheets", part.Name(), kMostSheets));
    }
    sheets.push_back({part.Attribute("name").value_or(""), part.Attribute("id", kDocumentRelations).value_or("")});
  }
  if (!has_sheets) throw WorkbookError("it is not a workbook: xl/workbook.xml lists no sheets");
  return sheets;
}

/// The targets of the relations that the sheets name, by their id; the last of an id counts. Those that no sheet
/// names are passed over, however many the part holds.
std::unordered_map<std::string, std::string> Relations(zip_t* archive, const std::vector<SheetEntryName>& sheets) {
  std::unordered_set<std::string_view> named;
  for (const SheetEntryName& sheet : sheets) named.insert(sheet.relation);
  std::unordered_map<std::string, std::string> targets;
  Part part(archive, "xl/_rels/workbook.xml.rels");
  if (!part) return targets;
  while (part.Next()) {
    if (!part.Starts("Relationship", kPackageRelations)) continue;
    std::string id = part.Attribute("Id").value_or("");
    if (named.contains(id)) targets.insert_or_assign(std::move(id), part.Attribute("Target").value_or(""));
  }
  return targets;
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
  const std::vector<SheetEntryName> listed = ListedSheets(archive.get());
  const auto relations = Relations(archive.get(), listed);
  Budget budget;
  const std::vector<std::string> strings = SharedStrings(archive.get(), budget);
  std::vector<Sheet> sheets;
  for (const SheetEntryName& sheet : listed) {
    if (sheets.size() == most_sheets) break;
    const auto target = relations.find(sheet.relation);
    const std::string entry = target != relations.end()
                                  ? SheetEntry(target->second)
                                  : "xl/worksheets/sheet" + std::to_string(sheets.size() + 1) + ".xml";
    Part part(archive.get(), entry);
    if (!part) throw WorkbookError(Format("sheet {0}: {1} is missing", sheet.name, entry));
    Grid grid(sheet.name, strings, budget);
    while (part.Next()) grid.Take(part);
    sheets.push_back({sheet.name, grid.Take()});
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
