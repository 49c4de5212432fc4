/*
 * Feeds battle answers to the simulator's counting and checks the counters, the refusals and the
 * workbook that come out. An answer has two halves: logs, whose first entry introduces the heroes
 * by slot and whose later ones add damage, healing and casts to them, and an output, which adds
 * what remained and who won. It may arrive as two JSON texts, as one table from a script or as
 * ready records. The counters add up in one BattleStatics over several answers, so the order of
 * calls within a test matters. An answer that is refused must leave them untouched.
 */
#include "app/base/file_utils.h"
#include "battle/simulator/battle_statics.h"
#include "engine/core/system/clock.h"
#include "engine/core/types/json.h"
#include "simulator_test.h"

namespace dusk::battle::simulator {
namespace {

using Extension = BattleRecordExtension;
using testing::ElementsAre;
using testing::Pair;

/// Attackers 3 in slot 10 and 7 in slot 11 against 7 in slot 20 and an empty slot 21; the attackers win.
constexpr std::string_view kLogs = R"([
  {"Attackers": [{"BattleHID": 10, "HID": 3, "MaxUnitCount": 100, "SkillIds": [10101, 10111]},
                 {"BattleHID": 11, "HID": 7, "MaxUnitCount": 50, "SkillIds": [10201]}],
   "Defends": [{"BattleHID": 20, "HID": 7, "MaxUnitCount": 80, "SkillIds": [10201, 20101]}], "BattleTime": 0},
  {"BattleHID": 20, "FromHP": 900, "ToHP": 700, "EffectHID": 10, "SkillId": 10101, "BattleTime": 1.5},
  {"BattleHID": 20, "FromHP": 700, "ToHP": 640, "EffectHID": 10, "SkillId": 10111},
  {"BattleHID": 11, "FromHP": 300, "ToHP": 340, "EffectHID": 11, "SkillId": 10201},
  {"BattleHID": 10, "FromHP": 500, "ToHP": 500, "EffectHID": 20, "SkillId": 10201},
  {"BattleHID": 150, "FromHP": 500, "ToHP": 100, "EffectHID": 20, "SkillId": 10201},
  {"BattleHID": 12, "FromHP": 500, "ToHP": 100, "EffectHID": 20, "SkillId": 10201},
  {"BattleHID": 10, "SkillType": 10101, "Level": 1, "Effects": [{"EffectType": 1, "Targets": [20]}]},
  {"BattleHID": 10, "SkillType": 10101, "Level": 1, "Effects": []},
  {"BattleHID": 20, "SkillType": 20777, "Level": 1, "Effects": []},
  {"BattleHID": 20, "SkillType": 30777, "Level": 1, "Effects": []},
  {"BattleHID": 13, "SkillType": 10101, "Level": 1, "Effects": []},
  {"BattleHID": 20, "EffectSkill": 1, "BuffHostID": 10, "EffectType": 4}
])";

// Slots from 10 are the attackers' and slots from 20 the defenders'. Two rows are there for their
// edge cases: slot 21 has type 0, an empty slot that still carries units and hit points, and slot
// 120 lies above 99, where some counters take it and others pass it over.
constexpr std::string_view kOutput = R"({"BattleId": "b1", "Error": "", "DebugLogList": [], "RecordId": "r1",
  "BattleReport": {"IsPassValidate": true, "IsAtkerWin": true, "RecordId": "r1", "StatisticList": [
    {"HeroBase": {"Index": 10, "Type": 3}, "Remain": 90, "CurHp": 500},
    {"HeroBase": {"Index": 11, "Type": 7}, "Remain": 40, "CurHp": 340},
    {"HeroBase": {"Index": 20, "Type": 7}, "Remain": 0, "CurHp": 0},
    {"HeroBase": {"Index": 21, "Type": 0}, "Remain": 5, "CurHp": 60},
    {"HeroBase": {"Index": 120, "Type": 9}, "Remain": 1000, "CurHp": 1000}]}})";

// googletest makes a new fixture for each test, so the counters start from nothing every time.
class Statics : public SimulatorTest {
 protected:
  BattleStatics statics_;
};

// Neither end of the number decides alone: 20101 ends like 10101 and is no normal attack, and
// 10111 and 10102 begin like it and are none either. The bare 1 is one, but 11 is not.
TEST_F(Statics, NormalAttacksAreTold) {
  for (const auto [skill, normal] : {std::pair{10101, true}, std::pair{10111, false}, std::pair{20101, false},
                                     std::pair{10102, false}, std::pair{1, true}, std::pair{11, false}}) {
    EXPECT_EQ(Extension::IsNormalAttack(skill), normal) << skill;
  }
}

