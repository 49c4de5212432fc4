/*
 * Checks how BattleRecord turns JSON text into a record and what it refuses: absent members keep
 * their defaults, while a wrong type, a number out of range or an overlong list raises
 * InvalidRecord with the path of the entry at fault. Further tests cover gzip input, broken UTF-8
 * and the side that a hero id tells. MemoryPeak measures a parse to show that a list is refused
 * before it is built; it rests on process-wide counters fed by allocator hooks under
 * AddressSanitizer, and on the resident peak of the process elsewhere.
 */
#include "battle/core/battle_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

#include "battle/core/battle_service.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"

namespace dusk::battle {
namespace {

#if __has_feature(address_sanitizer)
std::atomic<size_t> bytes_in_use{0};
std::atomic<size_t> most_bytes_in_use{0};

void OnAllocate(const volatile void* /*block*/, size_t size) {
  // fetch_add returns the count from before the addition, so the size is added once more: with 100
  // bytes in use and a block of 20, now is 120.
  const size_t now = bytes_in_use.fetch_add(size) + size;
  size_t most = most_bytes_in_use.load();
  // A failed exchange loads the newer peak into most, so the loop ends once another thread has
  // recorded a higher one, and a lower count never replaces it.
  while (now > most && !most_bytes_in_use.compare_exchange_weak(most, now)) {
  }
}
void OnFree(const volatile void* block) {
  // The free hook is handed the block without its size, so the allocator is asked, which still
  // knows it because the hook runs before the block is released.
  bytes_in_use.fetch_sub(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}
#endif

/// How far the memory in use rose above where it stood when this was made.
class MemoryPeak {
 public:
  MemoryPeak() {
#if __has_feature(address_sanitizer)
    // The static installs the hooks once in the process. Installed again for each MemoryPeak they
    // would add up, and one allocation would be counted several times.
    static const bool installed = [] {
      // Counting starts from what is allocated already. From zero, freeing an older block would
      // wrap the unsigned counter to a huge number.
      bytes_in_use = __sanitizer_get_current_allocated_bytes();
      return __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
    }();
    EXPECT_TRUE(installed);
    start_ = bytes_in_use.load();
    // Without this the peak of an earlier parse would pass for growth. As the peak is shared, a
    // second MemoryPeak made while the first is still to be read resets the first one's result
    // too.
    most_bytes_in_use = start_;
#else
    start_ = MostResident();
#endif
  }
  size_t GrowthBytes() const {
#if __has_feature(address_sanitizer)
    return most_bytes_in_use.load() - start_;
#else
    return MostResident() - start_;  // a new peak of the process, the best that can be seen without the hooks
#endif
  }

 private:
  // This peak never falls, so the difference in GrowthBytes cannot drop below zero; it stays 0 for
  // a parse that needs less than some earlier moment did.
  static size_t MostResident() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in units of 1024 bytes, so 2048 stands for 2 MiB.
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
  }
  size_t start_ = 0;
};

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
  // 5000000000 does not fit in 32 bits, so hit points must stay 64 bits wide from the text to the
  // field.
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
  // This is 2^53 + 1, the first whole number that a double cannot hold. Read by way of a double it
  // would come out as 9007199254740992.
  EXPECT_EQ(record.attacker_rid, std::vector<int64_t>{9007199254740993});
  EXPECT_EQ(record.record_type, 2);
  EXPECT_TRUE(record.text_list.empty() && record.run_list.empty() && record.frozen_list.empty());

