/*
 * Writes small workbooks and configuration tables into a test folder, reads them back through the
 * workbook reader and SimulatorHelper, and checks both the values found and the errors logged.
 * Workbooks come either from WriteWorkbook or as raw XML parts that Sheets assembles and
 * WriteArchive zips, which allows inputs a normal writer would not produce. The helper's loaded
 * tables, the error log and the decompression limit are reached through static or fixture calls
 * rather than passed along, so the tests empty the log between steps and put the limit back.
 * Tables must be on disk before Init loads them; the lookup tests get that order from their
 * fixture's constructor. The expected numbers are worked out from the rows of kTables, so a
 * changed cell there moves results in several tests.
 */
#include <sys/resource.h>
#include <zip.h>

#include <fstream>
#include <regex>

#include "app/base/file_utils.h"
#include "engine/core/text.h"
#include "simulator_test.h"
#include "support/http/loopback_server.h"

namespace dusk::battle::simulator {
namespace {

using Helper = SimulatorHelper;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Two heroes that the lists offer (10011 with stars 1 to 3, 10021), one hidden, one monster display type.
const std::vector<Sheet> kTables = {
    {"base_hero_main",
     {{"INT_HERO_TYPE", "INT_LIST_DISPLAY", "INT_QUALITY_VALUE", "INT_TATOO_CHOOSE", "INT_ARMS",
       "INT_TROOP_CAPACITY_BASICVALUE", "INT_BASICLEAD_VALUE"},
      {"10011", "YES", "3", "7", "30002", "100", "5"},
      {"10021", "YES", "2", "NULL", "0", "50", "2"},
      {"10031", "NO", "1", "7", "30001", "10", "1"},
      {"20011", "YES", "1", "7", "30001", "10", "1"}}},
    {"base_hero_star",
     {{"INT_ID", "INT_HERO_TYPE", "INT_STAR", "INT_STAR_STAGE", "INT_STAR_VALUE", "IGNORE_HERO_NAME"},
      {"501", "10011", "1", "0", "20000", "Bram"},
      {"502", "10011", "2", "4", "40000", "Bram"},
      {"503", "10011", "3", "3", "70000", "Bram"},
      {"511", "10021", "1", "0", "10000", "Sorrel"}}},
    {"base_tatoo_main",
     {{"INT_TATOO_CHOOSE", "INT_TATOO_LEVEL", "INT_TATOO_BASICLEAD"}, {"7", "2", "40"}, {"7", "3", "60"}}},
    {"base_const",
     {{"STR_CONST", "INT_TYPE"}, {"TROOPS_DRONE_T1", "901"}, {"TROOPS_ROBOTS_T3", "913"}, {"BLANK", "NULL"}}},
    {"base_unit", {{"INT_UNITS_TYPE", "INT_UNIT_LEVEL", "CONST_TYPE"}, {"TANK_TROOPS", "4", "TROOPS_ROBOTS_T3"}}},
    {"base_monster",
     {{"INT_TROOPS_TYPE", "INT_DISPLAY_HERO_TYPE", "INT_LEVEL", "INT_TROOP_MAX", "INT_STAR", "INT_UNIT_TYPE"},
      {"7001", "10021", "12", "300", "2", "TROOPS_ROBOTS_T3"},
      {"7002", "10011", "15", "400", "3", "TROOPS_DRONE_T1"}}},
    {"base_pve_formation",
     {{"INT_FORMATION_TYPE", "INT_POSITION_1", "INT_POSITION_2", "INT_POSITION_3", "INT_POSITION_4", "INT_POSITION_5"},
      {"81", "7001", "NULL", "7999", "7002", "NULL"},
      {"82", "NULL", "NULL", "NULL", "NULL", "NULL"}}},
    {"base_battle_multiwave",
     {{"INT_ID", "INT_WAVE_FORMATION_1", "INT_WAVE_FORMATION_2", "INT_WAVE_FORMATION_3", "INT_WAVE_FORMATION_4",
       "INT_WAVE_FORMATION_5"},
      {"1", "81", "NULL", "89", "82", "NULL"}}},
};

// Fixture for tests that need every table of kTables loaded; tests that load tables themselves, or
// want them absent, use SimulatorTest directly.
class Tables : public SimulatorTest {
 protected:
  Tables() {
    // The files have to exist before Init, which reads them; the other way round each lookup would
    // answer its default.
    WriteTables(kTables);
    Init();
  }
};

// Covers the round trip through WriteWorkbook and ReadWorkbook, with text that a careless reader
// would change: "007" keeps its zeros, "NULL" stays text, and an empty row between two filled ones
// keeps its place.
TEST_F(SimulatorTest, WorkbooksAreReadBackCellByCell) {
  const std::vector<Sheet> written = {
      {"First", {{"INT_ID", "STR_NAME", "", "NULL"}, {"-12", "熊猫 panda", "0.5", "007"}, {}, {"", "", "x"}}},
      {"Second", {{"1234567890"}}}};
  const std::string path = Folder() / "book.xlsx";
  ASSERT_TRUE(WriteWorkbook(path, written));
  const auto read = ReadWorkbook(path);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].name, "First");
  EXPECT_EQ((*read)[1].name, "Second");
  // Compares a 4 by 4 grid in both sheets, although the second holds a single cell. The other 15
  // positions lie outside its rows, so Cell has to answer there too, and alike for the written and
  // the read sheet.
  for (size_t sheet = 0; sheet < written.size(); ++sheet) {
    for (size_t row = 0; row < 4; ++row) {
      for (size_t column = 0; column < 4; ++column) {
        EXPECT_EQ((*read)[sheet].Cell(row, column), written[sheet].Cell(row, column))
            << "sheet " << sheet << " row " << row << " column " << column;
      }
    }
  }