TEST_F(Statics, OneAnswerIsCounted) {
  // The last argument labels the battle; it does not say how many answers are counted.
  SimulatorHelper::StaticsSimpleBattle(kLogs, kOutput, statics_, 1);
  // The two lines come from the hit on slot 12 and the cast from slot 13, slots that no hero was
  // introduced in. The hit on slot 150 is passed over without a word, being above 99.
  EXPECT_EQ(TakeErrors(),
            "统计伤害失败，未知hero 20 target 12\n"
            "统计技能释放失败，未知hero 13\n");

  // The hero info supplies this number: 100 + 50 units at most, whatever was left of them at the
  // end.
  EXPECT_EQ(statics_.UnitCount_1, 150);
  EXPECT_EQ(statics_.UnitCount_2, 80);
  // Damage is the fall in hit points, credited to the side of the hero who caused it: 900 - 700 =
  // 200 and 700 - 640 = 60.
  EXPECT_EQ(statics_.Damage_1, 260);
  // The one hit counted for the defenders goes from 500 to 500 and so adds 0. The falls of 400 at
  // slots 150 and 12 add nothing.
  EXPECT_EQ(statics_.Damage_2, 0);
  // A rise in hit points is healing: 340 - 300 = 40, here by a hero on himself.
  EXPECT_EQ(statics_.Heal_1, 40);
  ASSERT_EQ(statics_.HeroStaticsList_1.size(), 2u);
  const HeroStatics& striker = statics_.HeroStaticsList_1[0];
  EXPECT_EQ(striker.TotalDmg, 260);
  // This field sums hit points, not hits: 10101 is a normal attack and gives 200, and 10111 is a
  // skill and gives the other 60.
  EXPECT_EQ(striker.NormalDmgCount, 200);
  EXPECT_EQ(striker.SkillDmgCount, 60);
  EXPECT_THAT(striker.NormalSkillDmgList, ElementsAre(Pair(10101, 200)));
  EXPECT_THAT(striker.SkillDmgList, ElementsAre(Pair(10111, 60)));
  // Every skill listed in the hero info has an entry from the start, so 10111 stands at 0 although
  // it was never cast.
  EXPECT_THAT(striker.CastSkillList, ElementsAre(Pair(10101, 2), Pair(10111, 0)));
  EXPECT_EQ(striker.NormalSkillCastCount, 2);
  const HeroStatics& healer = statics_.HeroStaticsList_1[1];
  EXPECT_EQ(healer.Heal, 40);
  EXPECT_THAT(healer.SkillHealList, ElementsAre(Pair(10201, 40)));
  ASSERT_EQ(statics_.HeroStaticsList_2.size(), 1u);
  const HeroStatics& struck = statics_.HeroStaticsList_2[0];
  // What a hero suffers is counted apart from what he deals, with normal attacks and skills in one
  // sum.
  EXPECT_EQ(struck.Hurt, 260);
  EXPECT_EQ(struck.TotalDmg, 0);
  // A skill starting with "2" that the hero info did not list takes no entry, yet counts as a cast.
  EXPECT_THAT(struck.CastSkillList, ElementsAre(Pair(10201, 0), Pair(20101, 0), Pair(30777, 1)));
  EXPECT_EQ(struck.SkillCastCount, 2);

  EXPECT_EQ(statics_.TotalBattleCount, 1);
  EXPECT_EQ(statics_.AtkWinCount, 1);
  EXPECT_EQ(statics_.RemainHP_1, 840);
  EXPECT_EQ(statics_.RemainUnit_1, 130);
  // The empty slot still adds its HP and units; the slot above 99 does not.
  EXPECT_EQ(statics_.RemainHP_2, 60);
  EXPECT_EQ(statics_.RemainUnit_2, 5);
  // Each row adds to the hero of its slot and type alone.
  EXPECT_EQ(striker.RemainHp, 500);
  EXPECT_EQ(striker.RemainUnit, 90);
  EXPECT_EQ(healer.RemainHp, 340);
  EXPECT_EQ(struck.RemainHp, 0);
  EXPECT_EQ(struck.RemainUnit, 0);

  // Value1 holds the wins and value2 the battles fought, counted under the hero's type and not his
  // slot.
  EXPECT_EQ(statics_.HeroWinCount_1.at(3).Value1, 1);
  EXPECT_EQ(statics_.HeroWinCount_2.at(7).Value1, 0);
  EXPECT_EQ(statics_.HeroWinCount_2.at(7).value2, 1);
  // Type 0 marks an empty slot, which must not turn up as a hero who fought.
  EXPECT_FALSE(statics_.HeroWinCount_2.contains(0));
  ASSERT_EQ(statics_.UnitRemainCounts_1.size(), 1u);
  EXPECT_EQ(statics_.UnitRemainCounts_1[0].RemainUnit, 130);
  // This count treats the odd rows the other way round from RemainUnit_2: slot 120 adds its 1000
  // and the empty slot's 5 is left out, so 0 + 1000 = 1000.
  EXPECT_EQ(statics_.UnitRemainCounts_2[0].RemainUnit, 1000);
  ASSERT_EQ(statics_.TroopWinCounts.size(), 2u);
  // A troop's key is its hero types in rising order, run together, so types 3 and 7 give "37".
  EXPECT_EQ(statics_.TroopWinCounts.at("37").WinCount, 1);
  // Slots above 99 count for the defenders' wins, as every slot outside the attackers' does.
  EXPECT_EQ(statics_.TroopWinCounts.at("79").WinCount, 0);
  EXPECT_EQ(statics_.TroopWinCounts.at("79").BattleCount, 1);
}

