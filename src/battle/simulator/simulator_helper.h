#pragma once
// The developer battle simulator's data: the design tables it reads, the formulas over them, the builders of monster
// and random hero troops, the development levels, and the post of a battle to the battle-test server.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/types/value.h"

namespace dusk {
class TypeRegistry;
}

namespace dusk::battle::simulator {

struct BattleStatics;
struct BattleHeroInfo;
struct ServerOutput;
struct BattleDamage;
struct BeginSkill;
class IWriteToExcel;

/// Cell texts by column name.
using ConfigRow = std::map<std::string, std::string, std::less<>>;
/// Required cell texts by column name, compared in this order.
using Condition = std::vector<std::pair<std::string, std::string>>;

/// One design table: its rows in sheet order.
struct ConfigItem {
  std::vector<ConfigRow> Configs;

  /// The first row that matches every pair.
  const ConfigRow* GetConfig(const Condition& condition) const;
  /// The cell of the first row that matches; "NULL" reads as "0".
  std::string GetConfigValue(const Condition& condition, const std::string& param, const std::string& defaultStr) const;
};

/// Draws from a generator of its own, seeded from the engine's unseeded source.
class SimulatorRandom {
 public:
  SimulatorRandom();
  /// From `a` up to, but not including, `b`; `a` when the range is empty.
  int Next(int a, int b);

 private:
  std::mt19937 engine_;
};

struct HeroData {
  int32_t HeroStarId = 0;
  int32_t HeroId = 0;
  /// A hero's skills, each with its level.
  static constexpr size_t kSkillLevels = 7;

  std::vector<int32_t> SkillLv = std::vector<int32_t>(kSkillLevels);
  int32_t MaxUnitCount = 0;
  int32_t UnitType = 0;
  int32_t Level = 0;
  int32_t Star = 0;
  int32_t Tatoo = 0;
};

struct MonsterData {
  int32_t MonsterId = 0;
  int32_t SkillLv = 0;
  int32_t MaxUnitCount = 0;
  int32_t UnitType = 0;
  int32_t Level = 0;
  int32_t Star = 0;
  int32_t Tatoo = 0;
};

struct HeroTroop {
  bool ActiveFetter = false;
  std::vector<HeroData> HeroList;
};

struct MonsterTroop {
  bool ActiveFetter = false;
  std::vector<MonsterData> HeroList;
};

struct DevelopInfo {
  int32_t Lv = 0;
  int32_t Star = 0;
  int32_t Tatoo = 0;
  int32_t SkillLv = 0;
  int32_t UnitLv = 0;
};

struct RandomDevelopCfg {
  std::vector<DevelopInfo> DevelopInfos;
};

struct RandomData {
  int32_t DevelopLv = 0;
  bool IsCommandUnit = false;
  bool IsActiveFetter = false;
  bool HeroCanRepeat = false;
  int32_t UnitCount = 0;
  int32_t HeroLv = 0;
  DevelopInfo DevelopInfo;
};

struct BattleCfg {
  HeroTroop Atk;
  HeroTroop Def;
};

struct HeroTroopToServer {
  bool DebugLogList = false;
  bool Logs = false;
  bool Playback = false;
  bool CloseFetterSkillAtk = false;
  bool CloseFetterSkillDef = false;
  std::vector<HeroData> AtkHeroes;
  std::vector<HeroData> DefHeroes;
};

/// Compact JSON objects whose members are the fields, in their order.
std::string ToJson(const HeroTroopToServer& body);
std::string ToJson(const struct RandomDevelopCfg& cfg);
std::string ToJson(const HeroTroop& troop);
std::string ToJson(const BattleCfg& cfg);
/// Throws for a text that is not such an object.
struct RandomDevelopCfg DevelopCfgFromJson(std::string_view json);

class SimulatorHelper {
 public:
  static const std::string Config_Base_Skill_Main;
  static const std::string Config_Base_Hero_Star;
  static const std::string Config_Base_Hero_Main;
  static const std::string Config_Base_Unit;
  static const std::string Config_Base_Monster;
  static const std::string Config_Base_Tatoo_Main;
  static const std::string Config_Base_Const;
  static const std::string Config_Base_Pve_Formation;
  static const std::string Config_Base_Battle_MultiWave;
  /// The twenty unit kinds, each a constant of base_const.
  static const std::vector<std::string> UnitTypeList;
  /// Arms code to troop class.
  static const std::map<int32_t, std::string> UnitTypeDic;
  /// Where "RandomDevelopCfg.txt" lies, under the data folder.
  static constexpr std::string_view kDevelopFile = "/BattleSimulator/RandomDevelopCfg.txt";