  // An entry is read only as far as the decompression limit, whatever size the archive claims for it.
  const size_t limit = app::FileUtils::DecompressLimit();
  // The limit is shared by the whole process, so it is put back right after the check. EXPECT
  // rather than ASSERT matters here: a failing ASSERT would return early and leave 64 bytes as the
  // limit for the tests that follow.
  app::FileUtils::SetDecompressLimit(64);
  EXPECT_FALSE(ReadWorkbook(path));
  app::FileUtils::SetDecompressLimit(limit);

  // A file that is no archive and a path without a file both give an empty result from
  // ReadWorkbook, not an exception; ReadSheets is the call that throws with a reason.
  app::FileUtils::WriteTextByFullPath("not a workbook", Folder() / "bad.xlsx");
  EXPECT_FALSE(ReadWorkbook(Folder() / "bad.xlsx"));
  EXPECT_FALSE(ReadWorkbook(Folder() / "missing.xlsx"));
}

/// A workbook of these entries, written by hand.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  // ZIP_TRUNCATE drops whatever an earlier archive at this path held, so the entries given are the
  // only ones.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  for (const auto& [name, text] : entries) {
    // The last argument 0 of zip_source_buffer leaves the bytes with the caller: libzip neither
    // copies nor frees them and reads them only in zip_close. The entries must therefore stay
    // alive and unchanged until then, which the reference parameter ensures even for a temporary
    // list.
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
  }
  // The archive is compressed and written here, so a failure of any entry shows up as a nonzero
  // result of this call.
  EXPECT_EQ(zip_close(archive), 0);
}

/// A workbook of sheets named "S1", "S2"... with these rows of cells, as their XML.
std::vector<std::pair<std::string, std::string>> Sheets(const std::vector<std::string>& sheets,
                                                        const std::string& shared = "") {
  // The sheet elements carry no relation id and no relations part is written, so a reader has to
  // pair the first sheet with sheet1.xml, the second with sheet2.xml and so on. No namespace is
  // declared either.
  std::string book = "<workbook><sheets>";
  std::vector<std::pair<std::string, std::string>> entries;
  for (size_t i = 1; i <= sheets.size(); ++i) {
    book += Format(R"(<sheet name="S{0}"/>)", i);
    entries.emplace_back(Format("xl/worksheets/sheet{0}.xml", i),
                         "<worksheet><sheetData>" + sheets[i - 1] + "</sheetData></worksheet>");
  }
  // Added after the sheets, so without shared strings this is the last entry; the test of
  // unreadable tables relies on that when it takes back() to get a workbook whose sheet part is
  // absent.
  entries.emplace_back("xl/workbook.xml", book + "</sheets></workbook>");
  if (!shared.empty()) entries.emplace_back("xl/sharedStrings.xml", "<sst>" + shared + "</sst>");
  return entries;
}

// A sheet of a few kilobytes that names the last column on every row would fill a grid of gigabytes; it is refused.
TEST_F(SimulatorTest, ASheetThatNamesCellsFarAwayOnEveryRowIsRefused) {
  // XFD is column 16384, the last one of the format. Three rows reaching it span 3 * 16384 = 49152
  // positions and are accepted; 300 rows span 4915200 and are not, though each row stores one
  // cell.
  const auto workbook = [&](int rows) {
    std::string sheet;
    for (int row = 1; row <= rows; ++row) {
      sheet += Format(R"(<row r="{0}"><c r="XFD{0}" t="inlineStr"><is><t>x</t></is></c></row>)", row);
    }
    const std::string path = Folder() / Format("far{0}.xlsx", rows);
    WriteArchive(path, Sheets({sheet}));
    return ReadWorkbook(path);
  };
  const auto few = workbook(3);
  ASSERT_TRUE(few);
  // Cell counts from 0 while references count from 1, so XFD3 is found at row 2, column 16383.
  EXPECT_EQ((*few)[0].Cell(2, 16383), "x");
  EXPECT_FALSE(workbook(300));
}