TEST_F(Statics, ABatchMergesHeroesAndShareTroops) {
  SimulatorHelper::StaticsSimpleBattle(kLogs, kOutput, statics_, 1);
  SimulatorHelper::StaticsSimpleBattle(kLogs, kOutput, statics_, 2);
  // Each pass logs the same two unknown heroes; they are checked elsewhere and only cleared here.
  TakeErrors();
  // Found again by type and slot, and relabelled.
  ASSERT_EQ(statics_.HeroStaticsList_1.size(), 2u);
  EXPECT_EQ(statics_.HeroStaticsList_1[0].BattleIndex, 2);
  // The second answer adds to the same records: 100 + 100 units here, and 260 + 260 damage below.
  EXPECT_EQ(statics_.HeroStaticsList_1[0].MaxUnitCount, 200);
  EXPECT_EQ(statics_.HeroStaticsList_1[0].TotalDmg, 520);
  EXPECT_EQ(statics_.TotalBattleCount, 2);

  // The same composition on both sides is one entry with two battles.
  const ServerOutput mirror = ParseServerOutput(R"({"BattleReport": {"IsAtkerWin": false, "StatisticList": [
      {"HeroBase": {"Index": 10, "Type": 7}}, {"HeroBase": {"Index": 11, "Type": 3}},
      {"HeroBase": {"Index": 20, "Type": 3}}, {"HeroBase": {"Index": 21, "Type": 7}}]}})");
  // Both sides field types 3 and 7, so the key "37" gains two battles and, since one side wins,
  // one win. With the two battles won before, that makes 4 and 3.
  Extension::Statics(statics_, mirror);
  EXPECT_EQ(statics_.TroopWinCounts.at("37").BattleCount, 4);
  EXPECT_EQ(statics_.TroopWinCounts.at("37").WinCount, 3);

  // Heroes of one type in two slots are merged into the first.
  HeroStatics first{.HeroID = 7, .BattleHID = 20, .CastSkillList = {{1, 1}}, .Hurt = 5};
  HeroStatics second{.HeroID = 7, .BattleHID = 21, .CastSkillList = {{1, 2}, {2, 9}}, .Hurt = 6};
  // An unrelated hero stands between the two of type 7, so the merge can't rely on their being
  // neighbours.
  statics_.HeroStaticsList_2 = {first, HeroStatics{.HeroID = 8}, second};
  const auto merged = Extension::GetHeroStaticsList(statics_, 2);
  ASSERT_EQ(merged.size(), 2u);
  // Counters of the two records are added: 5 + 6 = 11.
  EXPECT_EQ(merged[0].Hurt, 11);
  // Only skills that the first record already lists are added to: skill 1 gives 1 + 2 = 3, and
  // skill 2, known to the second record alone, is dropped.
  EXPECT_THAT(merged[0].CastSkillList, ElementsAre(Pair(1, 3)));
  // The merged hero keeps the place of his first record, so type 8 still follows him.
  EXPECT_EQ(merged[1].HeroID, 8);

  TroopItem seven_three{{7, 3}}, three_seven{{3, 7}}, three{{3}};
  // The key and the text sort the types themselves; the item was given as 7, 3.
  EXPECT_EQ(seven_three.Key(), "37");
  EXPECT_EQ(Extension::ToStr(seven_three), "3,7,");
  EXPECT_TRUE(Extension::IsEqual(seven_three, three_seven));
  EXPECT_FALSE(Extension::IsEqual(seven_three, three));
}

