// The damage rule, target finding, schedules and triggers.

#include "battle/core/skill/skill_timing.h"
#include "battle_test.h"
#include "engine/core/maths/random.h"

namespace dusk::battle {
namespace {

using testing::HasSubstr;

// Fixture for tests that run battles in Lua scripts through Play and that may pin the random
// numbers with FixRolls.
class Skills : public BattleTest {
 protected:
  // The replaced generator is shared beyond this object, so it is put back after each test;
  // otherwise a fixed roll would carry over into later tests.
  ~Skills() override { Random::Replace(nullptr); }

  /// Makes every roll of a chance give this multiple of 100.
  static void FixRolls(int roll) {
    // Takes multiples of 100 from 100 to 10000. Subtracting a half aims at the middle of one of a
    // hundred equal parts of the 32-bit range, so rounding cannot tip it into a neighbour: 2900
    // gives (29 - 0.5) / 100 = 0.285 of the range. A roll of 0 would give a negative number, which
    // has no defined conversion to uint32_t.
    Random::Replace([roll] { return static_cast<uint32_t>((roll / 100.0 - 0.5) / 100 * 4294967296.0); });
  }
};

TEST_F(Skills, OneRollDecidesHitAndCrit) {
  // The crit chance is 4000 - 1000 = 3000 and the dodge chance 2000, and both are read off the
  // same roll from opposite ends. 2900 is a crit for 750, 3000 is already a plain hit for 500,
  // 8000 still hits, and 8100 falls into the top 2000 and misses.
  const std::pair<int, const char*> cases[] = {{2900, "750:2 "}, {3000, "500:8 "}, {8000, "500:8 "}, {8100, "0:5 "}};
  for (const auto& [roll, text] : cases) {
    FixRolls(roll);
    const Value shown = Play(R"(
      use({jab()}, {properties = {CRIT_PROB = 4000}},
          {soldiers = 10000, properties = {DODGE_PROB = 2000, CRIT_PROB_RES = 1000}})
      return texts[b])");
    EXPECT_EQ(ToText(shown), text) << roll;
  }
}

TEST_F(Skills, ChancesGrowWithTheLevelAndConditionsCountBuffs) {
  // The roll of 1100 lies between the chances of the two levels: 1000 + 50 = 1050 at level 1
  // fails, and 1000 + 2 * 50 = 1100 at level 2 just suffices. It has to be set before the script
  // runs.
  FixRolls(1100);
  // In the second half b has no buff of group 1, b2 has one and b3 has two. Condition 1 lets the
  // damage through to b3 alone, condition 2 gives the energy to b alone, and b2 meets neither.
  Play(R"(
    local function chancy() return {{"NORMAL_DAMAGE", T.nearest, 10000, chance = 1000, chance_growth = 50}} end
    use(chancy(), {level = 1}); eq(b.CurHP, 10000)
    use(chancy(), {level = 2}); eq(b.CurHP, 9500)

    arm({{"NORMAL_DAMAGE", T.enemies, 10000, condition = 1}, {"ENERGY_ADD", T.enemies, 5, condition = 2}}, {}, {}, {}, {})
    for _, unit in ipairs{b2, b3, b3} do give(unit, {buff_group = 1}) end
    cast(a)
    eq(b.CurHP + b2.CurHP, 20000); eq(b3.CurHP, 9500); eq(b.Energy, 5); eq(b2.Energy + b3.Energy, 0))");
}

TEST_F(Skills, TheDamageRuleTakesEveryFactorAndSurvivesExtremes) {
  // With attack and defence both 0 the damage comes out as 0 instead of failing on the division.
  // The effect with base 0 and growth 20000 deals 2 * 500 = 1000. For fear, 500000 * 5000 / 10000
  // = 250000 needs a product wider than 32 bits, and in the last use, with everything at its
  // maximum, the target still has to die rather than gain health from a wrapped number.
  Play(R"(
    -- 500 * (1 + 0.5 + 0.25 - 0.125 - 0.125) * 1.25 for the troop types * 2 for an ultimate.
    use({jab(), category = "CAT_SKILL"},
        {troop = 2, properties = {DAMAGE_ADD = 5000, DAMAGE_REDUCE = 1250, SKILL_DAMAGE_PERCENT = 10000}},
        {troop = 3, properties = {DAMAGED_ADD = 2500, DAMAGED_REDUCE = 1250}})
    eq(b.CurHP, 10000 - 1875)
    use({jab()}, {atk = 0}, {def = 0}); eq(texts[b], "0:8 ")
    use({{"NORMAL_DAMAGE", T.nearest, 0, 20000}}); eq(b.CurHP, 9000)

    -- Damage times fear is 2.5e9, beyond 32 bits.
    arm({jab()}, {soldiers = 10000}, {hp = 1000000}); give(a, {{"FEAR", T.host, 5000}}); cast(a); eq(b.FearHP, 250000)
    local most = 0x7fffffff
    use({{"SURE_CRIT_DAMAGE", T.nearest, most, growth = {most}}}, {atk = most, soldiers = most, level = most})
    assert(b.IsDead))");
}

TEST_F(Skills, TargetRowsChooseAlongTheLine) {
  // Each choice is read from TargetMap under the effect's index, so an optional first effect can
  // supply the earlier target that the ALONG rows start from. b7 is killed before the cast, and
  // 207 accordingly appears in no result. Ranges are in thousandths and exclude their edge: around
  // 202 at x = 5, 1000 leaves out 201 and 203, exactly 1 away, and 1001 takes them in. A random
  // order of six living units has 6 * 3 + 5 = 23 characters.
  Play(R"(
    local function chosen(row, first)
      local effects = {{"ENERGY_ADD", rows.target(row), 1}}
      if first then table.insert(effects, 1, {"ENERGY_ADD", first, 1}) end
      fight({{skills = {skill(effects)}}, {x = -2}},
            {{x = 4, hp = 900, role = 2}, {x = 5, hp = 100}, {x = 6, hp = 500, troop = 2}, {x = 5, hp = 700},
             {x = 9, atk = 0x7fffffff}, {x = -4}, {x = 1, hp = 1}})
      b7:DoTrapDamage(1, 0, false); give(b3, {{"BLIND", T.host}})
      cast(a)
      local ids = {}
      for i, unit in ipairs(a.TargetMap[#effects] or {}) do ids[i] = unit.BattleHID end
      return table.concat(ids, " ")
    end
    local function weakest(around, range, except)
      return chosen{attr = "TROOP_ALL_HP", around = "TARGET_RANGE_TYPE_" .. around, range = range, except = except}
    end
    eq(chosen{count = 2}, "201 202"); eq(chosen{count = 0}, "")
    eq(chosen{side = "TARGET_ALLY"}, "101 102"); eq(chosen{type = "TARGET_ALLY_EXCEPT_SELF", count = 0}, "102")
    eq(chosen{type = "TARGET_SELF", count = 0}, "101")
    eq(chosen{attr = "BATTLE_DISTANCE", count = 3}, "201 206 202")
    eq(chosen{attr = "TROOP_ALL_ATK", standard = K.MAX, count = 1}, "205")
    eq(chosen{attr = "HERO_TYPE", standard = 2}, "201"); eq(chosen{attr = "BATTLE_TROOP_TYPE", standard = 12}, "203")
    eq(chosen{attr = "STATE_TYPE", standard = K.EFFECT_BLIND}, "203")
    eq(weakest("CENTER", 1001), "202 201 203 204"); eq(weakest("CENTER", 1000), "202 204")
    eq(weakest("POS", 2000), "202 203 204"); eq(weakest("NEGA", 2000, "YES"), "201 204")
    eq(chosen({type = "TARGET_ALONG"}, T.nearest), "201"); eq(chosen({type = "TARGET_ALONG_BACK"}, T.nearest), "202")
    local order = chosen{type = "TARGET_RANDOM"}
    eq(#order, 23); assert(order ~= chosen{type = "TARGET_RANDOM"})

    eq(chosen({type = "TARGET_ALONG_BACK"}, rows.target{attr = "TROOP_ALL_ATK", standard = K.MAX, count = 1}), "")
    eq(chosen{attr = "UNHEARD_OF"}, ""))");
  // The match is exact, so the earlier choice that comes back empty because of count = 0 must log
  // nothing.
  EXPECT_EQ(TakeErrors(), "backHero hero 为空\n日志输出：找不到目标\n");
}

TEST_F(Skills, AnEffectThatFindsNobodySparesItsEarlierTargets) {
  // The first use hits b and the unit behind it. Once b2 stands at x = -9 nobody is behind b, and
  // the second effect must then do nothing: had it kept the targets of the previous cast, b2 would
  // drop to 9000.
  Play(R"(
    use({jab(), {"NORMAL_DAMAGE", rows.target{type = "TARGET_ALONG_BACK"}, 10000}}, {}, {}, {})
    eq(b2.CurHP, 9500)
    b2.Position = {x = -9}; cast(a); eq(b.CurHP, 9000); eq(b2.CurHP, 9500))");
  EXPECT_THAT(TakeErrors(), HasSubstr("backHero"));
}

TEST_F(Skills, SchedulesComeFromTheModelAndFollowTheAttackSpeed) {
  // Written before the script starts, so that the fight finds the schedule when it sets up its
  // units.
  WriteFile(Folder() / "package/content/hero/battle/knight/KnightSkillConfig.json", R"({"SKillInfoList": [
    {"SkillType": 1, "Duration": 1.5,
     "SkillTriggers": [{"EffectIndex": 1, "TriggerTimeList": [0, 0.5, 1], "TriggerArgsList": [50, 25, 25]}]}]})");
  // Attack speed of 10000 doubles the pace, so the hits at 0, 0.5 and 1 second come at 0, 0.25 and
  // 0.5, and the 500 damage splits by 50, 25 and 25 into 250, 125 and 125. After the stun only the
  // first share of the second use has landed, and 9250 stays. At -10000 the cooldown is 4, the
  // whole seconds of 4999, so a speed reduced by its full amount must not end in a division by
  // zero.
  Play(R"(
    local row = attack{jab(), cooldown = 4999, charges = true}
    fight({{skills = {row}, properties = {ATK_SPEED_PERCENT = 10000}}}, {{}})
    eq(a.SkillGroupList[1][1].SkillCD, 2)
    seconds(0.2); eq(b.CurHP, 9750); eq(a.Energy, 120); eq(b.Energy, 20)
    seconds(0.1); eq(b.CurHP, 9625); seconds(0.25); eq(b.CurHP, 9500); eq(b.Energy, 60)
    seconds(1.4); eq(b.CurHP, 9500); seconds(0.15); eq(b.CurHP, 9250)

    -- A stun breaks the use off.
    give(a, {{"VERTIGO", T.host}}, 10); seconds(1); eq(b.CurHP, 9250)
    fight({{skills = {row}, properties = {ATK_SPEED_PERCENT = -10000}}}, {{}}); eq(a.SkillGroupList[1][1].SkillCD, 4))");
}

TEST_F(Skills, ARushWaitsForItsHitEvenAfterOneWasBrokenOff) {
  // The hit is set to 0.2 seconds, so 0.1 seconds after the cast the unit must still stand where
  // it was. The second pass repeats this after a finished rush, to show that the wait starts
  // afresh each time.
  Play(R"(
    arm{{"RUSH", T.nearest, 1000, 1}}
    a:SetSkillInfo{SKillInfoList = {{SkillType = 1, SkillTriggers = {{TriggerTimeList = {0.2}}}}}}
    for _ = 1, 2 do
      local x = a.Position.x
      cast(a); seconds(0.1); eq(a.Position.x, x); seconds(2); assert(a.Position.x > x and a.Position.x < 2)
    end)");
}

TEST_F(Skills, TriggersFireForWhomTheyName) {
  // Every unit carries the trigger under test with 1 energy for itself, so each digit of the
  // answer says whether that unit's trigger fired. The energy of a is taken modulo 100 to drop
  // what it earns in hundreds by fighting. The blow leaves b at 10000 - 750 = 9250, so a threshold
  // of 9300 fires and 9250 does not: health has to fall below it. Passing hp = 1 turns the same
  // blow into a kill, and the short buff on a2 runs out within the two frames.
  Play(R"(
    -- Which of a, a2, b and b2 answer when `a` lands a critical hit of 750 on `b`.
    local function answers(trigger, when, hp)
      local function unit(u)
        u.skills = u.skills or {}
        table.insert(u.skills, skill{{"ENERGY_ADD", T.self, 1}, trigger = trigger, when = when})
        return u
      end
      fight({unit{skills = {skill{{"SURE_CRIT_DAMAGE", T.nearest, 10000}, category = "CAT_SKILL"}}}, unit{}},
            {unit{hp = hp}, unit{}})
      give(a2, {buff_group = 1}, 1); cast(a); frames(2)
      return table.concat{a.Energy % 100, a2.Energy, b.Energy, b2.Energy}
    end
    eq(answers("TRI_START_BATTLE"), "1111"); eq(answers("TRI_ACTIVATE_SKILL"), "1000")
    eq(answers("TRI_SKILL_CRIT_NEW_1"), "1000"); eq(answers("TRI_NORMAL_NEW"), "0000")
    eq(answers(WHEN_HIT, {K.EFFECT_SURE_CRIT_DAMAGE, K.CAT_SKILL, 2}), "0010")
    eq(answers(WHEN_HIT, {K.EFFECT_BLEEDING}), "0000"); eq(answers(WHEN_HIT, {K.NULL, K.NULL, 1}), "0000")
    eq(answers("TRI_SKILL_AFTER_EFFECT_NEW_1", {K.NULL, K.CAT_ALL_ACT}), "1000")
    eq(answers("TRI_SKILL_AFTER_EFFECT_NEW_1", {K.NULL, K.CAT_NORMAL}), "0000")
    eq(answers("TRI_HP_DOWN_NEW", {9300}), "0010"); eq(answers("TRI_HP_DOWN_NEW", {9250}), "0000")
    eq(answers("TRI_SKILL_KILL_ENEMY"), "0000"); eq(answers("TRI_SKILL_KILL_ENEMY", nil, 1), "1000")
    eq(answers("TRI_HERO_BEFORE_DIE", nil, 1), "0010")
    for side, wanted in pairs{TARGET_ENEMY = "1100", TARGET_ALLY = "0001", TARGET_SELF = "0010", NULL = "1101"} do
      eq(answers("TRI_HERO_DIE_NEW", {K[side]}, 1), wanted)
    end
    for side, wanted in pairs{TARGET_ENEMY = "0011", TARGET_ALLY = "1100", TARGET_SELF = "0100"} do
      eq(answers("TRI_BUFF_DISAPPEAR", {1, K[side]}), wanted); eq(answers("TRI_BUFF_DISAPPEAR", {2, K[side]}), "0000")
    end
    eq(answers("TRI_BUFF_DISAPPEAR", {1, 77}), "0000"))");
  // Side 77 is not a known one: the trigger fires for nobody and the value is logged.
  EXPECT_THAT(TakeErrors(), HasSubstr("未定义的阵营类型77"));
}

TEST_F(Skills, APeriodicTriggerKeepsItsTimeIntoTheNextWave) {
  // The first wave runs for 0.9 + 1.3 = 2.2 seconds, which makes two firings and leaves 0.2
  // seconds of the third period. Energy is set to 0 before the next wave so that the last checks
  // count its firings alone.
  Play(R"(
    fight({{skills = {skill{{"ENERGY_ADD", T.self, 1}, trigger = "TRI_TIME_NEW", when = {1000}}}}}, {{}})
    seconds(0.9); eq(a.Energy, 0); seconds(1.3); eq(a.Energy, 2)
    battle:BattleTimeOut(); a.Energy = 0; wave{{}}
    seconds(2.9); eq(a.Energy, 0); seconds(0.3); eq(a.Energy, 1))");
}

TEST_F(Skills, ATriggeredSkillWithAnActionWaitsItsTurnUnlessItBelongsToTheUltimate) {
  // The energies 1, 10 and 100 show in the sum which openers have acted. The one in group 77
  // belongs to the ultimate and does not queue, so two are waiting; after one frame the first of
  // those and the grouped one have run, 1 + 100, and the other follows only when its predecessor's
  // action is over.
  Play(R"(
    local function opener(energy, group)
      return skill{{"ENERGY_ADD", T.self, energy}, trigger = "TRI_START_BATTLE", action = true, group = group}
    end
    fight({{skills = {opener(1), opener(10), opener(100, 77), ultimate{jab(), group = 77}}}}, {{}})
    eq(#a.ToRunningSKillQueue, 2); frames(); eq(a.Energy, 101); seconds(2.1); eq(a.Energy, 111))");
}

TEST_F(Skills, ASavingSkillActsInsideTheKillingBlowOncePerCooldown) {
  // The blow of 500 would kill b at 400, but the trigger restores half of its health first, and a
  // gets no energy for a kill. On the second cast the cooldown of 9000 is still running, so b dies
  // and the reward is paid.
  Play(R"(
    arm({jab()}, {}, {hp = 400, skills = {skill{{"HP_PERCENT_RECOVER", T.self, 5000}, trigger = "TRI_HERO_BEFORE_DIE", cooldown = 9000}}})
    cast(a); eq(b.CurHP, 200); eq(a.Energy, 0)
    cast(a); assert(b.IsDead); eq(a.Energy, 200 + 300))");
}

TEST_F(Skills, EndlessChainsAreCutAndAUnitDiesOnce) {
  // Each of the three dying skills strikes its own unit and so sets off the others again;
  // OnHeroDead must still fire once and the energy be paid once. The breeding buff's row is
  // patched after it is made, because its own id is known only when rows.buff returns. Two copies
  // from each buff would double without end, so the list has to stop at 256.
  Play(R"(
    local function last_blow() return skill{{"NORMAL_DAMAGE", T.self, 10000}, trigger = "TRI_HERO_BEFORE_DIE"} end
    arm({jab()}, {}, {hp = 1, skills = {last_blow(), last_blow(), last_blow()}}, {})
    local deaths = 0
    b.OnHeroDead:Add(function() deaths = deaths + 1 end)
    cast(a); eq(deaths, 1); eq(a.Energy + b.Energy, 200)

    -- Buffs that add two of themselves, and bullets that fire two of themselves.
    local breeder, row = rows.buff{{"ADD_BUFF", T.host, 1, 1000}, {"ADD_BUFF", T.host, 1, 1000}, stacks = true}
    row.INT_EFX_1_ARG_1, row.INT_EFX_2_ARG_1 = breeder, breeder
    local bullet = {"TRACKING_DETECTOR", T.nearest, 99999, 1, 6, 1}
    use{{"ADD_BUFF", T.nearest, breeder, 1000}, bullet, bullet}
    frames(30); assert(#b.BuffList <= 256))");
  EXPECT_THAT(TakeErrors(), testing::AllOf(HasSubstr("cut short"), HasSubstr("is dropped"), HasSubstr("bullets")));
}

TEST_F(Skills, BadArgumentsAreLoggedAndTheOtherEffectsStillRun) {
  // Four faulty effects stand before a sound one: too few arguments, an argument of 32 that is not
  // accepted, an unknown type, and a buff whose own effect names buff 999, which has no row. The
  // last is not added at all, not even without its broken part, and jab still takes 500.
  Play(R"(
    local broken = rows.buff{{"ADD_BUFF", T.host, 999, 100}}
    use{{"ADD_BUFF", T.nearest, 5}, {"TRACKING_DETECTOR", T.nearest, 1, 1, 32, 1}, {"UNHEARD_OF", T.nearest},
        {"ADD_BUFF", T.nearest, broken, 100}, jab()}
    eq(#b.BuffList, 0); eq(b.CurHP, 9500))");
  EXPECT_THAT(TakeErrors(), testing::AllOf(HasSubstr("SkillType:2 EffectIndex:1 ArgsNum：1 MinArgsNum:2"),
                                           HasSubstr("SkillType:2 EffectIndex:2 argValue: 32 配置错误"),
                                           HasSubstr("the row of buff 999")));
}

TEST_F(Skills, ABuffWithoutARowFailsOnlyItsEffect) {
  // Also checks that the battle goes on running, so an unknown buff id costs one effect and not
  // the fight.
  Play(R"(
    use{{"ADD_BUFF", T.nearest, 4242, 100}, jab()}
    eq(#b.BuffList, 0); eq(b.CurHP, 9500); assert(battle:IsBattleRunning()))");
  EXPECT_THAT(TakeErrors(), HasSubstr("Skill 1 slot 1 adds no buff, since buff 4242 has no sound row"));
}

TEST_F(Skills, SortingAScheduleMovesTheSharesByItsOwnRule) {
  using Floats = std::vector<float>;
  // The times always end up in ascending order, but the shares do not simply travel with them. In
  // the fourth case, pairing each share with its time would give {4, 1, 2, 3}, while {2, 1, 4, 3}
  // is expected, so replacing SortTrigger with an ordinary sort of pairs would change how damage
  // is split.
  const std::pair<Floats, Floats> cases[] = {
      {{0.5f, 0.2f}, {2, 1}},
      {{0.3f, 0.1f, 0.2f}, {2, 3, 1}},
      {{0.4f, 0.3f, 0.2f, 0.1f}, {4, 3, 2, 1}},
      {{0.2f, 0.3f, 0.4f, 0.1f}, {2, 1, 4, 3}},
      {{0.2f, 0.2f, 0.1f}, {3, 1, 2}},
      {{0.1f, 0.2f, 0.3f}, {1, 2, 3}},
  };
  for (const auto& [times, shares] : cases) {
    SkillTrigger schedule{.trigger_time_list = times, .trigger_args_list = {1, 2, 3, 4}};
    // Cuts the shares 1 to 4 down to one for each time.
    schedule.trigger_args_list.resize(times.size());
    schedule.SortTrigger();
    EXPECT_TRUE(std::ranges::is_sorted(schedule.trigger_time_list));
    EXPECT_EQ(schedule.trigger_args_list, shares);
  }
  // 60 + 41 = 101 is just above the allowed sum. Three times with only two shares add no message
  // of their own, as the exact match shows, and the 7 in the text is the skill type.
  HeroActionSkillListAsset{{{.skill_type = 7, .skill_triggers = {{0, {2, 1, 0}, {60, 41}}}}}}.SortTrigger();
  EXPECT_EQ(TakeErrors(), "7 技能Args配置错误，他们的和大于了100\n");
}

}  // namespace
}  // namespace dusk::battle