// The budget holds for the whole workbook: text copied from one shared string into every cell, and rows far down in
// every sheet, pass it; a table reads its first sheet alone.
TEST_F(SimulatorTest, AWorkbookHoldsNoMoreTextAndRowsThanItsBudget) {
  // 200 rows of 100 cells each name shared string 0 of 4096 bytes, which comes to 81920000 bytes
  // of cell text from a small archive. The cells leave out their reference, which is why the
  // expected message says "cell without a reference".
  std::string copies;
  for (int row = 1; row <= 200; ++row) {
    copies += Format(R"(<row r="{0}">)", row);
    for (int column = 0; column < 100; ++column) copies += R"(<c t="s"><v>0</v></c>)";
    copies += "</row>";
  }
  const std::string shared = "<si><t>" + std::string(4096, 'x') + "</t></si>";
  WriteArchive(Folder() / "copies.xlsx", Sheets({copies}, shared));
  EXPECT_THROW(
      {
        try {
          ReadSheets(Folder() / "copies.xlsx");
        } catch (const WorkbookError& error) {
          EXPECT_THAT(error.what(),
                      HasSubstr("sheet S1, cell without a reference: the workbook's cells hold more than"));
          // Rethrown so that EXPECT_THROW still sees the exception after its message has been
          // checked; swallowing it here would fail the test.
          throw;
        }
      },
      WorkbookError);

  // 1048576 is the last row of the format. One such sheet fits the budget, but a hundred of them
  // reach down over 104857600 rows together, although they hold a hundred cells in all.
  const std::vector<std::string> deep(100, R"(<row r="1048576"><c t="inlineStr"><is><t>x</t></is></c></row>)");
  WriteArchive(Folder() / "deep.xlsx", Sheets(deep));
  EXPECT_FALSE(ReadWorkbook(Folder() / "deep.xlsx"));
  // The second argument bounds how many sheets are read, so the other 99 do not count against the
  // budget and the same file now succeeds.
  const std::vector<Sheet> first = ReadSheets(Folder() / "deep.xlsx", 1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].Cell(1048575, 0), "x");
}

// What other writers put in a workbook reads as they meant it: text of spaces alone, the escapes of characters that
// XML cannot hold, cells without their reference after an empty one, and elements under a namespace prefix.
TEST_F(SimulatorTest, WorkbooksOfOtherWritersReadAsTheyMeantThem) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // Four shared strings, by index: 0 is three spaces, 1 holds an escaped carriage return before a
  // real line feed, 2 has _x005F_ standing for an underscore so that _x000D_ stays literal text,
  // followed by a surrogate pair written as two escapes, and 3 joins two runs while its phonetic
  // text "no" must be left out.
  const std::string shared = R"(<si><t xml:space="preserve">   </t></si><si><t>crlf_x000D_
end</t></si><si><t>_x005F_x000D_ and _xD83D__xDE00_</t></si><si><r><t>ru</t></r><r><t>ns</t></r><rPh><t>no</t></rPh></si>)";
  // The bare <c/> takes up a column, so the cell after it lands in column 2 rather than 1. The
  // index " 3 " has spaces around it that must not stop it from being read, and the last cell has
  // no type, so its value 7 is taken as it stands.
  const std::string row = R"(<row><c t="inlineStr"><is><t>a</t></is></c><c/><c t="s"><v>0</v></c><c t="s"><v>1</v></c>
    <c t="s"><v>2</v></c><c t="s"><v> 3 </v></c><c><v>7</v></c></row>)";
  WriteArchive(Folder() / "plain.xlsx", Sheets({row}, shared));
  // Puts x: before every tag name and leaves attributes and text alone, so <c t="s"> becomes <x:c
  // t="s"> and </c> becomes </x:c>. The same is done for the shared strings below, where the
  // pattern also admits the capital P of rPh.
  const std::string prefixed_row = std::regex_replace(row, std::regex("<(/?)([a-z]+)([ />])"), "<$1x:$2$3");
  // Here the sheet is found through relation rId7 and not by its number, as its part is called
  // data.xml. The row and cell under the prefix e belong to another namespace and must be skipped,
  // or a second row with 9 would appear.
  WriteArchive(
      Folder() / "prefixed.xlsx",
      {{"xl/workbook.xml", Format(R"(<x:workbook xmlns:x="{0}" xmlns:r="{1}"><x:sheets>
                  <x:sheet name="S1" r:id="rId7"/></x:sheets></x:workbook>)",
                                  main, relations)},
       {"xl/_rels/workbook.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
                  <Relationship Id="rId7" Target="worksheets/data.xml"/></Relationships>)"},
       {"xl/worksheets/data.xml",
        Format(R"(<x:worksheet xmlns:x="{0}" xmlns:e="urn:other"><x:sheetData>{1}<e:row><e:c><e:v>9</e:v></e:c>
                  </e:row></x:sheetData></x:worksheet>)",
               main, prefixed_row)},
       {"xl/sharedStrings.xml", Format(R"(<x:sst xmlns:x="{0}">{1}</x:sst>)", main,
                                       std::regex_replace(shared, std::regex("<(/?)([a-zP]+)([ />])"), "<$1x:$2$3"))}});
  for (const char* file : {"plain.xlsx", "prefixed.xlsx"}) {
    const std::vector<Sheet> sheets = ReadSheets(Folder() / file);
    ASSERT_EQ(sheets.size(), 1u) << file;
    EXPECT_EQ(sheets[0].name, "S1");
    // The nested ElementsAre demands exactly one row of exactly seven cells, so an extra row, a
    // shifted column or a trailing cell fails as well as wrong text.
    EXPECT_THAT(sheets[0].rows, ElementsAre(ElementsAre("a", "", "   ", "crlf\r\nend", "_x000D_ and 😀", "runs", "7")))
        << file;
  }

  // The root is called workbook but lies in another namespace, so it counts as no workbook at all
  // and the reader finds no sheets in it.
  WriteArchive(Folder() / "foreign.xlsx", {{"xl/workbook.xml", R"(<w:workbook xmlns:w="urn:other"/>)"}});
  EXPECT_THAT([&] { ReadSheets(Folder() / "foreign.xlsx"); },
              testing::ThrowsMessage<WorkbookError>("it is not a workbook: xl/workbook.xml lists no sheets"));
}