// The counters wrap as the game's do, whatever numbers the server sends; a count written with a fraction is refused.
TEST_F(Statics, HugeNumbersWrapAndFractionsAreRefused) {
  // The fall is -2^63 - (2^63 - 1) = 1 - 2^64, which is 1 in 64 bits.
  const std::string_view logs = R"([
    {"Attackers": [{"BattleHID": 10, "HID": 3}], "Defends": [{"BattleHID": 20, "HID": 7}]},
    {"BattleHID": 20, "FromHP": -9223372036854775808, "ToHP": 9223372036854775807, "EffectHID": 10, "SkillId": 10101}])";
  // Twice 2^63 - 1 is 2^64 - 2, which is -2 as a signed number. Type 4 in slot 11 is missing from
  // the logs, yet its row still adds to the side's total.
  const std::string_view output = R"({"BattleReport": {"StatisticList": [
    {"HeroBase": {"Index": 10, "Type": 3}, "CurHp": 9223372036854775807},
    {"HeroBase": {"Index": 11, "Type": 4}, "CurHp": 9223372036854775807}]}})";
  SimulatorHelper::StaticsSimpleBattle(logs, output, statics_, 1);
  // Up from the lowest to the highest is a fall of 1, wrapped; the two rows' hit points wrap to -2.
  EXPECT_EQ(statics_.Damage_1, 1);
  EXPECT_EQ(statics_.HeroStaticsList_2.at(0).Hurt, 1);
  EXPECT_EQ(statics_.RemainHP_1, -2);
  // The highest value plus 2 goes one step to the lowest and one step beyond it.
  HeroStatics most{.TotalDmg = INT64_MAX};
  EXPECT_EQ(Extension::Add(most, HeroStatics{.TotalDmg = 2}).TotalDmg, INT64_MIN + 1);

  // The first row has a slot with a fraction. The second has a whole number, but one far beyond
  // what 64 bits hold.
  for (const char* row :
       {R"({"HeroBase": {"Index": 10.5, "Type": 3}})", R"({"HeroBase": {"Index": 10}, "Remain": 1e30})"}) {
    const std::string report = std::string(R"({"BattleReport": {"StatisticList": [)") + row + "]}}";
    EXPECT_THROW(SimulatorHelper::StaticsSimpleBattle("[]", report, statics_, 2), std::invalid_argument) << row;
  }
  // The same rule holds for the logs: the output is empty here, so the refusal can only come from
  // FromHP.
  EXPECT_THROW(
      SimulatorHelper::StaticsSimpleBattle(R"([{"BattleHID": 20, "FromHP": 1.5, "ToHP": 2}])", "{}", statics_, 2),
      std::invalid_argument);
}

