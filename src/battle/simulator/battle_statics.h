#pragma once
// Counts the battles that the battle-test server fought: outcomes, remaining troops, each hero's damage, healing and
// skills, and the wins of heroes and troop compositions, over one battle or a batch; and writes them as a report.

#include <map>
#include <memory>
#include <optional>

#include "battle/simulator/simulator_helper.h"

namespace dusk::battle::simulator {

struct ServerStaticsHero {
  int32_t Index = 0;
  int32_t Type = 0;
  int32_t Level = 0;
  int32_t Star = 0;
};

struct ServerStatics {
  ServerStaticsHero HeroBase;
  int64_t Output = 0, Hurt = 0, Heal = 0;
  int32_t SourceType = 0;
  int64_t Remain = 0, CurHp = 0;
  int32_t FightTarget = 0;
  int64_t BeHeal = 0, Total = 0, Dead = 0, BaseUnit = 0;
};

struct ServerBattleReport {
  bool IsPassValidate = false;
  bool IsAtkerWin = false;
  std::vector<ServerStatics> StatisticList;
  std::string RecordId;
};

struct ServerOutput {
  std::string BattleId;
  std::string Error;
  std::vector<std::string> DebugLogList;
  ServerBattleReport BattleReport;
  std::string RecordId;
};

struct Hero {
  int32_t BattleHID = 0;
  int32_t HID = 0;
  int64_t CurHP = 0, MaxHP = 0;
  int32_t ATK = 0, DEF = 0, UnitType = 0, MaxUnitCount = 0;
  std::vector<int32_t> SkillIds, SkillLevels;
  std::map<std::string, int32_t> SLGAttrList;
  double Position = 0;
};

struct BattleHeroInfo {
  std::vector<Hero> Attackers, Defends;
  double BattleTime = 0;
  static bool IsTypeMatch(std::string_view json);
};

struct BattleDamage {
  int32_t BattleHID = 0;
  int64_t FromHP = 0, ToHP = 0;
  int32_t EffectHID = 0, SkillId = 0, EffectType = 0;
  bool Dead = false;
  int32_t ByBunkerHId = 0, EffectTriggerIndex = 0;
  double BattleTime = 0;
  static bool IsTypeMatch(std::string_view json);
};

struct Effects {
  int32_t EffectType = 0;
  std::vector<int32_t> Targets;
};

struct BeginSkill {
  int32_t BattleHID = 0, SkillType = 0, Level = 0;
  std::vector<Effects> Effects;
  double BattleTime = 0;
  static bool IsTypeMatch(std::string_view json);
};

struct BattleDoEffect {
  int32_t BattleHID = 0, EffectSkill = 0, EffectType = 0, TriggerIndex = 0, SourceSkill = 0, SourceHID = 0,
          BuffHostID = 0;
  double BattleTime = 0;
  static bool IsTypeMatch(std::string_view json);
};

struct HeroSkillData {
  int32_t SkillID = 0;
  int64_t Value = 0;
};

/// One parsed answer of the battle-test server.
struct BattleRepone {
  std::optional<BattleHeroInfo> HeroInfo;
  ServerOutput Output;
  std::vector<BattleDamage> DmgList;
  std::vector<BeginSkill> BeginSkills;
  static const BattleRepone Default;
};

enum class BatchModeEnum { DiyVsDiy = 0, DiyVsRandom = 1, RandomVsRandom = 2 };

using SkillValues = std::map<int32_t, int64_t>;

struct HeroStatics {
  int32_t BattleIndex = 0, HeroID = 0, BattleHID = 0;
  SkillValues CastSkillList, SkillHealList, NormalSkillDmgList, SkillDmgList;
  int64_t MaxUnitCount = 0;
  int32_t NormalSkillCastCount = 0, SkillCastCount = 0;
  int64_t NormalDmgCount = 0, SkillDmgCount = 0, TotalDmg = 0, Hurt = 0, Heal = 0, RemainHp = 0, RemainUnit = 0;
};

struct HeroCountItem {
  int32_t HeroID = 0;
  int32_t Value1 = 0;
  int32_t value2 = 0;
};

/// A troop composition, told by its sorted hero types.
struct TroopItem {
  std::vector<int32_t> HeroIDList;
  bool _isSorted = false;
  std::string _key;

