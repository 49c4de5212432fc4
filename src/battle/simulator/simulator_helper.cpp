/*
 * Loads the battle tables from workbooks into state kept for the world, answers lookups and hero
 * formulas over them, builds troops at random or from table rows, and posts two troops to the
 * battle server as JSON. Init has to come first: until a table is loaded, each lookup in it logs
 * an error and gives its fallback. Cells stay text, so keys are compared as decimal text and
 * numbers are parsed on use. Row pointers lead into the stored tables and hold only until that
 * table is loaded again.
 */
#include "battle/simulator/simulator_helper.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "battle/simulator/workbook.h"
#include "engine/container/container.h"
#include "engine/core/maths/random.h"
#include "engine/core/system/clock.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "net/net_system.h"

namespace dusk::battle::simulator {
namespace {

using Json = nlohmann::ordered_json;
using app::TessalLogger;

// An empty config_folder or develop_file means that the default path under the data folder is
// used. random_troop picks the heroes and random_unit picks unit types, each from its own
// generator.
struct State {
  std::string url_battle_test = "http://127.0.0.1:8180/battleTest";
  std::string config_folder;
  std::string develop_file;
  SimulatorRandom random_troop;
  SimulatorRandom random_unit;
  std::vector<int32_t> all_heroes;
  RandomDevelopCfg develop;
  std::map<std::string, ConfigItem, std::less<>> tables;
};

State& Local() { return WorldLocal<State>(); }

std::string Text(int32_t number) { return std::to_string(number); }

// The formulas over the tables are 32-bit integer arithmetic that wraps, as the game computes them: a table or a script
// may give numbers whose products pass the range.
int32_t Plus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
// The detour through uint32_t is needed because signed overflow is undefined in C++, while
// unsigned arithmetic wraps.
int32_t Minus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// For example, Times(100000, 100000) keeps the low 32 bits of 10000000000 and gives 1410065408.
int32_t Times(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
/// Truncated toward zero; the one quotient past the range wraps too.
int32_t Over(int32_t a, int32_t b) { return b == -1 ? Minus(0, a) : a / b; }

// Column("INT_POSITION_{0}", 3) gives "INT_POSITION_3". The pattern must contain "{0}"; without
// it, replace throws std::out_of_range.
std::string Column(std::string_view pattern, int n) {
  std::string name(pattern);
  name.replace(name.find("{0}"), 3, Text(n));
  return name;
}

/// The cell of a row, or `fallback` when it has none.
std::string Cell(const ConfigRow& row, const std::string& column, const std::string& fallback = "") {
  // The fallback stands in for a missing column only; a cell that is there but empty comes back
  // empty.
  const auto found = row.find(column);
  return found == row.end() ? fallback : found->second;
}

// Null means either that the table is not loaded, which GetConfig logs, or that no row matches,
// which is silent.
const ConfigRow* Find(std::string_view table, const Condition& condition) {
  const ConfigItem* item = SimulatorHelper::GetConfig(table);
  return item ? item->GetConfig(condition) : nullptr;
}

// The fallback covers both a table that is not loaded and a condition that no row meets.
std::string Value(std::string_view table, const Condition& condition, const std::string& param,
                  const std::string& fallback) {
  const ConfigItem* item = SimulatorHelper::GetConfig(table);
  return item ? item->GetConfigValue(condition, param, fallback) : fallback;
}

RandomDevelopCfg DefaultDevelopCfg() {
  return {
      {{1, 1, 1, 1, 1}, {2, 2, 5, 5, 2}, {3, 3, 10, 10, 3}, {4, 4, 15, 15, 4}, {5, 5, 20, 20, 4}, {6, 6, 25, 25, 5}}};
}

Json HeroJson(const HeroData& hero) {
  std::vector<int32_t> levels = hero.SkillLv;
  // Brings the list to the fixed length: missing levels are sent as 0 and surplus ones are cut.
  levels.resize(HeroData::kSkillLevels);
  return {{"HeroStarId", hero.HeroStarId},
          {"HeroId", hero.HeroId},
          {"SkillLv", levels},
          {"MaxUnitCount", hero.MaxUnitCount},
          {"UnitType", hero.UnitType},
          {"Level", hero.Level},
          {"Star", hero.Star},
          {"Tatoo", hero.Tatoo}};
}

Json HeroesJson(const std::vector<HeroData>& heroes) {
  // Starting from an explicit array makes an empty troop "[]"; a default Json would be written as
  // "null".
  Json list = Json::array();
  for (const HeroData& hero : heroes) list.push_back(HeroJson(hero));
  return list;
}

Json TroopJson(const HeroTroop& troop) {
  return {{"ActiveFetter", troop.ActiveFetter}, {"HeroList", HeroesJson(troop.HeroList)}};
}

/// The columns by which the simulator finds a table's rows.
std::vector<std::string_view> KeyColumns(std::string_view table) {
  // ReadConfig checks these columns against the header. A table without an entry, such as
  // base_skill_main, gets no check, so a new lookup column should be added here too.
  static const std::map<std::string_view, std::vector<std::string_view>> kColumns = {
      {"base_hero_main", {"INT_HERO_TYPE", "INT_LIST_DISPLAY"}},
      {"base_hero_star", {"INT_ID", "INT_HERO_TYPE", "INT_STAR"}},
      {"base_tatoo_main", {"INT_TATOO_CHOOSE", "INT_TATOO_LEVEL"}},
      {"base_unit", {"INT_UNITS_TYPE", "INT_UNIT_LEVEL", "CONST_TYPE"}},
      {"base_monster", {"INT_TROOPS_TYPE"}},
      {"base_const", {"STR_CONST", "INT_TYPE"}},
      {"base_pve_formation", {"INT_FORMATION_TYPE"}},
      {"base_battle_multiwave", {"INT_ID"}}};
  const auto found = kColumns.find(table);
  return found == kColumns.end() ? std::vector<std::string_view>{} : found->second;
}

}  // namespace

// The whole text must be one decimal number within int32_t. "-5" gives -5, while "12.5", "+3", "
// 7", an empty text and an overflowing number all give 0, so callers cannot tell a real 0 from an
// unreadable cell.
int32_t CellInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The first row that meets all the pairs wins, so row order in the sheet decides between
// duplicates. An empty condition matches the first row.
const ConfigRow* ConfigItem::GetConfig(const Condition& condition) const {
  for (const ConfigRow& row : Configs) {
    bool matches = true;
    for (const auto& [column, text] : condition) matches = (Cell(row, column) == text) && matches;
    if (matches) return &row;
  }
  return nullptr;
}

// `defaultStr` is returned only when no row matches. A matching row that lacks the column gives an
// empty text, and a cell reading "NULL" gives "0", which lets CellInt callers treat it as a plain
// zero.
std::string ConfigItem::GetConfigValue(const Condition& condition, const std::string& param,
                                       const std::string& defaultStr) const {
  for (const ConfigRow& row : Configs) {
    const bool matches =
        std::ranges::all_of(condition, [&](const auto& pair) { return Cell(row, pair.first) == pair.second; });
    if (!matches) continue;
    std::string value = Cell(row, param);
    return value == "NULL" ? "0" : value;
  }
  return defaultStr;
}

SimulatorRandom::SimulatorRandom() : engine_(Random::Bits()) {}

int SimulatorRandom::Next(int a, int b) {
  // The upper bound is exclusive: Next(1, 7) gives 1 to 6. An empty range answers `a`, since
  // uniform_int_distribution requires its lower bound not to pass its upper one.
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

std::string ToJson(const HeroTroopToServer& body) {
  const Json json = {{"DebugLogList", body.DebugLogList},
                     {"Logs", body.Logs},
                     {"Playback", body.Playback},
                     {"CloseFetterSkillAtk", body.CloseFetterSkillAtk},
                     {"CloseFetterSkillDef", body.CloseFetterSkillDef},
                     {"AtkHeroes", HeroesJson(body.AtkHeroes)},
                     {"DefHeroes", HeroesJson(body.DefHeroes)}};
  return json.dump();
}

std::string ToJson(const HeroTroop& troop) { return TroopJson(troop).dump(); }

std::string ToJson(const BattleCfg& cfg) {
  return Json{{"Atk", TroopJson(cfg.Atk)}, {"Def", TroopJson(cfg.Def)}}.dump();
}

std::string ToJson(const RandomDevelopCfg& cfg) {
  Json infos = Json::array();
  for (const DevelopInfo& info : cfg.DevelopInfos) {
    infos.push_back({{"Lv", info.Lv},
                     {"Star", info.Star},
                     {"Tatoo", info.Tatoo},
                     {"SkillLv", info.SkillLv},
                     {"UnitLv", info.UnitLv}});
  }
  return Json{{"DevelopInfos", infos}}.dump();
}

// Throws for text that is not JSON, for a missing "DevelopInfos" and for a member of the wrong
// type; Init catches this. A member that an entry leaves out counts as 0.
RandomDevelopCfg DevelopCfgFromJson(std::string_view text) {
  const Json json = Json::parse(text);
  RandomDevelopCfg cfg;
  for (const Json& info : json.at("DevelopInfos")) {
    // The values go in by position, in the same order as the rows of DefaultDevelopCfg: Lv, Star,
    // Tatoo, SkillLv, UnitLv.
    cfg.DevelopInfos.push_back({info.value("Lv", 0), info.value("Star", 0), info.value("Tatoo", 0),
                                info.value("SkillLv", 0), info.value("UnitLv", 0)});
  }
  return cfg;
}

// Each of these names serves twice: as the workbook's file name before ".xlsx" and as the table's
// key in configMap.
const std::string SimulatorHelper::Config_Base_Skill_Main = "base_skill_main";
const std::string SimulatorHelper::Config_Base_Hero_Star = "base_hero_star";
const std::string SimulatorHelper::Config_Base_Hero_Main = "base_hero_main";
const std::string SimulatorHelper::Config_Base_Unit = "base_unit";
const std::string SimulatorHelper::Config_Base_Monster = "base_monster";
const std::string SimulatorHelper::Config_Base_Tatoo_Main = "base_tatoo_main";
const std::string SimulatorHelper::Config_Base_Const = "base_const";
const std::string SimulatorHelper::Config_Base_Pve_Formation = "base_pve_formation";
const std::string SimulatorHelper::Config_Base_Battle_MultiWave = "base_battle_multiwave";

// Twenty names, ordered by kind and then by tier: index 7 is TROOPS_ROBOTS_T3. The random draws
// use Next(0, 20), so their bound has to change along with this list. The names are keys for
// GetConst, not unit ids.
const std::vector<std::string> SimulatorHelper::UnitTypeList = [] {
  std::vector<std::string> names;
  for (const char* kind : {"DRONE", "ROBOTS", "PMC", "HACKER"}) {
    for (int tier = 1; tier <= 5; ++tier) names.push_back(std::string("TROOPS_") + kind + "_T" + Text(tier));
  }
  return names;
}();

// Turns a hero's INT_ARMS number into the text under which base_unit lists that class in
// INT_UNITS_TYPE.
const std::map<int32_t, std::string> SimulatorHelper::UnitTypeDic = {
    {30001, "MOBILE_TROOPS"}, {30002, "TANK_TROOPS"}, {30003, "ARTILLERY_TROOPS"}, {30004, "AIR_TROOPS"}};

std::string SimulatorHelper::Url_BattleTest() { return Local().url_battle_test; }
void SimulatorHelper::SetUrl_BattleTest(std::string url) { Local().url_battle_test = std::move(url); }
SimulatorRandom& SimulatorHelper::RandomTroop() { return Local().random_troop; }
SimulatorRandom& SimulatorHelper::RandomUnit() { return Local().random_unit; }
std::vector<int32_t>& SimulatorHelper::AllHeroList() { return Local().all_heroes; }
RandomDevelopCfg& SimulatorHelper::RandomDevelopCfg() { return Local().develop; }
std::map<std::string, ConfigItem, std::less<>>& SimulatorHelper::configMap() { return Local().tables; }

std::string SimulatorHelper::ConfigFolder() {
  const std::string& folder = Local().config_folder;
  return folder.empty() ? World::Current().DataFolder() + "/../../prj_config/configs/" : folder;
}

// Every field is zero-padded to a fixed width, so stamps sort by time as plain text. Two calls
// within the same second give the same stamp.
std::string SimulatorHelper::FileStamp() {
  const DateTime now = Clock::Current().LocalNow();
  return Format("{0:D4}{1:D2}{2:D2}{3:D2}{4:D2}{5:D2}", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

void SimulatorHelper::SetConfigFolder(std::string folder) { Local().config_folder = std::move(folder); }

std::string SimulatorHelper::DevelopFilePath() {
  const std::string& path = Local().develop_file;
  return path.empty() ? World::Current().DataFolder() + std::string(kDevelopFile) : path;
}

void SimulatorHelper::SetDevelopFilePath(std::string path) { Local().develop_file = std::move(path); }

void SimulatorHelper::Init() { Init(ConfigFolder(), DevelopFilePath()); }

void SimulatorHelper::Init(const std::string& folder, const std::string& path) {
  // "configs" and "configs/" lead to the same files; an empty folder stays empty, which makes the
  // paths relative to the working directory.
  const std::string base = folder.empty() || folder.ends_with('/') ? folder : folder + "/";
  for (const std::string* name : {&Config_Base_Skill_Main, &Config_Base_Hero_Star, &Config_Base_Hero_Main,
                                  &Config_Base_Monster, &Config_Base_Tatoo_Main, &Config_Base_Const, &Config_Base_Unit,
                                  &Config_Base_Pve_Formation, &Config_Base_Battle_MultiWave}) {
    // A table that cannot be read is logged and does not stop the others; on a repeated Init its
    // previously loaded rows stay in use.
    LoadConfig(base + *name + ".xlsx", *name);
  }
  // Rebuilt only after the tables are loaded, because the pool for random troops comes from the
  // hero table. Clearing it first keeps a second Init from listing heroes twice.
  std::vector<int32_t>& heroes = AllHeroList();
  heroes.clear();
  if (const ConfigItem* main = GetConfig(Config_Base_Hero_Main)) {
    for (const ConfigRow& row : main->Configs) {
      const std::string type = Cell(row, "INT_HERO_TYPE");
      // The pool takes only types whose text begins with "1" and whose INT_LIST_DISPLAY is exactly
      // "YES".
      if (type.starts_with("1") && Cell(row, "INT_LIST_DISPLAY") == "YES") heroes.push_back(CellInt(type));
    }
  }
  if (const auto text = app::FileUtils::ReadBytesFromFile(path)) {
    try {
      // Parsing finishes before the assignment, so a broken file leaves the current levels
      // untouched. The return below applies in that case too, so the defaults never overwrite a
      // file that could be read but not parsed.
      RandomDevelopCfg() = DevelopCfgFromJson(*text);
    } catch (const std::exception& error) {
      TessalLogger::LogError("Unreadable development levels in " + path + ": " + error.what());
    }
    return;
  }
  // With no readable file, the defaults take effect and are written out, giving the user a file to
  // edit for the next Init.
  app::FileUtils::MakeSureFileDirExists(path);
  RandomDevelopCfg() = DefaultDevelopCfg();
  app::FileUtils::WriteTextByFullPath(ToJson(RandomDevelopCfg()), path);
}

void SimulatorHelper::LoadConfig(const std::string& configPath, const std::string& configName) {
  // Replaces the table as a whole, which invalidates row pointers taken from its previous
  // contents. A failed read leaves the map as it was.
  if (auto item = ReadConfig(configPath, configName)) configMap().insert_or_assign(configName, std::move(*item));
}

std::optional<ConfigItem> SimulatorHelper::ReadConfig(const std::string& configPath, const std::string& configName) {
  const auto refuse = [&](std::string_view why) {
    TessalLogger::LogError(Format("Cannot read the table {0} from {1}: {2}", configName, configPath, why));
    return std::nullopt;
  };
  std::vector<Sheet> sheets;
  try {
    sheets = ReadSheets(configPath, 1);
  } catch (const WorkbookError& error) {
    return refuse(error.what());
  }
  if (sheets.empty()) return refuse("it has no sheet");
  const Sheet& sheet = sheets.front();
  ConfigItem item;
  // The first row names the columns. A sheet with no rows still yields a table, with no entries,
  // and the check below then logs each of its key columns as missing.
  const std::vector<std::string> header = sheet.rows.empty() ? std::vector<std::string>{} : sheet.rows.front();
  for (size_t row = 1; row < sheet.rows.size(); ++row) {
    if (sheet.rows[row].empty()) continue;
    ConfigRow cells;
    for (size_t column = 0; column < header.size(); ++column) {
      // Columns without a heading are dropped. When a heading appears twice, emplace keeps the
      // first column's cell.
      if (!header[column].empty()) cells.emplace(header[column], sheet.Cell(row, column));
    }
    item.Configs.push_back(std::move(cells));
  }
  // A renamed column leaves the table in place, and every lookup by it finds nothing.
  for (const std::string_view column : KeyColumns(configName)) {
    if (std::ranges::find(header, column) == header.end()) {
      TessalLogger::LogError(
          Format("The table {0} in {1}, sheet {2}, has no column {3} in its first row, and nothing "
                 "is found by it",
                 configName, configPath, sheet.name, column));
    }
  }
  return item;
}

// The pointer leads into configMap. Each miss is logged, so callers that need several lookups in a
// table test for it once up front and return early.
const ConfigItem* SimulatorHelper::GetConfig(std::string_view configName) {
  const auto& tables = configMap();
  const auto found = tables.find(configName);
  if (found != tables.end()) return &found->second;
  TessalLogger::LogError("没有加载过配置表 " + std::string(configName));
  return nullptr;
}

// Resolves a constant's name to its number; an unknown name gives 0, the same as a constant whose
// value is 0.
int32_t SimulatorHelper::GetConst(const std::string& key) {
  return CellInt(Value(Config_Base_Const, {{"STR_CONST", key}}, "INT_TYPE", "0"));
}

// With a star of 0 or more this builds an id: type 1001 with star 3 gives 10013, and a type above
// 100000 is taken as already built. A negative star asks instead for the hero type to look up: a
// type up to 100000 in the hero table stays as it is, and one missing from that table is sought
// among the monsters, whose display hero is used, or 0 if there is none.
int32_t SimulatorHelper::FixHeroType(int32_t type, int32_t star) {
  // A hero and its star make one id; numbers past any table wrap rather than overflow.
  if (star >= 0) return type > 100000 ? type : Plus(Times(type, 10), star);
  if (Find(Config_Base_Hero_Main, {{"INT_HERO_TYPE", Text(type)}})) return type <= 100000 ? type : type % 10;
  return CellInt(Value(Config_Base_Monster, {{"INT_TROOPS_TYPE", Text(type)}}, "INT_DISPLAY_HERO_TYPE", "0"));
}

std::string SimulatorHelper::GetHeroMainConfig(int32_t type, const std::string& key) {
  // Passing -1 lets a monster's type read the row of the hero it is displayed as.
  return Value(Config_Base_Hero_Main, {{"INT_HERO_TYPE", Text(FixHeroType(type, -1))}}, key, "");
}

const ConfigRow* SimulatorHelper::GetHeroStarConfig(int32_t type, int32_t star) {
  if (type <= 0 || star <= 0 || !GetConfig(Config_Base_Hero_Star)) return nullptr;
  return Find(Config_Base_Hero_Star, {{"INT_HERO_TYPE", Text(FixHeroType(type, -1))}, {"INT_STAR", Text(star)}});
}

int32_t SimulatorHelper::GetHeroMaxStar(int32_t type) {
  const ConfigItem* stars = GetConfig(Config_Base_Hero_Star);
  if (!stars) return 0;
  int32_t highest = 0;
  for (const ConfigRow& row : stars->Configs) {
    // Compares the type as given, without FixHeroType, so a monster's type finds no stars unless
    // the star table lists it. No match leaves the result at 0.
    if (Cell(row, "INT_HERO_TYPE") == Text(type)) highest = std::max(highest, CellInt(Cell(row, "INT_STAR")));
  }
  return highest;
}

int32_t SimulatorHelper::GetHeroStarFactor(const std::string& type, const std::string& star, const std::string& key) {
  return CellInt(Value(Config_Base_Hero_Star, {{"INT_HERO_TYPE", type}, {"INT_STAR", star}}, key, "0"));
}

// Interpolates between a star's value and the next one's by the stages gained. With 120000 now,
// 150000 at the next star and 3 stages, the step is 10000; stage 2 gives 140000, and the final
// division returns 14. The step is truncated before it is multiplied, and `starStage` is not
// clamped to the number of stages.
int32_t SimulatorHelper::GetHeroStarFactor(int32_t type, int32_t star, int32_t starStage) {
  if (!GetConfig(Config_Base_Hero_Star)) return 0;
  int32_t value = GetHeroStarFactor(Text(type), Text(star), "INT_STAR_VALUE");
  // The highest star has no following row to interpolate towards, so its own value is used
  // whatever the stage.
  if (star < GetHeroMaxStar(type)) {
    const int32_t next = GetHeroStarFactor(Text(type), Text(star + 1), "INT_STAR_VALUE");
    const int32_t stages = GetHeroStarFactor(Text(type), Text(star + 1), "INT_STAR_STAGE");
    // A missing or zero stage count would otherwise divide by zero; the stage then adds nothing.
    const int32_t step = stages == 0 ? 0 : Over(Minus(next, value), stages);
    value = Plus(value, Times(step, starStage));
  }
  return value / 10000;
}

int32_t SimulatorHelper::GetHeroAttributeValue(int32_t type, int32_t star, int32_t starStage, int32_t level,
                                               const std::string& baseKey, const std::string& factorKey) {
  const ConfigRow* row = Find(Config_Base_Hero_Main, {{"INT_HERO_TYPE", Text(type)}});
  if (!row) return 0;
  const int32_t quality = CellInt(Cell(*row, "INT_QUALITY_VALUE"));
  const int32_t factor = GetHeroStarFactor(type, star, starStage);
  const int32_t base = CellInt(Cell(*row, baseKey));
  const int32_t per_level = CellInt(Cell(*row, factorKey));
  // Quality 100, factor 14, base 50 and 5 per level at level 10 give 1400 * 100 = 140000, so the
  // result is 14. The division comes last to keep precision, which means the full product is what
  // has to fit in 32 bits.
  return Times(Times(quality, factor), Plus(base, Times(level, per_level))) / 10000;
}

int32_t SimulatorHelper::GetTatooBasicCapacity(int32_t heroType, int32_t tatooLevel, const std::string& key) {
  if (!GetConfig(Config_Base_Hero_Main) || !GetConfig(Config_Base_Tatoo_Main)) return 0;
  // Two steps: the hero's row names its INT_TATOO_CHOOSE group, then group and level together
  // select the row that holds `key`.
  const std::string choose =
      Value(Config_Base_Hero_Main, {{"INT_HERO_TYPE", Text(FixHeroType(heroType, -1))}}, "INT_TATOO_CHOOSE", "0");
  const ConfigRow* row =
      Find(Config_Base_Tatoo_Main, {{"INT_TATOO_CHOOSE", choose}, {"INT_TATOO_LEVEL", Text(tatooLevel)}});
  return row ? CellInt(Cell(*row, key)) : 0;
}

int32_t SimulatorHelper::GetHeroBasicCapacity(const std::string& type, const std::string& star,
                                              const std::string& starStage, int32_t level, int32_t tatoo) {
  const int32_t hero = CellInt(type);
  // The hero's share grows with star, stage and level, and the tatoo adds a flat amount. A part
  // whose row is missing counts as 0 and does not void the other.
  return Plus(GetHeroAttributeValue(hero, CellInt(star), CellInt(starStage), level, "INT_TROOP_CAPACITY_BASICVALUE",
                                    "INT_BASICLEAD_VALUE"),
              GetTatooBasicCapacity(hero, tatoo, "INT_TATOO_BASICLEAD"));
}

int32_t SimulatorHelper::GetTroopCapacity(const std::string& type, const std::string& star,
                                          const std::string& starStage, int32_t level, int32_t tatoo) {
  // The parts are looked up as the game does, though the sum is not defined for the simulator: it answers 0.
  const int32_t hero = CellInt(type);
  GetHeroAttributeValue(hero, CellInt(star), CellInt(starStage), level, "INT_TROOP_CAPACITY_BASE",
                        "INT_TROOP_CAPACITY_VALUE");
  GetTatooBasicCapacity(hero, tatoo, "INT_TATOO_TROOPSCARRY");
  GetHeroMainConfig(hero, "INT_STAR_STAGE_CAPACITY_VALUE");
  GetAddUpStarStage(CellInt(star), CellInt(starStage), hero);
  return 0;
}

int32_t SimulatorHelper::GetAddUpStarStage(int32_t star, int32_t starStage, int32_t heroType) {
  // Below the third star the stages of the stars passed come first.
  if (star >= 3) return starStage;
  // The current star's stages count as well. At star 2 and stage 1, with INT_STAR_STAGE 3 for star
  // 1 and 4 for star 2, the sum is 1 + 3 + 4 = 8. A star without a row adds nothing, and star 0
  // leaves just `starStage`.
  int32_t sum = starStage;
  for (int32_t passed = 1; passed <= star; ++passed) {
    if (const ConfigRow* row = GetHeroStarConfig(heroType, passed))
      sum = Plus(sum, CellInt(Cell(*row, "INT_STAR_STAGE")));
  }
  return sum;
}

MonsterTroop SimulatorHelper::CreateMonsterTroop(const ConfigRow& cfg) {
  MonsterTroop troop;
  for (int n = 1; n <= 5; ++n) {
    // A missing column is treated like a cell reading "NULL". Such positions, and ids unknown to
    // base_monster, are skipped, so the list may be shorter than five and an index in it is not
    // the position number.
    const std::string id = Cell(cfg, Column("INT_POSITION_{0}", n), "NULL");
    if (id == "NULL") continue;
    const ConfigRow* row = Find(Config_Base_Monster, {{"INT_TROOPS_TYPE", id}});
    if (!row) continue;
    troop.HeroList.push_back({.MonsterId = CellInt(id),
                              .SkillLv = CellInt(Cell(*row, "")),
                              .MaxUnitCount = CellInt(Cell(*row, "INT_TROOP_MAX")),
                              .UnitType = GetConst(Cell(*row, "INT_UNIT_TYPE")),
                              .Level = CellInt(Cell(*row, "INT_LEVEL")),
                              .Star = CellInt(Cell(*row, "INT_STAR")),
                              .Tatoo = 1});
  }
  return troop;
}

std::vector<MonsterTroop> SimulatorHelper::CreateMultiMonsterTroop(const ConfigRow& cfg) {
  std::vector<MonsterTroop> waves;
  for (int n = 1; n <= 5; ++n) {
    // Unused or unknown waves are skipped and the later ones move up, so an index in the result
    // need not equal the wave's number.
    const std::string formation = Cell(cfg, Column("INT_WAVE_FORMATION_{0}", n), "NULL");
    if (formation == "NULL") continue;
    if (const ConfigRow* row = Find(Config_Base_Pve_Formation, {{"INT_FORMATION_TYPE", formation}})) {
      waves.push_back(CreateMonsterTroop(*row));
    }
  }
  return waves;
}

std::vector<int32_t> SimulatorHelper::GetRandomHeroIDList(int count, bool canRepeat) {
  // A copy, because drawing without repeats erases from it and the shared list must stay whole.
  // Without repeats, a pool smaller than `count` gives a shorter list; with repeats, only an empty
  // pool does.
  std::vector<int32_t> pool = AllHeroList();
  std::vector<int32_t> chosen;
  for (int i = 0; i < count && !pool.empty(); ++i) {
    const int index = RandomTroop().Next(0, static_cast<int>(pool.size()));
    chosen.push_back(pool[index]);
    if (!canRepeat) pool.erase(pool.begin() + index);
  }
  return chosen;
}

HeroTroop SimulatorHelper::CreateRandomHeroTroop(int count) {
  HeroTroop troop;
  // The heroes come from the shared RandomTroop generator, while their levels, stars and units
  // come from this local one.
  SimulatorRandom draw;
  for (const int32_t type : GetRandomHeroIDList(count, false)) {
    HeroData hero;
    hero.UnitType = GetConst(UnitTypeList[draw.Next(0, 20)]);
    // Draws stars 1 to 6 without asking for the hero's highest star; if the table has no such row,
    // HeroStarId becomes 0.
    const int32_t star = draw.Next(1, 7);
    hero.HeroStarId =
        CellInt(Value(Config_Base_Hero_Star, {{"INT_HERO_TYPE", Text(type)}, {"INT_STAR", Text(star)}}, "INT_ID", "0"));
    hero.HeroId = type;
    hero.Level = draw.Next(1, 81);
    hero.MaxUnitCount = 1;
    hero.Star = star;
    hero.Tatoo = draw.Next(1, 26);
    for (int32_t& level : hero.SkillLv) level = draw.Next(1, 26);
    troop.HeroList.push_back(hero);
  }
  return troop;
}

HeroTroop SimulatorHelper::CreateRandomHeroTroop(const RandomData& randomData) {
  HeroTroop troop{.ActiveFetter = randomData.IsActiveFetter};
  const DevelopInfo& develop = randomData.DevelopInfo;
  // Every hero gets the same development levels and unit count; only the hero types, and the units
  // where they are drawn, differ. Fewer than five come back when the pool runs out.
  for (const int32_t type : GetRandomHeroIDList(5, randomData.HeroCanRepeat)) {
    HeroData hero;
    const int32_t arms = CellInt(GetHeroMainConfig(type, "INT_ARMS"));
    const auto troop_class = UnitTypeDic.find(arms);
    // The unit follows the hero's own class: arms 30002 gives "TANK_TROOPS", base_unit gives the
    // constant's name for that class and UnitLv, and GetConst gives its number. If no row matches,
    // TROOPS_DRONE_T1 is used. A hero whose arms read as 0 gets a random unit even when command
    // units are asked for.
    if (randomData.IsCommandUnit && arms != 0) {
      const std::string kind = troop_class == UnitTypeDic.end() ? "" : troop_class->second;
      hero.UnitType =
          GetConst(Value(Config_Base_Unit, {{"INT_UNITS_TYPE", kind}, {"INT_UNIT_LEVEL", Text(develop.UnitLv)}},
                         "CONST_TYPE", "TROOPS_DRONE_T1"));
    } else {
      hero.UnitType = GetConst(UnitTypeList[RandomUnit().Next(0, 20)]);
    }
    hero.HeroStarId = CellInt(
        Value(Config_Base_Hero_Star, {{"INT_HERO_TYPE", Text(type)}, {"INT_STAR", Text(develop.Star)}}, "INT_ID", "0"));
    hero.HeroId = type;
    hero.Level = randomData.HeroLv;
    hero.MaxUnitCount = randomData.UnitCount;
    hero.Star = develop.Star;
    hero.Tatoo = develop.Tatoo;
    std::ranges::fill(hero.SkillLv, develop.SkillLv);
    troop.HeroList.push_back(hero);
  }
  return troop;
}

// The result is filled by position with several flags in a row, so a swapped pair would still
// compile; keep the order in step with the fields of HeroTroopToServer.
HeroTroopToServer SimulatorHelper::BattleBody(const HeroTroop& atk, const HeroTroop& def, bool needDebugLog,
                                              bool needLogs, bool needPlayback) {
  // The fetter flags are the troops' own: the server reads them so.
  return {needDebugLog, needLogs, needPlayback, atk.ActiveFetter, def.ActiveFetter, atk.HeroList, def.HeroList};
}

void SimulatorHelper::PostBattleMsg(const std::string& url, const HeroTroop& atk, const HeroTroop& def,
                                    Callback<void(const std::string&)> callBack, bool needDebugLog, bool needLogs,
                                    bool needPlayback) {
  const Ref<net::INetSystem> net = Facade<net::INetSystem>::That();
  // Captures the callback by copy, because the answer may arrive after this function has returned.
  // A failure is passed on as an empty text, so the receiver cannot tell it from an empty answer.
  const auto answer = [callBack](bool success, const std::string& content) {
    if (callBack) callBack(success ? content : std::string());
  };
  if (!net) {
    TessalLogger::LogError("The battle test needs the net service");
    // Here the callback runs before PostBattleMsg returns, so a caller must have its own state
    // ready before calling.
    return answer(false, "");
  }
  const Ref<net::HttpRequestHandler> handler = net->CreateHttpRequestHandler(url, "POST", answer);
  // The body has to be set before Start sends the request.
  handler->SetPostJson(ToJson(BattleBody(atk, def, needDebugLog, needLogs, needPlayback)));
  handler->Start();
}

}  // namespace dusk::battle::simulator