// A whole number counts however it is written, as JSON's 3.0 or 1e3 or a script's 2^53; only one that no counter holds
// is refused, in words that say so.
TEST_F(Statics, AWholeNumberWrittenWithAPointOrAnExponentCounts) {
  const std::string_view logs =
      R"([{"Attackers": [{"BattleHID": 10.0, "HID": 3, "MaxUnitCount": 1e3}], "Defends": []}])";
  // 2^53 is where doubles stop holding every whole number exactly, so the value must come through
  // unchanged although it is stored as a floating number.
  const Value hp = 0x1p53;
  // Built directly from values, as a script would give it, so the slot 10.0 reaches the counting
  // as a double and not as text to be parsed.
  const Table output = Table::Map(
      {{"BattleReport",
        Table::Map({{"StatisticList",
                     Table::List({Table::Map({{"HeroBase", Table::Map({{"Index", 10.0}})}, {"CurHp", hp}})})}})}});
  // One table carries both halves of the answer, here with the logs already parsed.
  SimulatorHelper::StaticsSimpleBattle(Table::Map({{"Logs", ParseJson(logs)}, {"Output", output}}), statics_, 1);
  EXPECT_EQ(statics_.UnitCount_1, 1000);
  EXPECT_EQ(statics_.HeroStaticsList_1.at(0).BattleHID, 10);
  EXPECT_EQ(statics_.RemainHP_1, int64_t{1} << 53);

  // The first two are whole and refused for their size, so their message gives the range;
  // 9223372036854775808.0 is 2^63, one more than the highest counter. The third has a fraction and
  // is refused for that alone.
  for (const auto& [hp_written, refusal] :
       {std::pair{"1e30",
                  "output.BattleReport.StatisticList.1.CurHp must be a whole number from -9223372036854775807 "
                  "to 9223372036854775807, got 1E+30"},
        std::pair{"9223372036854775808.0",
                  "output.BattleReport.StatisticList.1.CurHp must be a whole number from "
                  "-9223372036854775807 to 9223372036854775807, got 9.22337203685478E+18"},
        std::pair{"0.5", "output.BattleReport.StatisticList.1.CurHp must be a whole number, got 0.5"}}) {
    // The number is put into the text as it is written, because its spelling is what is being
    // tested.
    const std::string report =
        std::string(R"({"BattleReport": {"StatisticList": [{"HeroBase": {"Index": 10}, "CurHp": )") + hp_written +
        "}]}}";
    try {
      // A call that returns instead of throwing reaches ADD_FAILURE, which marks the test as
      // failed and lets the remaining cases run.
      SimulatorHelper::StaticsSimpleBattle("[]", report, statics_, 2);
      ADD_FAILURE() << hp_written << " was taken";
    } catch (const std::invalid_argument& refused) {
      EXPECT_EQ(std::string_view(refused.what()), refusal);
    }
  }
}

// A refusal names its way through the answer, from the logs or the output down to the member.
TEST_F(Statics, ARefusalNamesItsWayThroughTheAnswer) {
  // Lists in a path count from 1, as in Lua: the second log entry is logs.2, and the second number
  // of the first attacker's skills is logs.1.Attackers.1.SkillIds.2.
  const struct {
    std::string_view logs, output, refusal;
  } cases[] = {
      {R"([{"x": 1}, {"BattleHID": 20, "FromHP": 1.5, "ToHP": 2}])", "{}",
       "logs.2.FromHP must be a whole number, got 1.5"},
      {R"([{"Attackers": [{"SkillIds": [1, 2.5]}], "Defends": []}])", "{}",
       "logs.1.Attackers.1.SkillIds.2 must be a whole number, got 2.5"},
      {R"([{"SkillType": 1, "Effects": [{}, {"Targets": [true]}]}])", "{}",
       "logs.1.Effects.2.Targets.1 must be a number, got"},
      {"[]", R"({"BattleReport": {"StatisticList": [{}, {"HeroBase": {"Index": 10.5}}]}})",
       "output.BattleReport.StatisticList.2.HeroBase.Index must be a whole number, got 10.5"},
      {"[]", R"({"DebugLogList": ["a", 3]})", "output.DebugLogList.2 must be a text, got"},
  };
  for (const auto& [logs, output, refusal] : cases) {
    try {
      SimulatorHelper::StaticsSimpleBattle(logs, output, statics_, 1);
      ADD_FAILURE() << logs << output << " was taken";
    } catch (const std::invalid_argument& refused) {
      // Just the beginning is compared, because some of the expected texts stop at "got", before
      // the description of the value.
      EXPECT_THAT(refused.what(), testing::StartsWith(refusal));
    }
  }
}