  void TrySort();
  const std::string& Key();
};

struct UnitRemainCount {
  TroopItem Troop;
  int64_t RemainUnit = 0;
};

struct TroopWinCount {
  TroopItem Troop;
  int32_t BattleCount = 0;
  int32_t WinCount = 0;
};

struct BattleStatics {
  bool IsFetterAtk = false, IsFetterDef = false;
  RandomData RandomDataAtk, RandomDataDef;
  enum BatchModeEnum BatchModeEnum = BatchModeEnum::DiyVsDiy;
  int32_t TotalBattleCount = 0, AtkWinCount = 0;
  std::map<int32_t, HeroCountItem> HeroWinCount_1, HeroWinCount_2;
  std::vector<UnitRemainCount> UnitRemainCounts_1, UnitRemainCounts_2;
  std::map<std::string, TroopWinCount> TroopWinCounts;
  int32_t UnitCount_1 = 0, UnitCount_2 = 0;
  int64_t RemainHP_1 = 0, RemainHP_2 = 0, RemainUnit_1 = 0, RemainUnit_2 = 0, Damage_1 = 0, Damage_2 = 0, Heal_1 = 0,
          Heal_2 = 0;
  std::vector<HeroStatics> HeroStaticsList_1, HeroStaticsList_2;
};

/// A text that a script gave as `parameter`, parsed: one that is not JSON is refused under that name.
Value ParseGivenJson(std::string_view json, std::string_view parameter);
/// Parsers of the answer's members; each throws for a text of the wrong shape.
ServerOutput ParseServerOutput(std::string_view json);
BattleHeroInfo ParseBattleHeroInfo(std::string_view json);
BattleDamage ParseBattleDamage(std::string_view json);
BeginSkill ParseBeginSkill(std::string_view json);

class BattleRecordExtension {
 public:
  static void Statics(BattleStatics& battleStatics, const ServerOutput& output);
  static void Statics(BattleStatics& battleStatics, const BattleHeroInfo* heroInfo, int32_t battleIndex);
  static void Statics(BattleStatics& battleStatics, const BattleDamage& damage, int32_t battleIndex);
  static void Statics(BattleStatics& battleStatics, const BeginSkill& skill, int32_t battleIndex);

  /// The side's heroes merged by type, the first entry of each type taking in the later ones.
  static std::vector<HeroStatics> GetHeroStaticsList(BattleStatics& battleStatics, int camp);
  static HeroStatics& Add(HeroStatics& heroStatics, const HeroStatics& statics);
  static bool IsEqual(TroopItem& item1, TroopItem& item2);
  static std::string ToStr(TroopItem& item);
  /// A normal attack: ones digit 1, tens digit 0, and a decimal text that starts with "1".
  static bool IsNormalAttack(int32_t skillId);
};

/// A report writer. The report is a workbook of the totals, the heroes of each side and the troops' wins.
class IWriteToExcel {
 public:
  virtual ~IWriteToExcel() = default;
  /// False when the file cannot be written.
  virtual bool WriteTo(BattleStatics& battleStatics, const std::string& fileName, int realBattleCount) = 0;
};

class WriteToExcelSimple : public IWriteToExcel {
 public:
  bool WriteTo(BattleStatics& battleStatics, const std::string& fileName, int realBattleCount) override;
};

/// The batch writers add the wins of heroes and troops, and the random settings of the sides that were drawn.
class WriteToExcelBatch : public IWriteToExcel {
 public:
  bool WriteTo(BattleStatics& battleStatics, const std::string& fileName, int realBattleCount) override;

 protected:
  virtual bool RandomAtk() const = 0;
  virtual bool RandomDef() const = 0;
};

class WriteToExcelDiyVsDiy final : public WriteToExcelBatch {
  bool RandomAtk() const override { return false; }
  bool RandomDef() const override { return false; }
};

class WriteToExcelDiyVsRandom final : public WriteToExcelBatch {
  bool RandomAtk() const override { return false; }
  bool RandomDef() const override { return true; }
};

class WriteToExcelRandomVsRandom final : public WriteToExcelBatch {
  bool RandomAtk() const override { return true; }
  bool RandomDef() const override { return true; }
};

}  // namespace dusk::battle::simulator