  /// The battle-test server's address, a setting.
  static std::string Url_BattleTest();
  static void SetUrl_BattleTest(std::string url);
  static SimulatorRandom& RandomTroop();
  static SimulatorRandom& RandomUnit();
  static std::vector<int32_t>& AllHeroList();
  static struct RandomDevelopCfg& RandomDevelopCfg();
  static std::map<std::string, ConfigItem, std::less<>>& configMap();

  /// Settings: the folder of the tables, ending in "/", by default the data folder's "../../prj_config/configs/"; and
  /// the development file, by default `kDevelopFile` under the data folder.
  static std::string ConfigFolder();
  static void SetConfigFolder(std::string folder);
  static std::string DevelopFilePath();
  static void SetDevelopFilePath(std::string path);

  /// From the two settings.
  static void Init();
  /// The same from a folder of tables that ends in "/", and a development file.
  static void Init(const std::string& configFolder, const std::string& developFile);
  /// A missing or unreadable sheet leaves the table absent, and is logged.
  static void LoadConfig(const std::string& configPath, const std::string& configName);
  /// The first sheet of a workbook as a table: its first row names the columns, and empty rows are left out. None,
  /// logged, for a missing or unreadable file.
  static std::optional<ConfigItem> ReadConfig(const std::string& configPath, const std::string& configName);
  static const ConfigItem* GetConfig(std::string_view configName);
  static int32_t GetConst(const std::string& key);

  static int32_t FixHeroType(int32_t type, int32_t star);
  static std::string GetHeroMainConfig(int32_t type, const std::string& key);
  static const ConfigRow* GetHeroStarConfig(int32_t type, int32_t star);
  static int32_t GetHeroMaxStar(int32_t type);
  static int32_t GetHeroStarFactor(const std::string& type, const std::string& star, const std::string& key);
  static int32_t GetHeroStarFactor(int32_t type, int32_t star, int32_t starStage);
  static int32_t GetHeroAttributeValue(int32_t type, int32_t star, int32_t starStage, int32_t level,
                                       const std::string& baseKey, const std::string& factorKey);
  static int32_t GetTatooBasicCapacity(int32_t heroType, int32_t tatooLevel, const std::string& key);
  static int32_t GetHeroBasicCapacity(const std::string& type, const std::string& star, const std::string& starStage,
                                      int32_t level, int32_t tatoo);
  static int32_t GetTroopCapacity(const std::string& type, const std::string& star, const std::string& starStage,
                                  int32_t level, int32_t tatoo);
  static int32_t GetAddUpStarStage(int32_t star, int32_t starStage, int32_t heroType);

  static MonsterTroop CreateMonsterTroop(const ConfigRow& cfg);
  static std::vector<MonsterTroop> CreateMultiMonsterTroop(const ConfigRow& cfg);
  static std::vector<int32_t> GetRandomHeroIDList(int count, bool canRepeat);
  static HeroTroop CreateRandomHeroTroop(int count);
  static HeroTroop CreateRandomHeroTroop(const RandomData& randomData);

  /// The body that `PostBattleMsg` sends.
  static HeroTroopToServer BattleBody(const HeroTroop& atk, const HeroTroop& def, bool needDebugLog, bool needLogs,
                                      bool needPlayback);
  /// `callBack` hears the answer, or "" for a failure.
  static void PostBattleMsg(const std::string& url, const HeroTroop& atk, const HeroTroop& def,
                            Callback<void(const std::string&)> callBack, bool needDebugLog, bool needLogs,
                            bool needPlayback);

  /// `hs` holds the answer's members; "Logs" and "Output" are read, each as a value or as JSON text.
  static void StaticsSimpleBattle(const Table& hs, BattleStatics& battleStatics, int32_t battleIndex);
  static void StaticsSimpleBattle(std::string_view logsJson, std::string_view outputJson, BattleStatics& battleStatics,
                                  int32_t battleIndex);
  static void StaticsSimpleBattle(BattleStatics& battleStatics, int32_t battleIndex, const BattleHeroInfo* heroInfo,
                                  const ServerOutput& serverOutput, const std::vector<BattleDamage>& battleDamages,
                                  const std::vector<BeginSkill>& beginSkills);
  /// "yyyyMMddHHmmss" of the engine's local clock, every number at its full width: names of files that sort by time,
  /// and no two moments share one.
  static std::string FileStamp();
  /// `FileStamp`, then ".xlsx".
  static std::string ReportFileName();
  static std::unique_ptr<IWriteToExcel> Writer(const BattleStatics& battleStatics, bool isSimple);
  /// Writes the report under "BattleSimulator" in the data folder; its path, or none when it cannot be written.
  static std::optional<std::string> WriteBattleStaticsToExcel(BattleStatics& battleStatics, bool isSimple,
                                                              int realBattleCount);
};

void RegisterSimulatorTypes(TypeRegistry& types);

/// Integers of cell texts: 0 for what is not one.
int32_t CellInt(std::string_view text);

}  // namespace dusk::battle::simulator