// Where the answer holds a list or a table of members, a value of another kind is refused under its name, and the
// answer counts nothing; absent, null, [] and {} hold nothing.
TEST_F(Statics, AValueOfAnotherKindWhereAListOrATableIsExpectedIsRefused) {
  // Each case puts one wrong kind at one level of the answer, with the other half empty, so the
  // message can name only that place. Messages are compared whole, including the words for what
  // was expected and what was found.
  const struct {
    std::string_view logs, output, refusal;
  } cases[] = {
      {"3", "{}", "logs must be a list of log entries, got the number 3"},
      {R"({"a": {}})", "{}", "logs must be a list of log entries, got a table of named members"},
      {"[3]", "{}", "logs.1 must be a log entry (a table of members), got the number 3"},
      {"[[1]]", "{}", "logs.1 must be a log entry (a table of members), got a list of 1"},
      {R"([{"Attackers": 3, "Defends": []}])", "{}", "logs.1.Attackers must be a list of heroes, got the number 3"},
      {R"([{"Attackers": [], "Defends": [true]}])", "{}",
       "logs.1.Defends.1 must be a hero (a table of members), got true"},
      {R"([{"Attackers": [{"SkillIds": {"a": 1}}], "Defends": []}])", "{}",
       "logs.1.Attackers.1.SkillIds must be a list of whole numbers, got a table of named members"},
      {R"([{"Attackers": [{"SkillLevels": "1"}], "Defends": []}])", "{}",
       "logs.1.Attackers.1.SkillLevels must be a list of whole numbers, got the text \"1\""},
      {R"([{"Attackers": [{"SLGAttrList": [1]}], "Defends": []}])", "{}",
       "logs.1.Attackers.1.SLGAttrList must be a table of whole numbers under their names, got a list of 1"},
      {R"([{"SkillType": 1, "Effects": "x"}])", "{}", "logs.1.Effects must be a list of effects, got the text \"x\""},
      {R"([{"SkillType": 1, "Effects": [{"Targets": 5}]}])", "{}",
       "logs.1.Effects.1.Targets must be a list of whole numbers, got the number 5"},
      {"[]", "3", "output must be a server's output (a table of members), got the number 3"},
      {"[]", "[{}]", "output must be a server's output (a table of members), got a list of 1"},
      {"[]", R"({"DebugLogList": "a"})", "output.DebugLogList must be a list of texts, got the text \"a\""},
      {"[]", R"({"BattleReport": [1]})",
       "output.BattleReport must be a battle report (a table of members), got a list of 1"},
      {"[]", R"({"BattleReport": {"StatisticList": {"a": {}}}})",
       "output.BattleReport.StatisticList must be a list of units' statistics, got a table of named members"},
      {"[]", R"({"BattleReport": {"StatisticList": [{"HeroBase": 10}]}})",
       "output.BattleReport.StatisticList.1.HeroBase must be a hero's base (a table of members), got the number 10"},
  };
  for (const auto& [logs, output, refusal] : cases) {
    try {
      SimulatorHelper::StaticsSimpleBattle(logs, output, statics_, 1);
      ADD_FAILURE() << logs << " " << output << " was taken";
    } catch (const std::invalid_argument& refused) {
      EXPECT_EQ(std::string_view(refused.what()), refusal);
    }
  }
  // A script's answer, its members given as they are.
  for (const auto& [answer, refusal] :
       {std::pair{Table::Map({{"Logs", 3}}), "answer.Logs must be a list of log entries, got the number 3"},
        std::pair{Table::Map({{"Output", 3}}),
                  "answer.Output must be a server's output (a table of members), got the number 3"},
        std::pair{Table::Map({{"Logs", "3"}}), "answer.Logs must be a list of log entries, got the number 3"},
        std::pair{Table::Map({{"Output", Table::List({Value(1)})}}),
                  "answer.Output must be a server's output (a table of members), got a list of 1"}}) {
    try {
      SimulatorHelper::StaticsSimpleBattle(answer, statics_, 1);
      ADD_FAILURE() << refusal << " was not refused";
    } catch (const std::invalid_argument& refused) {
      EXPECT_EQ(refused.what(), std::string_view(refusal));
    }
  }
  // All the refused answers above went into the same counters, so one check covers them all.
  EXPECT_EQ(statics_.TotalBattleCount, 0);

  // Every member that should hold a list or a table is empty or null here. The cast comes from
  // slot 100, which no hero was introduced in, and still must not be refused.
  const std::string_view empty_logs =
      R"([{"Attackers": {}, "Defends": null}, {"BattleHID": 100, "SkillType": 1, "Effects": {}},
    {"Attackers": [{"SkillIds": {}, "SLGAttrList": [], "SkillLevels": null}], "Defends": []}])";
  // An empty table does not tell whether it was meant as a list or as named members, so {} passes
  // for logs and [] for an output.
  for (const auto& [logs, output] : {std::pair<std::string_view, std::string_view>{"{}", "[]"},
                                     {"null", R"({"DebugLogList": {}, "BattleReport": []})"},
                                     {empty_logs, R"({"BattleReport": {"StatisticList": {}}})"}}) {
    EXPECT_NO_THROW(SimulatorHelper::StaticsSimpleBattle(logs, output, statics_, 1)) << logs << " " << output;
  }
  // Each of the three answers counts as a battle although it holds nothing.
  EXPECT_EQ(statics_.TotalBattleCount, 3);
}