  // What it writes it reads again.
  const BattleRecord again = BattleRecord::Parse(record.ToString());
  // Comparing the two texts covers each member that ToString writes, without naming them one by
  // one.
  EXPECT_EQ(again.ToString(), record.ToString());
  EXPECT_EQ(again.hero_list[0].hp, 5000000000);
  EXPECT_NE(record.ToString().find('\n'), std::string::npos);
}

TEST_F(Records, RefuseWhatIsNotARecord) {
  // Besides texts that are no JSON object, these hold members of the wrong type and positions that
  // are too short. A run with no Pos3 at all is refused as well, so the default for absent members
  // does not extend to where a hero runs.
  for (const char* text : {"", "[]", "[{}]", "42", R"("text")", "{", R"({"HeroList": 3})", R"({"RecordType": "ruins"})",
                           R"({"HeroList": [{"HeroId": 1, "Pos3": [4]}]})", R"({"RunList": [{"HID": 1, "Time": 0}]})",
                           R"({"MoveList": [{"HID": 1, "Pos3": [], "Time": 0}]})",
                           R"({"SkillList": [{"EffectTargetList": [{"Targets": ["a"]}]}]})"}) {
    EXPECT_THROW(BattleRecord::Parse(text), InvalidRecord) << text;
  }
  // Blanks around the object are fine, and an object without members is a record with nothing in
  // it.
  EXPECT_NO_THROW(BattleRecord::Parse(" {} "));
}

TEST_F(Records, RefuseMoreThanABattleHoldsAndNameWhereInOneForm) {
  const auto many = [](const char* list, int count, const std::string& entry) {
    std::string entries;
    for (int i = 0; i < count; ++i) entries += (i ? "," : "") + entry;
    // The doubled braces come out as single ones, so many("x", 2, "0") gives {"x": [0,0]}.
    return Format(R"({{"{0}": [{1}]}})", list, entries);
  };
  const std::string hero = R"({"HeroId": 101, "Pos3": [0, 0]})";
  const std::string target = R"({"Index": 1, "Targets": [201]})";
  std::string ids = "1";
  // One id to begin with and 64 more make 65, one past what a list of targets may hold.
  for (int i = 1; i < 65; ++i) ids += ",1";
  EXPECT_NO_THROW(BattleRecord::Parse(many("HeroList", 10, hero)));
  // Both ends of the range from -64 to 64 are allowed, and the third number of a position has no
  // bound, so 1e30 passes there.
  EXPECT_NO_THROW(BattleRecord::Parse(R"({"HeroList": [{"Pos3": [-64, 64, 1e30]}], "RunList": [{"Pos3": [64, 0]}]})"));
  EXPECT_NO_THROW(BattleRecord::Parse(many("TextList", 10'000, R"({"Time": 3600})")));
  // Entries are numbered from 1 in the messages, so StunList.2 is the second one. The substr(7)
  // cuts the opening {"x": [ off a generated list, leaving its entries and the closing ]} to end a
  // list begun by hand. The Ignored list holds 65 + 10'000 entries, yet the message says 10001,
  // because the first entry past the limit is refused without counting the rest.
  for (const auto& [text, message] : std::initializer_list<std::pair<std::string, const char*>>{
           {many("HeroList", 11, hero), "record.HeroList must hold at most 10 entries in a battle, got 11"},
           {many("TextList", 10'001, "{}"), "record.TextList must hold at most 10000 entries in a battle, got 10001"},
           {R"({"StunList": [{}, {"Time": 1e30}]})", "record.StunList.2.Time must lie from 0 to 3600, got 1E+30"},
           {R"({"BuffList": [{"Duration": -1}]})", "record.BuffList.1.Duration must lie from 0 to 3600, got -1"},
           {R"({"BunkerList": [{"Targets": [)" + ids + "]}]}",
            "record.BunkerList.1.Targets must hold at most 64 entries in a battle, got 65"},
           {R"({"SkillList": [{"EffectTargetList": [{}, {"Delay": 4000}]}]})",
            "record.SkillList.1.EffectTargetList.2.Delay must lie from 0 to 3600, got 4000"},
           {R"({"SkillList": [{"EffectTargetList": [{"Targets": [)" + ids + "]}]}]}",
            "record.SkillList.1.EffectTargetList.1.Targets must hold at most 64 entries in a battle, got 65"},
           {many("SkillList", 1, R"({"EffectTargetList": [)" + many("x", 33, target).substr(7)),
            "record.SkillList.1.EffectTargetList must hold at most 32 entries in a battle, got 33"},
           {R"({"HeroList": [{"HP": "lots"}]})", "record.HeroList.1.HP must be an integer"},
           {R"({"HeroList": [{"Pos3": [0, 0]}, {"Pos3": []}]})",
            "record.HeroList.2.Pos3 must hold x and z, got 0 numbers"},
           // A walk to such a point never ends, and the replay never starts.
           {R"({"HeroList": [{"Pos3": [1e6, 1e6]}]})",
            "record.HeroList.1.Pos3 must hold x and z from -64 to 64, got 1000000 for x"},
           {R"({"RunList": [{"Pos3": [0, -64.01]}]})",
            "record.RunList.1.Pos3 must hold x and z from -64 to 64, got -64.01 for z"},
           {R"({"MoveList": [{}, {"Pos3": [1e30, 0]}]})",
            "record.MoveList.2.Pos3 must hold x and z from -64 to 64, got 1E+30 for x"},
           {R"({"TextList": [{}, {"ActionType": 9}]})", "record.TextList.2.ActionType must lie from 0 to 8, got 9"},
           {R"({"TextList": [{"ActionType": -1}]})", "record.TextList.1.ActionType must lie from 0 to 8, got -1"},
           {R"({"HPList": [{"Time": -0.5}]})", "record.HPList.1.Time must lie from 0 to 3600, got -0.5"},
           {"[1]", "record must be a JSON object, got a text that is not a JSON object"},
           {"{", "record must be JSON, got a text where "},
           {R"({"RecordType": "ruins"})", "record.RecordType must be an integer, got the text \"ruins\""},
           {R"({"TextList": [{"Text": ")" + std::string(65, '9') + R"("}]})",
            "record.TextList.1.Text must hold at most 64 bytes, got 65"},
           {many("SkillList", 2, R"({"EffectTargetList": [)" + many("x", 33, target).substr(7)),
            "record.SkillList.1.EffectTargetList must hold at most 32 entries in a battle, got 33"},
           {R"({"Ignored": [)" + ids + "," + many("x", 10'000, "0").substr(7) + "}",
            "record.Ignored must hold at most 10000 entries in a battle, got 10001"},
       }) {
    try {
      BattleRecord::Parse(text);
      // Reached just when Parse has returned, so a text that is accepted fails here. The cut to 80
      // bytes keeps texts of thousands of entries out of the output.
      ADD_FAILURE() << text.substr(0, 80);
    } catch (const InvalidRecord& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(message)) << text.substr(0, 80);
    }
  }
}

TEST_F(Records, CountTheirListsBeforeBuildingThem) {
  // Eight megabytes of entries, which read whole would take some forty times that before they were counted.
  std::string entries;
  // An entry takes three bytes with its comma, so 8 MiB hold about 2.8 million of them against the
  // 10'000 allowed.
  for (size_t i = 0; entries.size() < (size_t{8} << 20); ++i) entries += i ? ",{}" : "{}";
  // Lists that a battle may hold, of members that the reader ignores, may still hold too much between them.
  std::string zeros = "0";
  // Each inner list has 250 zeros and the outer one exactly 10'000 entries, so no single list is
  // too long, but together they hold 2.5 million values.
  for (int i = 1; i < 250; ++i) zeros += ",0";
  std::string wide;
  for (int i = 0; i < 10'000; ++i) wide += (i ? R"(,{"Ignored": [)" : R"({"Ignored": [)") + zeros + "]}";
  for (const std::string& text :
       {R"({"TextList": [)" + entries + "]}", R"({"Ignored": [)" + entries + "]}", R"({"TextList": [)" + wide + "]}"}) {
    // It must be made before the parse and anew for each text, since growth is measured from this
    // moment.
    const MemoryPeak peak;
    EXPECT_THROW(BattleRecord::Parse(text), InvalidRecord);
    // The bound of 32 MiB is four times the 8 MiB of entries, far below what building them all
    // would take.
    EXPECT_LT(peak.GrowthBytes(), size_t{32} << 20) << text.substr(0, 12);
  }
}

TEST_F(Records, ReplaceIllFormedUtf8AndReadTheRest) {
  const BattleRecord record = BattleRecord::Parse("{\"TextList\": [{\"Text\": \"a\xff\xe4\xb8\", \"Time\": 1}]}");
  ASSERT_EQ(record.text_list.size(), 1);
  // Three bad bytes give two replacement characters: ff can begin nothing, while e4 b8 is one
  // three-byte character cut short and is replaced as a whole.
  EXPECT_EQ(record.text_list[0].text, "a\uFFFD\uFFFD");
  EXPECT_EQ(BattleRecord::Parse("{\"TextList\": [{\"Text\": \"\xe4\xb8\xad\"}]}").text_list[0].text, "\u4e2d");
}

TEST_F(Records, InflateAGzipStreamWithinItsBound) {
  const std::string text = R"({"RecordType": 1})";
  EXPECT_EQ(BattleRecord::Decompress(Deflate(Compression::Gzip, text)), text);
  // Refused are no bytes at all, plain text, a zlib stream, and a gzip stream cut after 12 bytes,
  // just past its ten-byte header, so a good beginning is not enough.
  for (const std::string& bytes :
       {std::string(), text, Deflate(Compression::Zlib, text), Deflate(Compression::Gzip, text).substr(0, 12)}) {
    EXPECT_THROW(BattleRecord::Decompress(bytes), InvalidRecord);
  }
  // A run of equal bytes shrinks to very little, so it is the inflated size, one byte over the
  // limit, that must be caught.
  const std::string huge = Deflate(Compression::Gzip, std::string(BattleRecord::kMostRecordBytes + 1, ' '));
  EXPECT_THROW(BattleRecord::Decompress(huge), InvalidRecord);
  EXPECT_EQ(BattleRecord::Decompress(Deflate(Compression::Gzip, std::string(1000, ' '))).size(), 1000);
}

TEST(BattleHeroIds, TellTheSideByTheLeadingDigit) {
  // Just the first digit counts: 1002 attacks although it ends in 2, and 21 does not although it
  // ends in 1. Zero and negative ids have no leading 1 and so fall to the other side.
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