// One text in many runs is refused as it passes the workbook's budget, not once it is whole.
TEST_F(SimulatorTest, ATextOfManyRunsIsRefusedAsItGrowsPastTheBudget) {
  std::string runs;
  const std::string run = "<r><t>" + std::string(1 << 20, 'x') + "</t></r>";
  // The loop runs 65 times, once more than fits: 64 runs of 1 MiB make exactly 67108864 bytes,
  // which is not yet more than the bound, and the 65th passes it.
  for (int i = 0; i <= 64; ++i) runs += run;
  WriteArchive(Folder() / "runs.xlsx", Sheets({""}, "<si>" + runs + "</si>"));
  EXPECT_THAT([&] { ReadSheets(Folder() / "runs.xlsx"); },
              testing::ThrowsMessage<WorkbookError>("one text of the workbook holds more than 67108864 bytes"));
}

// A few hundred kilobytes of archive that inflate to millions of shared strings are refused as they stream in, before
// a tree of them or a list of millions is built.
TEST_F(SimulatorTest, AWorkbookOfMillionsOfSharedStringsIsRefusedAsItStreamsIn) {
  {
    // Built in a block of its own so that the string is freed before memory is measured. The loop
    // includes its upper end and writes 1048577 strings, one above the bound; counted from 0, the
    // refused one is string 1048576.
    std::string strings;
    for (int i = 0; i <= 1 << 20; ++i) strings += "<si><t>a</t></si>";
    WriteArchive(Folder() / "strings.xlsx", Sheets({""}, strings));
  }
  // ru_maxrss is the highest resident size so far and does not fall again, so the difference shows
  // only how far the read pushes the process above its earlier peak. On Linux it is given in
  // kilobytes, which makes 150 << 10 a bound of 150 MiB.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  EXPECT_THAT([&] { ReadSheets(Folder() / "strings.xlsx"); },
              testing::ThrowsMessage<WorkbookError>(
                  "xl/sharedStrings.xml, string 1048576: the workbook holds more than 1048576 shared strings"));
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 150 << 10) << "kilobytes of growth";
}