TEST_F(Statics, AnAnswerThatCannotBeReadCountsNothing) {
  // The logs given with this output are good, so the refusal shows whether they were counted
  // before the output had been read.
  const std::string output = R"({"BattleReport": {"StatisticList": [{"HeroBase": {"Index": 10}, "Remain": 0.5}]}})";
  EXPECT_THROW(SimulatorHelper::StaticsSimpleBattle(kLogs, output, statics_, 1), std::invalid_argument);
  // Cuts the sample's closing bracket and appends a bad entry, so the fault comes after every good
  // one. Counting entry by entry while reading would leave the earlier damage behind.
  const std::string logs = std::string(kLogs.substr(0, kLogs.rfind(']'))) + R"(, {"FromHP": 1, "ToHP": 0.5}])";
  EXPECT_THROW(SimulatorHelper::StaticsSimpleBattle(logs, kOutput, statics_, 1), std::invalid_argument);
  EXPECT_EQ(statics_.UnitCount_1, 0);
  EXPECT_EQ(statics_.Damage_1, 0);
  EXPECT_TRUE(statics_.HeroStaticsList_1.empty());
  EXPECT_EQ(statics_.TotalBattleCount, 0);
  // The sample logs two unknown heroes whenever it is counted. An empty log shows that the
  // counting never began.
  EXPECT_EQ(TakeErrors(), "");
}

TEST_F(Statics, FilesAreNamedByMomentsThatNeverRunTogether) {
  // 2026-01-01 01:20:00 and 12:00:00 UTC, which ran together as 202601011200.
  std::vector<std::string> names;
  for (const double moment : {1'767'230'400.0, 1'767'268'800.0}) {
    // The clock covers one pass of the loop, so each name is made at its own moment.
    const VirtualClock clock(moment);
    names.push_back(SimulatorHelper::ReportFileName());
    // Seven fixed digits and seven free ones make fourteen: a four-digit year and two digits for
    // every other part. In UTC, 1:20:0 and 12:0:0 would both give 1200 without the leading zeros;
    // with them they give 012000 and 120000.
    EXPECT_THAT(names.back(), testing::MatchesRegex("2026010[0-9]{7}\\.xlsx"));
  }
  EXPECT_NE(names[0], names[1]);
}

TEST_F(Statics, MissingHeroInfoIsLogged) {
  // Without hero info there is nothing to introduce, so the call logs the battle's label and
  // returns; no battle is counted for it, as the total of 1 below shows.
  Extension::Statics(statics_, nullptr, 4);
  EXPECT_EQ(TakeErrors(), "统计失败,数据为空：battleIndex 4\n");
  // The record form counts damages only against heroes that an info introduced.
  SimulatorHelper::StaticsSimpleBattle(statics_, 4, nullptr, ServerOutput{}, {BattleDamage{.BattleHID = 20}}, {});
  // The missing info is not logged in this form, only the damage that finds no hero. Hero 0 is the
  // source that the record left at its default.
  EXPECT_EQ(TakeErrors(), "统计伤害失败，未知hero 0 target 20\n");
  // An output with nothing in it still counts as a battle.
  EXPECT_EQ(statics_.TotalBattleCount, 1);
}

