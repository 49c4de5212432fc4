#include "battle/core/battle_record.h"

#include <gtest/gtest.h>

#include "battle/core/battle_service.h"
#include "engine/core/system/codec.h"
#include "engine/core/types/type_info.h"

namespace dusk::battle {
namespace {

class Records : public testing::Test {
 protected:
  Records() { Types().Include(RegisterBattleCoreTypes); }
};

TEST_F(Records, ReadEveryListAndKeepDefaultsForAbsentMembers) {
  const BattleRecord record = BattleRecord::Parse(R"({
    "HeroList": [{"HeroId": 101, "Type": 7, "Star": 2, "HP": 5000000000, "UnitType": 3, "Pos3": [1.5, -2, 9],
                  "Level": 4, "Unknown": true}],
    "SkillList": [{"HID": 101, "SkillType": 11, "IsCat": true, "Time": 0.5,
                   "EffectTargetList": [{"Index": 1, "Targets": [201, 202], "Delay": 0.2}]}],
    "HPList": [{"HID": 201, "CurrValue": 40, "Time": 1, "MaxValue": 90}],
    "FearList": [{"HID": 201, "CurValue": 3, "Time": 1}],
    "AnimatorList": [{"HID": 101, "Time": 2, "AniArg": "IsToStun", "AniType": 2}],
    "EndSkillList": [{"HID": 101, "SkillType": 11, "BuffType": 12, "Time": 3}],
    "BunkerList": [{"HID": 0, "Time": 1, "Targets": [101]}],
    "AttackerRID": [9007199254740993], "DefenderRID": [], "RecordType": 2})");
  ASSERT_EQ(record.hero_list.size(), 1);
  const HeroInfo& hero = record.hero_list[0];
  EXPECT_EQ(hero.hero_id, 101);
  EXPECT_EQ(hero.hp, 5000000000);
  EXPECT_EQ(hero.star, 2);
  EXPECT_EQ(hero.pos3, (RecordPos{1.5f, -2, 9}));
  EXPECT_EQ(hero.atk, 0);
  ASSERT_EQ(record.skill_list.size(), 1);
  EXPECT_TRUE(record.skill_list[0].is_cat);
  EXPECT_EQ(record.skill_list[0].effect_target_list[0].targets, (std::vector<int>{201, 202}));
  EXPECT_FLOAT_EQ(record.skill_list[0].effect_target_list[0].delay, 0.2f);
  EXPECT_EQ(record.hp_list[0].max_value, 90);
  EXPECT_EQ(record.fear_list[0].cur_value, 3);
  EXPECT_EQ(record.animator_list[0].ani_arg, "IsToStun");
  EXPECT_EQ(record.end_skill_list[0].buff_type, 12);
  EXPECT_EQ(record.bunker_list[0].targets, std::vector<int>{101});
  EXPECT_EQ(record.attacker_rid, std::vector<int64_t>{9007199254740993});
  EXPECT_EQ(record.record_type, 2);
  EXPECT_TRUE(record.text_list.empty() && record.run_list.empty() && record.frozen_list.empty());

  // What it writes it reads again.
  const BattleRecord again = BattleRecord::Parse(record.ToString());
  EXPECT_EQ(again.ToString(), record.ToString());
  EXPECT_EQ(again.hero_list[0].hp, 5000000000);
  EXPECT_NE(record.ToString().find('\n'), std::string::npos);
}

TEST_F(Records, RefuseWhatIsNotARecord) {
  for (const char* text : {"", "[]", "[{}]", "42", R"("text")", "{", R"({"HeroList": 3})", R"({"RecordType": "ruins"})",
                           R"({"HeroList": [{"HeroId": 1, "Pos3": [4]}]})", R"({"RunList": [{"HID": 1, "Time": 0}]})",
                           R"({"MoveList": [{"HID": 1, "Pos3": [], "Time": 0}]})",
                           R"({"SkillList": [{"EffectTargetList": [{"Targets": ["a"]}]}]})"}) {
    EXPECT_THROW(BattleRecord::Parse(text), InvalidRecord) << text;
  }
  EXPECT_NO_THROW(BattleRecord::Parse(" {} "));
}

TEST_F(Records, InflateAGzipStreamWithinItsBound) {
  const std::string text = R"({"RecordType": 1})";
  EXPECT_EQ(BattleRecord::Decompress(Deflate(Compression::Gzip, text)), text);
  for (const std::string& bytes :
       {std::string(), text, Deflate(Compression::Zlib, text), Deflate(Compression::Gzip, text).substr(0, 12)}) {
    EXPECT_THROW(BattleRecord::Decompress(bytes), InvalidRecord);
  }
  const std::string huge = Deflate(Compression::Gzip, std::string(BattleRecord::kMostRecordBytes + 1, ' '));
  EXPECT_THROW(BattleRecord::Decompress(huge), InvalidRecord);
  EXPECT_EQ(BattleRecord::Decompress(Deflate(Compression::Gzip, std::string(1000, ' '))).size(), 1000);
}

TEST(BattleHeroIds, TellTheSideByTheLeadingDigit) {
  for (const auto [id, is_attacker] : std::initializer_list<std::pair<int, bool>>{{1, true},
                                                                                  {12, true},
                                                                                  {123, true},
                                                                                  {1001, true},
                                                                                  {5, false},
                                                                                  {21, false},
                                                                                  {205, false},
                                                                                  {1002, true},
                                                                                  {0, false},
                                                                                  {-1, false}}) {
    EXPECT_EQ(IsAttackerHID(id), is_attacker) << id;
  }
}

}  // namespace
}  // namespace dusk::battle