// A workbook may list many sheets that all name one part, and relations by the million beside them: past a bound the
// list is refused as it streams in, and up to it each sheet finds its part at once, however many relations there are.
TEST_F(SimulatorTest, AWorkbookThatListsOnePartAsThousandsOfSheetsIsRefusedPastItsBound) {
  // Writes a workbook whose sheets all carry the relation id "one", with a chosen number of
  // unrelated relations listed before it.
  const auto workbook = [&](int sheets, int relations) {
    std::string book = R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
    book += "<sheets>";
    for (int i = 0; i < sheets; ++i) book += Format(R"(<sheet name="S{0}" r:id="one"/>)", i);
    std::string rels = "<Relationships>";
    for (int i = 0; i < relations; ++i) rels += Format(R"(<Relationship Id="r{0}" Target="none.xml"/>)", i);
    // The relation that matters comes last, so a search from the front for each sheet would pass
    // all the others every time: 4096 sheets by 100000 relations is over 400 million comparisons.
    rels += R"(<Relationship Id="one" Target="worksheets/data.xml"/></Relationships>)";
    const std::string path = Folder() / Format("listed{0}.xlsx", sheets);
    WriteArchive(path, {{"xl/workbook.xml", book + "</sheets></workbook>"},
                        {"xl/_rels/workbook.xml.rels", rels},
                        {"xl/worksheets/data.xml", R"(<worksheet><sheetData><row><c><v>1</v></c></row>
                          </sheetData></worksheet>)"}});
    return path;
  };
  // 4096 is the largest count accepted. Names start at S0 in this workbook, so the last sheet is
  // S4095.
  const std::vector<Sheet> most = ReadSheets(workbook(4096, 100000));
  ASSERT_EQ(most.size(), 4096u);
  EXPECT_EQ(most.back().name, "S4095");
  EXPECT_EQ(most.back().Cell(0, 0), "1");
  EXPECT_THAT([&] { ReadSheets(workbook(4097, 0)); },
              testing::ThrowsMessage<WorkbookError>("xl/workbook.xml: the workbook lists more than 4096 sheets"));
}

TEST_F(SimulatorTest, ATableThatCannotBeReadIsLoggedWithItsSheetCellAndWhy) {
  // Cell B1 asks for shared string 7 while the list holds only index 0. A1 is sound, so the
  // message has to name the cell at fault and not just the sheet.
  WriteArchive(Folder() / "bad_index.xlsx",
               Sheets({R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>7</v></c></row>)"},
                      "<si><t>STR_CONST</t></si>"));
  // The header lacks the final letter of INT_HERO_TYPE. The workbook itself reads well, so this is
  // the one case where a table is loaded and an error is logged too.
  WriteArchive(Folder() / "renamed.xlsx", Sheets({R"(<row r="1"><c r="A1" t="inlineStr"><is><t>INT_HERO_TYP</t></is>
    </c><c r="B1" t="inlineStr"><is><t>INT_LIST_DISPLAY</t></is></c></row>)"}));
  WriteArchive(Folder() / "no_sheet_xml.xlsx", {Sheets({""}).back()});
  app::FileUtils::WriteTextByFullPath("not a workbook", Folder() / "text.xlsx");
  for (const auto& [file, table, message] : std::initializer_list<std::tuple<const char*, const char*, std::string>>{
           {"missing.xlsx", "base_const", "missing.xlsx: there is no such file"},
           {"text.xlsx", "base_const", "text.xlsx: it is not a workbook"},
           {"no_sheet_xml.xlsx", "base_const", "sheet S1: xl/worksheets/sheet1.xml is missing"},
           {"bad_index.xlsx", "base_const",
            "Cannot read the table base_const from " + (Folder() / "bad_index.xlsx") +
                ": sheet S1, cell B1: shared string 7 is named, and the workbook has 1"},
           {"renamed.xlsx", "base_hero_main",
            "The table base_hero_main in " + (Folder() / "renamed.xlsx") +
                ", sheet S1, has no column INT_HERO_TYPE in its first row"},
       }) {
    // Each round loads one file and takes the log at once, so a message is matched against its own
    // file and not against what an earlier round left behind.
    Helper::LoadConfig(Folder() / file, table);
    EXPECT_THAT(TakeErrors(), HasSubstr(message)) << file;
  }
  EXPECT_EQ(Helper::GetConfig("base_const"), nullptr);
  EXPECT_NE(Helper::GetConfig("base_hero_main"), nullptr) << "a renamed column leaves the table in place";
  // Clears the line that GetConfig logs when asked for a table that was never loaded, here
  // base_const.
  TakeErrors();
}

TEST_F(SimulatorTest, AFolderOfTablesNeedsNoTrailingSlash) {
  WriteTables(kTables);
  // The fixture's folder ends in a slash, which is taken off before it is handed to Init.
  std::string folder = Tables();
  folder.pop_back();
  Helper::Init(folder, DevelopFile());
  // "configsbase_" is what a path would contain if the folder and a table's name were joined with
  // no slash between them.
  EXPECT_THAT(TakeErrors(), Not(HasSubstr("configsbase_")));
  EXPECT_THAT(Helper::AllHeroList(), ElementsAre(10011, 10021));
}

TEST_F(SimulatorTest, MissingTablesAreLoggedAndAnswerTheirDefaults) {
  Helper::LoadConfig(Folder() / "missing.xlsx", "base_const");
  EXPECT_THAT(TakeErrors(), HasSubstr("base_const"));
  EXPECT_EQ(Helper::GetConfig("base_const"), nullptr);
  // The exact match shows that one request for an absent table logs one line, and that the
  // TakeErrors before it had emptied the log.
  EXPECT_EQ(TakeErrors(), "没有加载过配置表 base_const\n");
  // With no tables loaded, numbers come back as 0 and rows as null, so callers that look up a row
  // have to check the pointer before using it.
  EXPECT_EQ(Helper::GetConst("TROOPS_DRONE_T1"), 0);
  EXPECT_EQ(Helper::GetHeroStarConfig(10011, 1), nullptr);
  EXPECT_EQ(Helper::GetHeroStarFactor(10011, 1, 0), 0);
  EXPECT_EQ(Helper::GetHeroAttributeValue(10011, 1, 0, 1, "A", "B"), 0);
  EXPECT_EQ(Helper::GetTatooBasicCapacity(10011, 1, "A"), 0);
  TakeErrors();
}

TEST_F(Tables, LookupsFollowTheTables) {
  const ConfigItem& consts = *Helper::GetConfig("base_const");
  // A cell of NULL in a matching row reads as "0"; the caller's default "-1" is given only when no
  // row matches, as the next check shows.
  EXPECT_EQ(consts.GetConfigValue({{"STR_CONST", "BLANK"}}, "INT_TYPE", "-1"), "0");
  EXPECT_EQ(consts.GetConfigValue({{"STR_CONST", "NONE"}}, "INT_TYPE", "-1"), "-1");
  EXPECT_EQ(Helper::GetConst("TROOPS_ROBOTS_T3"), 913);
  EXPECT_EQ(Helper::GetConst("TROOPS_PMC_T5"), 0);
  // All conditions have to hold in the same row: 901 belongs to TROOPS_DRONE_T1, while 902 finds
  // nothing although the name matches.
  ASSERT_TRUE(consts.GetConfig({{"STR_CONST", "TROOPS_DRONE_T1"}, {"INT_TYPE", "901"}}));
  EXPECT_FALSE(consts.GetConfig({{"STR_CONST", "TROOPS_DRONE_T1"}, {"INT_TYPE", "902"}}));

  struct Case {
    int32_t type, star, fixed;
  };
  // A star is appended as a further digit, 10011 * 10 + 3 = 100113, and a type that already has
  // its digit keeps it whatever star is passed. With star -1 a type in base_hero_main stays as it
  // is, 7001 turns into its display hero 10021 by way of base_monster, and types found in neither
  // table give 0.
  for (const auto [type, star, fixed] : {Case{10011, 3, 100113}, Case{100113, 2, 100113}, Case{10011, -1, 10011},
                                         Case{100113, -1, 0}, Case{7001, -1, 10021}, Case{7999, -1, 0}}) {
    EXPECT_EQ(Helper::FixHeroType(type, star), fixed) << type << " " << star;
  }
  // Monster 7002 displays hero 10011, so the value comes from that hero's row in base_hero_main.
  EXPECT_EQ(Helper::GetHeroMainConfig(7002, "INT_ARMS"), "30002");
  EXPECT_EQ(Helper::GetHeroMaxStar(10011), 3);
  EXPECT_EQ(Helper::GetHeroMaxStar(10099), 0);
  EXPECT_EQ((*Helper::GetHeroStarConfig(10011, 2)).at("INT_ID"), "502");
  EXPECT_EQ(Helper::GetHeroStarConfig(0, 2), nullptr);
  // Star 1 goes a quarter of the way to star 2 for each stage: (40000 - 20000) / 4 = 5000.
  EXPECT_EQ(Helper::GetHeroStarFactor(10011, 1, 0), 2);
  // Two stages add 2 * 5000 to 20000, and 30000 / 10000 = 3.
  EXPECT_EQ(Helper::GetHeroStarFactor(10011, 1, 2), 3);
  // The number of stages is taken from the next star's row. Star 3 has INT_STAR_STAGE 3, so one
  // stage is worth (70000 - 40000) / 3 = 10000 and two of them make 60000, or 6. Dividing by star
  // 2's own 4 would give 55000, which truncates to 5.
  EXPECT_EQ(Helper::GetHeroStarFactor(10011, 2, 2), 4 + 2);
  // At the highest star the stage is ignored.
  EXPECT_EQ(Helper::GetHeroStarFactor(10011, 3, 2), 7);
  // 3 * 7 * (100 + 20 * 5) / 10000 truncates to 0; the level makes it count: 3 * 7 * (100 + 500 * 5) / 10000 = 5.
  EXPECT_EQ(Helper::GetHeroAttributeValue(10011, 3, 0, 20, "INT_TROOP_CAPACITY_BASICVALUE", "INT_BASICLEAD_VALUE"), 0);
  EXPECT_EQ(Helper::GetHeroAttributeValue(10011, 3, 0, 500, "INT_TROOP_CAPACITY_BASICVALUE", "INT_BASICLEAD_VALUE"), 5);
  // Past the 32-bit range the formulas wrap, as the game's do: 5000 × stage wraps to -5000, and 20000 - 5000 = 15000;
  // 2147483647 × 5 + 100 wraps to -2147483553, times 21 to -2147481653.
  EXPECT_EQ(Helper::GetHeroStarFactor(10011, 1, INT32_MAX), 1);
  // -2147481653 / 10000 truncates towards zero, to -214748.
  EXPECT_EQ(
      Helper::GetHeroAttributeValue(10011, 3, 0, INT32_MAX, "INT_TROOP_CAPACITY_BASICVALUE", "INT_BASICLEAD_VALUE"),
      -214748);
  // Ten times INT32_MIN wraps to 0 in 32 bits, which leaves just the star 9.
  EXPECT_EQ(Helper::FixHeroType(INT32_MIN, 9), 9);
  EXPECT_EQ(Helper::GetTatooBasicCapacity(10011, 3, "INT_TATOO_BASICLEAD"), 60);
  // 5 is the value worked out above for star 3 at level 500, and 40 comes from level 2 of tatoo
  // group 7, the group named in the row of 10011.
  EXPECT_EQ(Helper::GetHeroBasicCapacity("10011", "3", "0", 500, 2), 5 + 40);
  EXPECT_EQ(Helper::GetAddUpStarStage(3, 2, 10011), 2);
  EXPECT_EQ(Helper::GetTroopCapacity("10011", "3", "0", 500, 2), 0);
}

TEST_F(Tables, HeroesOfTheListsAndTroopsOfTheFormations) {
  // 10031 is left out for its NO, and 20011 is left out although it says YES.
  EXPECT_THAT(Helper::AllHeroList(), ElementsAre(10011, 10021));

  // Formation 81 names 7001, 7999 and 7002 among empty positions. 7999 has no row in base_monster
  // and is passed over like a NULL, so two heroes remain, in the order of their positions.
  const MonsterTroop troop =
      Helper::CreateMonsterTroop(*Helper::GetConfig("base_pve_formation")->GetConfig({{"INT_FORMATION_TYPE", "81"}}));
  EXPECT_FALSE(troop.ActiveFetter);
  ASSERT_EQ(troop.HeroList.size(), 2u);
  const MonsterData& first = troop.HeroList[0];
  EXPECT_EQ(first.MonsterId, 7001);
  EXPECT_EQ(first.Level, 12);
  EXPECT_EQ(first.MaxUnitCount, 300);
  EXPECT_EQ(first.Star, 2);
  EXPECT_EQ(first.Tatoo, 1);
  // The monster's row holds the name TROOPS_ROBOTS_T3, which is turned into a number through
  // base_const.
  EXPECT_EQ(first.UnitType, 913);
  EXPECT_EQ(troop.HeroList[1].MonsterId, 7002);

  const auto waves =
      Helper::CreateMultiMonsterTroop(*Helper::GetConfig("base_battle_multiwave")->GetConfig({{"INT_ID", "1"}}));
  // Of the waves 81, NULL, 89 and 82 two survive: 89 has no row in base_pve_formation, while 82
  // has one with every position empty and so counts as a wave without heroes.
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(waves[0].HeroList.size(), 2u);
  EXPECT_TRUE(waves[1].HeroList.empty());
}

TEST_F(Tables, RandomTroops) {
  // Drawing two of two heroes without repeats must give both, whatever the order, hence the sort.
  // Twenty rounds give a repeat the chance to show itself.
  for (int round = 0; round < 20; ++round) {
    std::vector<int32_t> types = Helper::GetRandomHeroIDList(2, false);
    std::ranges::sort(types);
    EXPECT_THAT(types, ElementsAre(10011, 10021));
  }
  EXPECT_EQ(Helper::GetRandomHeroIDList(9, true).size(), 9u);
  // A script asks for a troop's heroes at most, or a list with repeats would grow with any count.
  EXPECT_EQ(Lua("return #Native.SimulatorHelper.GetRandomHeroIDList(5, true)").As<int>(), 5);
  // pcall returns false and then the error's message; select(2, ...) picks the message, so the
  // refusal can be read without the script failing.
  EXPECT_THAT(
      Lua("return select(2, pcall(Native.SimulatorHelper.GetRandomHeroIDList, 2000000000, true))").As<std::string>(),
      HasSubstr("count must lie from 0 to 5, got 2000000000"));

  for (const HeroData& hero : Helper::CreateRandomHeroTroop(2).HeroList) {
    EXPECT_GE(hero.Star, 1);
    EXPECT_LE(hero.Star, 6);
    EXPECT_GE(hero.Level, 1);
    EXPECT_LE(hero.Level, 80);
    EXPECT_EQ(hero.MaxUnitCount, 1);
    for (const int32_t level : hero.SkillLv) EXPECT_TRUE(level >= 1 && level <= 25);
  }

  // Level 5 of the development file leads unit level 4, which the tank troops of 10011 have a row for.
  const DevelopInfo develop = Helper::RandomDevelopCfg().DevelopInfos.at(4);
  EXPECT_EQ(develop.UnitLv, 4);
  // DevelopInfo is filled by position in the order Lv, Star, Tatoo, SkillLv, UnitLv. Five heroes
  // from a pool of two are possible only because HeroCanRepeat is set.
  const RandomData data{.DevelopLv = 5,
                        .IsCommandUnit = true,
                        .IsActiveFetter = true,
                        .HeroCanRepeat = true,
                        .UnitCount = 250,
                        .HeroLv = 33,
                        .DevelopInfo = {5, 2, 20, 20, 4}};
  const HeroTroop troop = Helper::CreateRandomHeroTroop(data);
  EXPECT_TRUE(troop.ActiveFetter);
  ASSERT_EQ(troop.HeroList.size(), 5u);
  for (const HeroData& hero : troop.HeroList) {
    EXPECT_EQ(hero.Level, 33);
    EXPECT_EQ(hero.MaxUnitCount, 250);
    EXPECT_EQ(hero.Star, 2);
    EXPECT_EQ(hero.Tatoo, 20);
    EXPECT_THAT(hero.SkillLv, ElementsAre(20, 20, 20, 20, 20, 20, 20));
    // Which heroes are drawn varies from run to run, so each is judged by its own type. For 10011,
    // tank troops at unit level 4 lead to TROOPS_ROBOTS_T3 in base_unit and from there to 913 in
    // base_const; 502 is its row for star 2.
    if (hero.HeroId == 10011) {
      EXPECT_EQ(hero.UnitType, 913);
      EXPECT_EQ(hero.HeroStarId, 502);
    } else {
      // 10021 has no arms, so its kind is drawn, and no row for star 2.
      EXPECT_EQ(hero.HeroStarId, 0);
    }
  }
}

TEST_F(SimulatorTest, TheDevelopmentFileIsWrittenOnceAndThenRead) {
  // No tables are written in this test, so what Init logs is thrown away; only the development
  // file matters.
  Helper::SetConfigFolder(Tables());
  Helper::Init();
  TakeErrors();
  const auto written = app::FileUtils::ReadBytesFromFile(DevelopFile());
  ASSERT_TRUE(written);
  // Compared byte for byte, so the order of the keys and the absence of spaces are fixed along
  // with the default values.
  EXPECT_EQ(
      *written,
      R"({"DevelopInfos":[{"Lv":1,"Star":1,"Tatoo":1,"SkillLv":1,"UnitLv":1},)"
      R"({"Lv":2,"Star":2,"Tatoo":5,"SkillLv":5,"UnitLv":2},{"Lv":3,"Star":3,"Tatoo":10,"SkillLv":10,"UnitLv":3},)"
      R"({"Lv":4,"Star":4,"Tatoo":15,"SkillLv":15,"UnitLv":4},{"Lv":5,"Star":5,"Tatoo":20,"SkillLv":20,"UnitLv":4},)"
      R"({"Lv":6,"Star":6,"Tatoo":25,"SkillLv":25,"UnitLv":5}]})");
  app::FileUtils::WriteTextByFullPath(R"({"DevelopInfos":[{"Lv":9,"Star":8,"Tatoo":7,"SkillLv":6,"UnitLv":5}]})",
                                      DevelopFile());
  // Starts again with a file that differs from the defaults in every number and has one entry
  // instead of six; if Init wrote the defaults again, the count below would be 6.
  Init();
  ASSERT_EQ(Helper::RandomDevelopCfg().DevelopInfos.size(), 1u);
  EXPECT_EQ(Helper::RandomDevelopCfg().DevelopInfos[0].Lv, 9);
  EXPECT_EQ(Helper::RandomDevelopCfg().DevelopInfos[0].UnitLv, 5);
}

TEST_F(SimulatorTest, ABattleIsPostedAsJsonAndItsAnswerHeard) {
  // Only /battleTest succeeds; every other path answers with status 500 and the body "down", which
  // the second half of the test uses.
  LoopbackServer server([](const LoopbackServer::Request& request) {
    if (request.path == "/battleTest") return LoopbackServer::Reply{.body = R"({"Output":{}})"};
    return LoopbackServer::Reply{.status = 500, .body = "down"};
  });
  HeroData hero{.HeroStarId = 502,
                .HeroId = 10011,
                .SkillLv = {1, 2, 3, 4, 5, 6, 7},
                .MaxUnitCount = 100,
                .UnitType = 913,
                .Level = 30,
                .Star = 2,
                .Tatoo = 4};
  const HeroTroop atk{.ActiveFetter = true, .HeroList = {hero}};
  const HeroTroop def{.ActiveFetter = false, .HeroList = {}};
  std::vector<std::string> answers;
  const auto heard = [&answers](const std::string& text) { answers.push_back(text); };
  // The last three flags end up in the body as DebugLogList, which is the false one, and as Logs
  // and Playback.
  Helper::PostBattleMsg(server.Url("/battleTest"), atk, def, heard, false, true, true);
  // The answer arrives through the callback, so the test runs until it has been heard before it
  // looks at the recorded request.
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
  EXPECT_EQ(answers[0], R"({"Output":{}})");
  const auto requests = server.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // The fetter flags are the troops' own, not their negation.
  EXPECT_EQ(
      requests[0].body,
      R"({"DebugLogList":false,"Logs":true,"Playback":true,"CloseFetterSkillAtk":true,"CloseFetterSkillDef":false,)"
      R"("AtkHeroes":[{"HeroStarId":502,"HeroId":10011,"SkillLv":[1,2,3,4,5,6,7],"MaxUnitCount":100,)"
      R"("UnitType":913,"Level":30,"Star":2,"Tatoo":4}],"DefHeroes":[]})");

  Helper::PostBattleMsg(server.Url("/down"), atk, def, heard, false, false, false);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
  // A failed request still calls back, with an empty text, so a caller waiting for an answer is
  // not left hanging; the server's body goes to the error log instead.
  EXPECT_EQ(answers[1], "");
  EXPECT_THAT(TakeErrors(), HasSubstr("down"));
}

}  // namespace
}  // namespace dusk::battle::simulator