TEST_F(Statics, TheReportIsReadBackCellByCell) {
  SimulatorHelper::StaticsSimpleBattle(kLogs, kOutput, statics_, 1);
  TakeErrors();
  // The mode and the random settings are filled in by hand, because counting an answer takes
  // neither from it, and the last sheet is checked against them.
  statics_.BatchModeEnum = BatchModeEnum::DiyVsRandom;
  statics_.RandomDataDef = {
      .DevelopLv = 5, .IsCommandUnit = true, .UnitCount = 250, .HeroLv = 33, .DevelopInfo = {5, 5, 20, 20, 4}};
  // Named by the engine's clock: 2027-06-15 12:00:07 UTC, the day and the second being the same in every time zone.
  const VirtualClock clock(1'813'060'807);
  const auto path = SimulatorHelper::WriteBattleStaticsToExcel(statics_, false, 1);
  ASSERT_TRUE(path);
  EXPECT_THAT(*path, testing::MatchesRegex(".*/BattleSimulator/20270615[0-9]{4}07\\.xlsx"));
  const auto sheets = ReadWorkbook(*path);
  ASSERT_TRUE(sheets);
  std::vector<std::string> names;
  for (const Sheet& sheet : *sheets) names.push_back(sheet.name);
  // The checks below pick sheets by their position, so the order matters as well as the names.
  EXPECT_THAT(names, ElementsAre("Summary", "Attackers", "Defenders", "HeroWins", "TroopWins", "RandomDef"));
  using Rows = std::vector<std::vector<std::string>>;
  // Rows are compared with their exact lengths: the two rows about the whole run have one value,
  // the others one for each side.
  EXPECT_EQ((*sheets)[0].rows, (Rows{{"Item", "Attackers", "Defenders"},
                                     {"Battles", "1"},
                                     {"Answered", "1"},
                                     {"Wins", "1", "0"},
                                     {"Fetter", "false", "false"},
                                     {"Units", "150", "80"},
                                     {"RemainHP", "840", "60"},
                                     {"RemainUnit", "130", "5"},
                                     {"Damage", "260", "0"},
                                     {"Heal", "40", "0"}}));
  // A list of skills fills one cell as "id:value" pairs with a blank between them. The healer's
  // 10201 is a normal attack, so it stands at 0 among the normal ones and his cell for skill
  // damage is empty.
  EXPECT_EQ(
      (*sheets)[1].rows,
      (Rows{{"HeroID", "BattleHID", "MaxUnitCount", "NormalSkillCastCount", "SkillCastCount", "NormalDmgCount",
             "SkillDmgCount", "TotalDmg", "Hurt", "Heal", "RemainHp", "RemainUnit", "CastSkillList",
             "NormalSkillDmgList", "SkillDmgList", "SkillHealList"},
            {"3", "10", "100", "2", "0", "200", "60", "260", "0", "0", "500", "90", "10101:2 10111:0", "10101:200",
             "10111:60"},
            {"7", "11", "50", "0", "0", "0", "0", "0", "0", "40", "340", "40", "10201:0", "10201:0", "", "10201:40"}}));
  // Type 9 from slot 120 is listed for the defenders, while type 0 from the empty slot has no row.
  EXPECT_EQ((*sheets)[3].rows, (Rows{{"Side", "HeroID", "Wins", "Battles"},
                                     {"1", "3", "1", "1"},
                                     {"1", "7", "1", "1"},
                                     {"2", "7", "0", "1"},
                                     {"2", "9", "0", "1"}}));
  EXPECT_EQ((*sheets)[4].rows, (Rows{{"Troop", "Wins", "Battles"}, {"3,7,", "1", "1"}, {"7,9,", "0", "1"}}));
  // Row 0 is the header. The two flags that were not set are written as false, and the five
  // numbers of DevelopInfo fill the last five columns in their order.
  EXPECT_EQ((*sheets)[5].rows[1],
            (std::vector<std::string>{"5", "true", "false", "false", "250", "33", "5", "5", "20", "20", "4"}));
}

TEST_F(Statics, ScriptsCountAnAnswerAndWriteItsReport) {
  // Lua's long brackets take the JSON with its quotes as it stands, and the equals signs keep a
  // "]]" inside it from ending the text. Both are globals, so the next script can read them.
  Lua(std::string("logs, output = [==[") + std::string(kLogs) + "]==], [==[" + std::string(kOutput) + "]==]");
  // The script hands over both halves as texts and an empty table for the counters, then uses the
  // counters that the call returns. The asserts run in Lua, so a wrong count fails there, before
  // any report is written.
  const Value written = Lua(R"(
    local Helper = Native.BattleSimulator.SimulatorHelper
    local statics = Helper.StaticsSimpleBattle({Logs = logs, Output = output}, {}, 1)
    assert(statics.TotalBattleCount == 1 and statics.Damage_1 == 260, "counted")
    return Helper.WriteBattleStaticsToExcel(statics, true, 1))");
  TakeErrors();
  // The script's result is the path of the workbook it wrote.
  const auto sheets = ReadWorkbook(written.As<std::string>());
  ASSERT_TRUE(sheets);
  // This call passes true as its second argument and gets three sheets, where the call with false
  // in the test above gets six.
  EXPECT_EQ(sheets->size(), 3u);
  // Row 8 of the summary, counted from 0, is "Damage", and column 1 is the attackers' side.
  EXPECT_EQ((*sheets)[0].Cell(8, 1), "260");
}

}  // namespace
}  // namespace dusk::battle::simulator
