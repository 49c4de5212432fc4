/*
 * Makes the battle simulator's C++ types known to the script side through a TypeRegistry. Records
 * cross as copies: a script gets a snapshot, and a change reaches C++ when the record is handed
 * back. Screens and other components are registered as classes, whose methods act on the live
 * object. Small lambdas sit between the two where a pointer may be null, an overload must be
 * picked or a result is written through a reference. RegisterSimulatorTypes is the entry point and
 * calls the file-local Register functions, which share no state but the registry passed in.
 */
#include "app/animation/animation_api.h"
#include "battle/line/hero_battle_controller.h"
#include "battle/simulator/battle_simulator_room.h"
#include "battle/simulator/battle_statics.h"
#include "battle/simulator/server_hb_test.h"
#include "battle/simulator/simulator_screens.h"
#include "battle/simulator/workbook.h"
#include "engine/core/types/describe.h"
#include "engine/core/types/json.h"
#include "engine/core/types/refusal.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_dropdown.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_text.h"
#include "net/net_system.h"

namespace dusk::battle::simulator {
namespace {

using Helper = SimulatorHelper;
using Extension = BattleRecordExtension;

// Turns a pointer into a table into a value that a script can hold: a null pointer becomes an
// empty optional, any other is copied. The copy matters because the pointer belongs to the
// configuration tables, and a script may keep the row for longer than one call.
std::optional<ConfigRow> Row(const ConfigRow* row) { return row ? std::optional<ConfigRow>(*row) : std::nullopt; }

// Each quoted name is the key that scripts use, apart from the C++ member it points to. Renaming a
// member needs an edit only on its right-hand side here, while changing the string breaks the
// scripts that use it. A new member has to be listed as well, or the registry knows nothing of it.
void RegisterRecords(TypeRegistry& types) {
  types.Record<ConfigItem>("BattleSimulator.ConfigItem")
      .Field("Configs", &ConfigItem::Configs)
      // Records reach the scripts as tables, so their operations take the record first.
      .Static("GetConfig",
              [](const ConfigItem& item, const std::map<std::string, std::string>& condition) {
                // The condition arrives as an ordered map, so a column can appear in it only once,
                // and the braces rebuild it from its iterator range as the container that
                // GetConfig takes. Row then turns "no match", a null pointer, into an empty
                // result.
                return Row(item.GetConfig({condition.begin(), condition.end()}));
              })
      .Static("GetConfigValue", [](const ConfigItem& item, const std::map<std::string, std::string>& condition,
                                   const std::string& param, const std::string& defaultStr) {
        // With no return type declared, the lambda deduces a plain value, so the script gets its
        // own string even if the call were to answer a reference into the item or to defaultStr.
        return item.GetConfigValue({condition.begin(), condition.end()}, param, defaultStr);
      });
  // Shares six field names with MonsterData (SkillLv, MaxUnitCount, UnitType, Level, Star, Tatoo),
  // so script code that reads only those works on either record. The identifiers differ:
  // HeroStarId and HeroId here, MonsterId there.
  types.Record<HeroData>("BattleSimulator.HeroData")
      .Field("HeroStarId", &HeroData::HeroStarId)
      .Field("HeroId", &HeroData::HeroId)
      .Field("SkillLv", &HeroData::SkillLv)
      .Field("MaxUnitCount", &HeroData::MaxUnitCount)
      .Field("UnitType", &HeroData::UnitType)
      .Field("Level", &HeroData::Level)
      .Field("Star", &HeroData::Star)
      .Field("Tatoo", &HeroData::Tatoo);
  types.Record<MonsterData>("BattleSimulator.MonsterData")
      .Field("MonsterId", &MonsterData::MonsterId)
      .Field("SkillLv", &MonsterData::SkillLv)
      .Field("MaxUnitCount", &MonsterData::MaxUnitCount)
      .Field("UnitType", &MonsterData::UnitType)
      .Field("Level", &MonsterData::Level)
      .Field("Star", &MonsterData::Star)
      .Field("Tatoo", &MonsterData::Tatoo);
  // HeroList holds HeroData records. Both troop records use the names ActiveFetter and HeroList,
  // so a script can walk either kind in the same way until it needs an entry's identifier.
  types.Record<HeroTroop>("BattleSimulator.HeroTroop")
      .Field("ActiveFetter", &HeroTroop::ActiveFetter)
      .Field("HeroList", &HeroTroop::HeroList);
  types.Record<MonsterTroop>("BattleSimulator.MonsterTroop")
      .Field("ActiveFetter", &MonsterTroop::ActiveFetter)
      .Field("HeroList", &MonsterTroop::HeroList);
  types.Record<DevelopInfo>("BattleSimulator.DevelopInfo")
      .Field("Lv", &DevelopInfo::Lv)
      .Field("Star", &DevelopInfo::Star)
      .Field("Tatoo", &DevelopInfo::Tatoo)
      .Field("SkillLv", &DevelopInfo::SkillLv)
      .Field("UnitLv", &DevelopInfo::UnitLv);
  types.Record<RandomDevelopCfg>("BattleSimulator.RandomDevelopCfg")
      .Field("DevelopInfos", &RandomDevelopCfg::DevelopInfos);
  // This is the table form that CreateRandomHeroTroop accepts in place of a plain count, and
  // BattleStatics carries one for each side. The field DevelopInfo has the same name as a
  // registered record, so a search for that name finds both.
  types.Record<RandomData>("BattleSimulator.RandomData")
      .Field("DevelopLv", &RandomData::DevelopLv)
      .Field("IsCommandUnit", &RandomData::IsCommandUnit)
      .Field("IsActiveFetter", &RandomData::IsActiveFetter)
      .Field("HeroCanRepeat", &RandomData::HeroCanRepeat)
      .Field("UnitCount", &RandomData::UnitCount)
      .Field("HeroLv", &RandomData::HeroLv)
      .Field("DevelopInfo", &RandomData::DevelopInfo);
  types.Record<BattleCfg>("BattleSimulator.BattleCfg").Field("Atk", &BattleCfg::Atk).Field("Def", &BattleCfg::Def);
  // Holds both sides in one record, as AtkHeroes and DefHeroes, with a separate fetter setting for
  // each, whereas HeroTroop describes a single side and carries its own ActiveFetter.
  types.Record<HeroTroopToServer>("BattleSimulator.HeroTroopToServer")
      .Field("DebugLogList", &HeroTroopToServer::DebugLogList)
      .Field("Logs", &HeroTroopToServer::Logs)
      .Field("Playback", &HeroTroopToServer::Playback)
      .Field("CloseFetterSkillAtk", &HeroTroopToServer::CloseFetterSkillAtk)
      .Field("CloseFetterSkillDef", &HeroTroopToServer::CloseFetterSkillDef)
      .Field("AtkHeroes", &HeroTroopToServer::AtkHeroes)
      .Field("DefHeroes", &HeroTroopToServer::DefHeroes);
}

// Registers the counting results and the functions over them. These records make round trips: a
// script passes BattleStatics in, gets the changed one back and passes it in again for the next
// battle. A member that is not listed as a field is unknown to the registry and so cannot be
// relied on to survive that trip.
void RegisterStatics(TypeRegistry& types) {
  // The pairs are written out by hand, so a new enumerator stays unknown to scripts until it is
  // added here. PanelBatchInit's SelectMode relies on this list to bound its argument.
  types.Enum<BatchModeEnum>("BattleSimulator.BatchModeEnum", {{"DiyVsDiy", BatchModeEnum::DiyVsDiy},
                                                              {"DiyVsRandom", BatchModeEnum::DiyVsRandom},
                                                              {"RandomVsRandom", BatchModeEnum::RandomVsRandom}});
  types.Record<HeroStatics>("BattleSimulator.HeroStatics")
      .Field("BattleIndex", &HeroStatics::BattleIndex)
      .Field("HeroID", &HeroStatics::HeroID)
      .Field("BattleHID", &HeroStatics::BattleHID)
      .Field("CastSkillList", &HeroStatics::CastSkillList)
      .Field("SkillHealList", &HeroStatics::SkillHealList)
      .Field("NormalSkillDmgList", &HeroStatics::NormalSkillDmgList)
      .Field("SkillDmgList", &HeroStatics::SkillDmgList)
      .Field("MaxUnitCount", &HeroStatics::MaxUnitCount)
      .Field("NormalSkillCastCount", &HeroStatics::NormalSkillCastCount)
      .Field("SkillCastCount", &HeroStatics::SkillCastCount)
      .Field("NormalDmgCount", &HeroStatics::NormalDmgCount)
      .Field("SkillDmgCount", &HeroStatics::SkillDmgCount)
      .Field("TotalDmg", &HeroStatics::TotalDmg)
      .Field("Hurt", &HeroStatics::Hurt)
      .Field("Heal", &HeroStatics::Heal)
      .Field("RemainHp", &HeroStatics::RemainHp)
      .Field("RemainUnit", &HeroStatics::RemainUnit);
  // Keys are taken letter for letter: Value1 has a capital and value2 has none, and scripts must
  // spell them the same way.
  types.Record<HeroCountItem>("BattleSimulator.HeroCountItem")
      .Field("HeroID", &HeroCountItem::HeroID)
      .Field("Value1", &HeroCountItem::Value1)
      .Field("value2", &HeroCountItem::value2);
  // Key works on the lambda's own copy of the item, so whatever it does to the item in building
  // the key, the script's record stays as it was.
  types.Record<TroopItem>("BattleSimulator.TroopItem")
      .Field("HeroIDList", &TroopItem::HeroIDList)
      .Static("Key", [](TroopItem item) { return item.Key(); });
  types.Record<UnitRemainCount>("BattleSimulator.UnitRemainCount")
      .Field("Troop", &UnitRemainCount::Troop)
      .Field("RemainUnit", &UnitRemainCount::RemainUnit);
  types.Record<TroopWinCount>("BattleSimulator.TroopWinCount")
      .Field("Troop", &TroopWinCount::Troop)
      .Field("BattleCount", &TroopWinCount::BattleCount)
      .Field("WinCount", &TroopWinCount::WinCount);
  // Members that end in _1 and _2 come in pairs, one for each side, and both halves have to be
  // registered for a script to compare them. The field BatchModeEnum holds a value of the
  // enumeration registered above under the same name.
  types.Record<BattleStatics>("BattleSimulator.BattleStatics")
      .Field("IsFetterAtk", &BattleStatics::IsFetterAtk)
      .Field("IsFetterDef", &BattleStatics::IsFetterDef)
      .Field("RandomDataAtk", &BattleStatics::RandomDataAtk)
      .Field("RandomDataDef", &BattleStatics::RandomDataDef)
      .Field("BatchModeEnum", &BattleStatics::BatchModeEnum)
      .Field("TotalBattleCount", &BattleStatics::TotalBattleCount)
      .Field("AtkWinCount", &BattleStatics::AtkWinCount)
      .Field("HeroWinCount_1", &BattleStatics::HeroWinCount_1)
      .Field("HeroWinCount_2", &BattleStatics::HeroWinCount_2)
      .Field("UnitRemainCounts_1", &BattleStatics::UnitRemainCounts_1)
      .Field("UnitRemainCounts_2", &BattleStatics::UnitRemainCounts_2)
      .Field("TroopWinCounts", &BattleStatics::TroopWinCounts)
      .Field("UnitCount_1", &BattleStatics::UnitCount_1)
      .Field("UnitCount_2", &BattleStatics::UnitCount_2)
      .Field("RemainHP_1", &BattleStatics::RemainHP_1)
      .Field("RemainHP_2", &BattleStatics::RemainHP_2)
      .Field("RemainUnit_1", &BattleStatics::RemainUnit_1)
      .Field("RemainUnit_2", &BattleStatics::RemainUnit_2)
      .Field("Damage_1", &BattleStatics::Damage_1)
      .Field("Damage_2", &BattleStatics::Damage_2)
      .Field("Heal_1", &BattleStatics::Heal_1)
      .Field("Heal_2", &BattleStatics::Heal_2)
      .Field("HeroStaticsList_1", &BattleStatics::HeroStaticsList_1)
      .Field("HeroStaticsList_2", &BattleStatics::HeroStaticsList_2);
  // Statistics are values: the counting answers the statistics that it changed.
  types.Statics("BattleSimulator.BattleRecordExtension")
      .Static("GetHeroStaticsList",
              [](BattleStatics statics, int camp) { return Extension::GetHeroStaticsList(statics, camp); })
      .Static("Add", [](HeroStatics hero, const HeroStatics& statics) { return Extension::Add(hero, statics); })
      .Static("IsEqual", [](TroopItem item1, TroopItem item2) { return Extension::IsEqual(item1, item2); })
      .Static("ToStr", [](TroopItem item) { return Extension::ToStr(item); });
}

void RegisterHelper(TypeRegistry& types) {
  // Url_BattleTest, ConfigFolder and DevelopFilePath can be set by scripts; the other properties
  // have a getter alone. Those getters are lambdas that return by value, so a script that edits
  // AllHeroList or UnitTypeDic edits its own copy. An Argument line describes the registration
  // just before it, so the two must be moved together.
  types.Statics("BattleSimulator.SimulatorHelper")
      .StaticProperty("Url_BattleTest", &Helper::Url_BattleTest, &Helper::SetUrl_BattleTest)
      .StaticProperty("AllHeroList", [] { return Helper::AllHeroList(); })
      .StaticProperty("RandomDevelopCfg", [] { return Helper::RandomDevelopCfg(); })
      .StaticProperty("UnitTypeList", [] { return Helper::UnitTypeList; })
      .StaticProperty("UnitTypeDic", [] { return Helper::UnitTypeDic; })
      .StaticProperty("ConfigFolder", &Helper::ConfigFolder, &Helper::SetConfigFolder)
      .StaticProperty("DevelopFilePath", &Helper::DevelopFilePath, &Helper::SetDevelopFilePath)
      .Static("Init", [] { Helper::Init(); })
      .Static("LoadConfig", &Helper::LoadConfig)
      .Static("GetConfig",
              [](const std::string& name) {
                // Kept as a pointer so that an unknown name, answered with null, can be told from
                // a table that exists but has no rows.
                const ConfigItem* item = Helper::GetConfig(name);
                // Copies the whole table with its Configs, which costs more the larger the table
                // is; a script that needs many rows does better to keep the result than to ask
                // again for each row.
                return item ? std::optional<ConfigItem>(*item) : std::nullopt;
              })
      .Static("GetConst", &Helper::GetConst)
      .Static("FixHeroType", &Helper::FixHeroType)
      .Static("GetHeroMainConfig", &Helper::GetHeroMainConfig)
      .Static("GetHeroStarConfig",
              [](int32_t type, int32_t star) { return Row(Helper::GetHeroStarConfig(type, star)); })
      .Static("GetHeroMaxStar", &Helper::GetHeroMaxStar)
      .Static("GetHeroStarFactor",
              [](const Value& type, const Value& star, const Value& third) -> int32_t {
                // Scripts see one function where C++ has two overloads. The first argument alone
                // decides: if it is text, all three are taken as text. The declared int32_t return
                // gives both branches the same result type.
                if (type.If<std::string>()) {
                  return Helper::GetHeroStarFactor(type.As<std::string>(), star.As<std::string>(),
                                                   third.As<std::string>());
                }
                // Reached by a call such as (3, 2, 1), whose first argument is no string. All
                // three are then read as 32-bit integers, so a caller must not mix numbers and
                // text.
                return Helper::GetHeroStarFactor(type.As<int32_t>(), star.As<int32_t>(), third.As<int32_t>());
              })
      .Static("GetHeroAttributeValue", &Helper::GetHeroAttributeValue)
      .Static("GetTatooBasicCapacity", &Helper::GetTatooBasicCapacity)
      .Static("GetHeroBasicCapacity", &Helper::GetHeroBasicCapacity)
      .Static("GetTroopCapacity", &Helper::GetTroopCapacity)
      .Static("GetAddUpStarStage", &Helper::GetAddUpStarStage)
      .Static("CreateMonsterTroop", &Helper::CreateMonsterTroop)
      .Static("CreateMultiMonsterTroop", &Helper::CreateMultiMonsterTroop)
      .Static("GetRandomHeroIDList", &Helper::GetRandomHeroIDList)
      // A troop's heroes; with repeats a list would grow with any count.
      .Argument(0, "count", Domain::Range(0, 5))
      .Static("CreateRandomHeroTroop",
              [](const Value& count_or_data) {
                // A table is read as RandomData and anything else as a count, so 3 takes the
                // second branch and a table with UnitCount and HeroLv the first. The table test
                // has to come first, because the last branch converts whatever is left to an int.
                if (count_or_data.If<Table>()) {
                  return Helper::CreateRandomHeroTroop(count_or_data.As<RandomData>());
                }
                return Helper::CreateRandomHeroTroop(count_or_data.As<int>());
              })
      .Static("PostBattleMsg",
              [](const std::string& url, const HeroTroop& atk, const HeroTroop& def,
                 Callback<void(const std::string&)> callBack, bool needDebugLog, bool needLogs, bool needPlayback) {
                // The callback is the lambda's own parameter and is not used again, so it is moved
                // rather than copied. The lambda returns nothing: the callback's string is the
                // only way shown here for an answer to reach the script.
                Helper::PostBattleMsg(url, atk, def, std::move(callBack), needDebugLog, needLogs, needPlayback);
              })
      .Static("StaticsSimpleBattle",
              [](const Value& first, BattleStatics statics, int32_t battleIndex) {
                // The answer as it came, or already parsed.
                const auto* text = first.If<std::string>();
                // Text is parsed here and anything else passes unchanged, so the lines below deal
                // with one form only. The name "answer" goes along so that a parsing complaint can
                // say which argument was at fault.
                const Value hs = text ? ParseGivenJson(*text, "answer") : first;
                // Parsing alone is not enough, since valid JSON need not be a table: the text "7"
                // parses to a number and is refused here, as is a plain 7. Nil and tables go
                // through.
                if (!hs.IsNil() && !hs.If<Table>()) {
                  // The wording follows the form the caller used, while the description is that of
                  // the parsed value: for the text "7" it describes a number, not a string.
                  RefuseArgument("answer", text ? "be the JSON text of a table" : "be a table or the JSON text of one",
                                 hs.Description());
                }
                // The helper writes its counts into statics, which is this lambda's own copy, so
                // the record that the script passed in does not change.
                Helper::StaticsSimpleBattle(hs.As<Table>(), statics, battleIndex);
                // Returning the copy is what makes the counting visible. To add up several battles
                // a script has to feed each result into the next call: the record returned for
                // battleIndex 0 is the one to pass with battleIndex 1.
                return statics;
              })
      .Argument(0, "answer", Domain())
      .Static(
          "StaticsSimpleBattle",
          [](const std::string& logsJson, const std::string& outputJson, BattleStatics statics, int32_t battleIndex) {
            // Second form under the same name, with four arguments instead of three: the logs and
            // the output come as separate JSON texts. They go to the helper unparsed, so the table
            // check of the first form does not apply here.
            Helper::StaticsSimpleBattle(logsJson, outputJson, statics, battleIndex);
            return statics;
          })
      .Argument(0, "logs", Domain())
      .Argument(1, "output", Domain())
      .Static("WriteBattleStaticsToExcel", [](BattleStatics statics, bool isSimple, int realBattleCount) {
        // The helper gets the lambda's copy of the statistics, so changes it makes to them while
        // writing are dropped; only its return value goes back.
        return Helper::WriteBattleStaticsToExcel(statics, isSimple, realBattleCount);
      });
}

// Reads a troop that may not be set yet. An empty reference gives a default HeroTroop instead of
// nil, so scripts can read its fields without a check, but they cannot tell "no troop" from a
// troop with default contents.
HeroTroop Copy(const TroopRef& shown) { return shown ? *shown : HeroTroop(); }

// Unlike the records, these entries work on the live component: the lambdas take it by reference.
// What they hand out or take in is still copied, so a script has to read a property again after a
// call to see its effect.
void RegisterScreens(TypeRegistry& types) {
  types.Class<ItemHero, Component>("BattleSimulator.ItemHero")
      .Field("IntputID", &ItemHero::IntputID)
      .Field("InputLv", &ItemHero::InputLv)
      .Field("InputSkillLv", &ItemHero::InputSkillLv)
      .Field("InputTatoo", &ItemHero::InputTatoo)
      .Field("InputUnit", &ItemHero::InputUnit)
      .Field("TextName", &ItemHero::TextName)
      .Field("TextStar", &ItemHero::TextStar)
      .Field("TextUnitNum", &ItemHero::TextUnitNum)
      .Field("TextUnitType", &ItemHero::TextUnitType)
      .Property("HeroData",
                [](const ItemHero& row) {
                  // The pointer is null while the row has no hero, so it is tested before it is
                  // copied.
                  const HeroData* hero = row.Data();
                  return hero ? std::optional<HeroData>(*hero) : std::nullopt;
                })
      .Method("InitHero", Overload<const std::string&>(&ItemHero::InitHero))
      // A script's record is the row's own from then on: read it back through `HeroData`.
      .Method("InitHero",
              [](ItemHero& row, const HeroData& hero) {
                // The row works on a place in a shared troop, not on a lone hero, so the record is
                // wrapped in a new troop of its own and shown at index 0. The troop's other
                // members keep their defaults. Edits in the row change this private troop and not
                // the script's table.
                row.InitHero(std::make_shared<HeroTroop>(HeroTroop{.HeroList = {hero}}), 0);
              })
      .Method("FreshUnit2", &ItemHero::FreshUnit2)
      .Method("GetTroopCapacity", &ItemHero::GetTroopCapacity)
      .Static("GetUnitTypeName", &ItemHero::GetUnitTypeName)
      .Method("Reset", &ItemHero::Reset);
  // Init copies the script's troop into a new shared one for the panel, and the HeroTroop property
  // copies it out again. A script that keeps its original table therefore does not see what is
  // changed on the panel and must read HeroTroop to get it.
  types.Class<PanelSelectHero, Component>("BattleSimulator.PanelSelectHero")
      .Field("_inputHeroNum", &PanelSelectHero::_inputHeroNum)
      .Field("_toggleFetter", &PanelSelectHero::_toggleFetter)
      .Field("_btnSave", &PanelSelectHero::_btnSave)
      .Field("Heros", &PanelSelectHero::Heros)
      .Property("HeroTroop", [](const PanelSelectHero& panel) { return Copy(panel.Troop()); })
      .Property("MonsterTroops", &PanelSelectHero::MonsterTroops)
      .Method("Init",
              [](PanelSelectHero& panel, const HeroTroop& shown) { panel.Init(std::make_shared<HeroTroop>(shown)); })
      .Method("InitHeros", &PanelSelectHero::InitHeros)
      .Method("RandomHeros", &PanelSelectHero::RandomHeros)
      .Method("FreshPower", &PanelSelectHero::FreshPower)
      .Method("Btn_Save", &PanelSelectHero::Btn_Save)
      .Method("Btn_SelectWave", &PanelSelectHero::Btn_SelectWave);
  types.Class<PanelRandom, Component>("BattleSimulator.PanelRandom")
      .Field("_inputDeveplopLv", &PanelRandom::_inputDeveplopLv)
      .Field("_inputHeroLv", &PanelRandom::_inputHeroLv)
      .Field("_inputUnit", &PanelRandom::_inputUnit)
      .Field("_toggleCommand", &PanelRandom::_toggleCommand)
      .Field("_toggleRepeat", &PanelRandom::_toggleRepeat)
      .Field("_toggleFetter", &PanelRandom::_toggleFetter)
      .Property("RandomData", [](const PanelRandom& panel) { return *panel.Data(); })
      .Method("Init", [](PanelRandom& panel, const RandomData& randomData) {
        // The panel expects shared ownership, so it gets a fresh shared copy; the script's table
        // is not tied to it, and changes are read back through the RandomData property.
        panel.Init(std::make_shared<RandomData>(randomData));
      });
  types.Class<PanelStartBattle, Component>("BattleSimulator.PanelStartBattle")
      .Field("_intputBattleCount", &PanelStartBattle::_intputBattleCount)
      .Field("_inputMaxThread", &PanelStartBattle::_inputMaxThread)
      .Field("_btnStartBattle", &PanelStartBattle::_btnStartBattle)
      .Method("Init", &PanelStartBattle::Init);
  types.Class<PanelBatchInit, Component>("BattleSimulator.PanelBatchInit")
      .Field("_panelSelectHero", &PanelBatchInit::_panelSelectHero)
      .Field("_panelRandom", &PanelBatchInit::_panelRandom)
      .Field("_panelStartBattle", &PanelBatchInit::_panelStartBattle)
      .Field("_btnQuit", &PanelBatchInit::_btnQuit)
      .Field("_btnTabList", &PanelBatchInit::_btnTabList)
      .Field("TextQuestFinish", &PanelBatchInit::TextQuestFinish)
      .Field("TextStaticsFinish", &PanelBatchInit::TextStaticsFinish)
      .Property("CurMode", &PanelBatchInit::Mode)
      .Property("CurTabIndex", &PanelBatchInit::CurTabIndex)
      .Property("BattleCount", &PanelBatchInit::BattleCount)
      .Property("BattleStatics",
                [](const PanelBatchInit& panel) {
                  // Null until the panel has statistics, which a script sees as nil. Otherwise it
                  // gets a snapshot that does not grow as further battles are counted, so progress
                  // is followed by reading the property again.
                  const BattleStatics* statics = panel.Statics();
                  return statics ? std::optional<BattleStatics>(*statics) : std::nullopt;
                })
      .Property("Report",
                [](const PanelBatchInit& panel) {
                  // Only a ServerBatchBattle has a report to give. The cast yields null both when
                  // there is no batch at all and when the batch is of another kind, so one test
                  // covers both.
                  const auto* batch = dynamic_cast<const ServerBatchBattle*>(panel.Batch());
                  // Report answers an optional itself, so nil has three possible causes: no batch,
                  // a batch of another kind, or a server batch whose report is empty. A script
                  // cannot tell them apart from this property alone.
                  return batch ? batch->Report() : std::nullopt;
                })
      .Method("SelectMode", &PanelBatchInit::SelectMode)
      .Argument(0, "modeEnum", Domain())  // Named; its enumeration bounds it.
      .Method("OnDiyFinished",
              [](PanelBatchInit& panel, const HeroTroop& heroTroop) {
                // Each call passes a new shared troop, so the panel may keep it without sharing it
                // with the script or with an earlier call.
                panel.OnDiyFinished(std::make_shared<HeroTroop>(heroTroop));
              })
      .Method("Btn_SelectTab", &PanelBatchInit::Btn_SelectTab)
      .Method("OnBattleStart", &PanelBatchInit::OnBattleStart);
  types.Class<PanelBatch, Component>("BattleSimulator.PanelBatch")
      .StaticProperty("Instance", &PanelBatch::Instance)
      .Field("_panel1", &PanelBatch::_panel1)
      .Field("_panel2", &PanelBatch::_panel2)
      .Field("_panelBatchInit", &PanelBatch::_panelBatchInit)
      .Method("BackToEntry", &PanelBatch::BackToEntry);
  // AtkTroop and DefTroop go through Copy, so they read as default troops while a side is not set.
  // Both are snapshots without a setter: assigning to their fields in a script does not change the
  // next battle.
  types.Class<PanelSimple, Component>("BattleSimulator.PanelSimple")
      .Field("Entry", &PanelSimple::Entry)
      .Field("Cfg", &PanelSimple::Cfg)
      .Field("FromCfg", &PanelSimple::FromCfg)
      .Field("InputCfg", &PanelSimple::InputCfg)
      .Field("StartBattle", &PanelSimple::StartBattle)
      .Field("InputBattle", &PanelSimple::InputBattle)
      .Field("PanelSelectHero", &PanelSimple::PanelSelectHero)
      .Field("TabBtnList", &PanelSimple::TabBtnList)
      .Property("CurTabIndex", &PanelSimple::CurTabIndex)
      .Property("AtkTroop", [](const PanelSimple& panel) { return Copy(panel.AtkTroop()); })
      .Property("DefTroop", [](const PanelSimple& panel) { return Copy(panel.DefTroop()); })
      .Property("Report", &PanelSimple::Report)
      .Method("Btn_TabBtnClick", &PanelSimple::Btn_TabBtnClick)
      .Method("Btn_LoadBattleFromCfg", &PanelSimple::Btn_LoadBattleFromCfg)
      .Method("Btn_RandomBattle", &PanelSimple::Btn_RandomBattle)
      .Method("Btn_StartBattle", &PanelSimple::Btn_StartBattle)
      .Method("Btn_StartBattleNet", &PanelSimple::Btn_StartBattleNet)
      .Method("Btn_BattleLog", &PanelSimple::Btn_BattleLog)
      .Method("ReplayBattle", &PanelSimple::ReplayBattle);
  // Build is a static function that takes the parent Transform by reference, so a script needs an
  // existing node to hang the screens on, but no SimulatorMain beforehand.
  types.Class<SimulatorMain, Component>("BattleSimulator.SimulatorMain")
      .StaticProperty("Instance", &SimulatorMain::Instance)
      .Field("_entry", &SimulatorMain::_entry)
      .Field("_panelSimple", &SimulatorMain::_panelSimple)
      .Field("_panelBatch", &SimulatorMain::_panelBatch)
      .Method("BackToEntry", &SimulatorMain::BackToEntry)
      .Static("Build", [](Transform& parent) { return BuildSimulatorScreens(parent); });
}

}  // namespace

// The single entry point for the script side. The first three sets belong to other modules and are
// given to the registry as functions, while the simulator's own are called directly. A new
// Register function in this namespace has no effect until it is called from here.
void RegisterSimulatorTypes(TypeRegistry& types) {
  types.Include(net::RegisterNetTypes);
  types.Include(RegisterLineBattleTypes);
  types.Include(explore::RegisterAnimationServiceTypes);
  RegisterRecords(types);
  RegisterStatics(types);
  RegisterHelper(types);
  // The five properties are registered with a getter alone, so scripts change the room only
  // through its methods.
  types.Class<BattleSimulatorRoom, Component>("BattleSimulator.BattleSimulatorRoom")
      .StaticProperty("Instance", &BattleSimulatorRoom::Instance)
      .Property("HeroViewList", &BattleSimulatorRoom::HeroViewList)
      .Property("StayPoints", &BattleSimulatorRoom::StayPoints)
      .Property("FetterViewDic", &BattleSimulatorRoom::FetterViewDic)
      .Property("BattleWaveCount", &BattleSimulatorRoom::BattleWaveCount)
      .Property("ArrivedCount", &BattleSimulatorRoom::ArrivedCount)
      .Method("AddMonsterHero", &BattleSimulatorRoom::AddMonsterHero)
      .Method("InitAtkStayPos", &BattleSimulatorRoom::InitAtkStayPos)
      .Method("StartBattle", &BattleSimulatorRoom::StartBattle)
      .Method("BattleOverCallBack", &BattleSimulatorRoom::BattleOverCallBack)
      .Argument(0, "result", Domain())  // Named; its enumeration bounds it.
      .Method("DisposeBattle", &BattleSimulatorRoom::DisposeBattle)
      .Static("SetHeroStayPosIndex", &BattleSimulatorRoom::SetHeroStayPosIndex);
  RegisterScreens(types);
  // Rows are as long as their last filled cell, not padded to a common width. A sheet whose only
  // text is in C7, under a row numbered 7, gives seven rows: the first six empty, the seventh with
  // three cells and the text in the third. Empty rows and cells after the last ones are simply
  // absent, so a reader must check lengths.
  types.Record<Sheet>("BattleSimulator.Sheet").Field("name", &Sheet::name).Field("rows", &Sheet::rows);
  // Answers nil when reading raises a WorkbookError: a file that is not there, a damaged or
  // non-XML part, a listed sheet whose part is missing, or contents past the limits, such as more
  // than 4194304 cells in all sheets together. The reason is dropped on the way, so C++ code that
  // wants to show it calls ReadSheets instead. Only reading is registered here, not WriteWorkbook.
  types.Statics("BattleSimulator.Workbook").Static("Read", &ReadWorkbook);
  types.Class<ServerHBTest, Component>("BattleSimulator.ServerHBTest")
      .Field("uri", &ServerHBTest::uri)
      .Method("StartTest", &ServerHBTest::StartTest)
      .Method("UpLoadContent", &ServerHBTest::UpLoadContent);
  // The one group registered outside the "BattleSimulator." prefix, so scripts reach it under
  // Util.Battle, although it is registered along with the simulator's types.
  types.Statics("Util.Battle")
      .Static("CheckBattle", &UtilBattle::CheckBattle)
      .Static("UpLoadContent", &UtilBattle::UpLoadContent)
      .Static("JumpToEditorScene", &UtilBattle::JumpToEditorScene)
      .Static("LoadObjectFromEditor", &UtilBattle::LoadObjectFromEditor);
}

}  // namespace dusk::battle::simulator
