// The squad battle's skills and the effect kinds of its own, with cases worked out by hand. A hit of power 10000
// between two neutral heroes deals 100 * 100 / (100 + 100) * 10 = 500.

#include "squad_skills_test.h"
#include "battle/core/skill/buff.h"
#include "battle/multi/effect/effects_multi.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"

namespace dusk::battle::multi {
namespace {

// Three heroes on a started battle: the caster at the origin, one enemy 2 units away and one about
// 5.83 away, so "nearest" always has a clear answer until a test moves them. All three are made
// before Line, which can place only the heroes it is given.
class SquadSkillsTest : public SquadSkills {
 protected:
  SquadSkillsTest() {
    caster_ = Hero(101, {0, 0, 0});
    near_ = Hero(201, {2, 0, 0});
    far_ = Hero(202, {5, 0, 3});
    Line(heroes_);
    arena_->BeginBattle();
  }

  /// Runs the skill's hits due by each frame of battle time. The caster's view steps its bullets and detectors.
  void Run(SkillBase& skill, float seconds) {
    constexpr float step = 1.0f / 60;
    // Taking 0.001 off before rounding up keeps a float product slightly above a whole number from
    // adding a frame: 0.1 s gives 6 frames and 0.75 s gives 45.
    for (int frame = 0; frame < CeilToInt(seconds * 60 - 0.001f); ++frame) {
      // The clock moves first, then the views step, and the skill comes last, so it sees the
      // frame's new time and whatever the bullets and detectors touched in it.
      rules_->SetBattleTime(rules_->BattleTime() + step);
      Frames(1, step);
      skill.OnUpdate();
    }
  }

  // Writes each buff in list order as type, an x if it is flagged for removal, a colon and its
  // life time, followed by a space: "3x:10 " is a buff of type 3 that is flagged but still in the
  // list. Expected strings need the trailing space too.
  std::string Buffs(const HeroBase& hero) {
    std::string found;
    for (const Ref<SkillBuff>& buff : hero.Buffs()) {
      found += Format("{0}{1}:{2} ", buff->SkillType(), buff->remove_flag ? "x" : "", buff->life_time);
    }
    return found;
  }

  Ref<Stander> caster_, near_, far_;
};

TEST_F(SquadSkillsTest, SkillsAndEffectsBearTheSquadBattlesNames) {
  // Format turns doubled braces into single ones, so Lua receives one outer table that holds the
  // category and one inner table per effect slot. Where a test starts with four braces, these are
  // the outer table and its first slot.
  const Ref<SkillBase> skill =
      Skill(*caster_, Format("{{category = \"CAT_NORMAL\", {{\"NORMAL_DAMAGE\", {0}, 10000}}, "
                             "{{\"RUSH\", {0}, 500, 5000}}, {{\"RECOVER_BY_DEF\", {0}, 100}}}}",
                             Nearest(1)));
  EXPECT_EQ(skill->Type().Name(), "MultiBattle.Core.SkillAttackMulti");
  ASSERT_EQ(skill->SkillEffectList().size(), 3u);
  EXPECT_EQ(skill->SkillEffectList()[0]->Type().Name(), "MultiBattle.Core.Effect01NormalDmageMulti");
  EXPECT_EQ(skill->SkillEffectList()[1]->Type().Name(), "MultiBattle.Core.Effect09RushMulti");
  EXPECT_EQ(skill->SkillEffectList()[2]->Type().Name(), "MultiBattle.Core.Effect46RecoverByDefMulti");
  EXPECT_TRUE(skill.As<SkillAttackMulti>());

  const int buff = BuffRow(1);
  caster_->AddBuffToSelf(buff, BuffOf(buff), 100);
  ASSERT_EQ(caster_->Buffs().size(), 1u);
  EXPECT_EQ(caster_->Buffs().back()->Type().Name(), "MultiBattle.Core.SkillBuffMulti");
}

TEST_F(SquadSkillsTest, ASkillFacesItsLookAtHeroAndEffectsThatFindNobodyForgetTheirLastTargets) {
  // Condition 1 holds for a hero with more than one buff of group 1: nobody.
  arena_->tables.battle_skill_condition_cache_map[1] = {K("CON_NOM_MARK"), 1, K("GREATER"), 1};
  const int nearest = Nearest(1);
  const Ref<SkillBase> skill = Skill(*caster_, Format("{{{{\"ENERGY_ADD\", {0}, 100, condition = 1}}}}", nearest));
  EXPECT_TRUE(skill->BeginSkill(false)) << "a hero to look at, though nobody passed the condition";
  EXPECT_EQ(skill->FaceToHero(), near_);
  EXPECT_EQ(caster_->turned_to, 201);
  Run(*skill, 0.1f);
  EXPECT_EQ(near_->Energy(), 0);

  const Ref<SkillBase> plain = Skill(*caster_, Format("{{{{\"ENERGY_ADD\", {0}, 100}}}}", nearest));
  // The reference stays valid only while the skill holds its effect list, so the skill has to
  // outlive it.
  EffectBase& effect = *plain->SkillEffectList().front();
  EXPECT_TRUE(plain->BeginSkill(false));
  Run(*plain, 0.1f);
  EXPECT_EQ(near_->Energy(), 100);
  EXPECT_EQ(effect.LookAt(), near_);

  // Cleared so that the last check can tell a new turn towards 201 from the one left over by the
  // earlier use.
  caster_->turned_to = 0;
  // The row is changed under a finished skill. The next use finds nobody, which shows that the
  // targets are looked up at each use and not kept from the time the skill was made.
  arena_->tables.skill_target_config_map[nearest].int_target_num = 0;
  EXPECT_FALSE(plain->BeginSkill(false));
  EXPECT_FALSE(effect.HasTargets());
  EXPECT_FALSE(effect.LookAt());
  EXPECT_EQ(caster_->turned_to, 0);
}

TEST_F(SquadSkillsTest, AHandlerThatStepsTheEffectInsideItsHitDealsTheHitOnce) {
  const Ref<SkillBase> skill = Skill(*caster_, Format("{{{{\"NORMAL_DAMAGE\", {0}, 10000}}}}", Nearest(1)));
  EffectBase& effect = *skill->SkillEffectList().front();
  int steps = 0;
  // The handler runs while the hit is being dealt and steps the same effect again. The hit must
  // already count as dealt by then; otherwise the nested step would find it still due and take
  // another 500, calling the handler once more.
  near_->on_hp_changed.Add([&](int) {
    ++steps;
    effect.OnUpdate();
  });
  ASSERT_TRUE(skill->BeginSkill(false));
  Run(*skill, 0.1f);
  EXPECT_EQ(near_->CurHP(), 10000 - 500);
  EXPECT_EQ(steps, 1);
}

TEST_F(SquadSkillsTest, ScriptsReadASkillsSchedulesRowValuesAndWhatItsEffectsAnswer) {
  // Level 2: slot 1 stores 10000 + 2 * 5, answered as 10020 with its growth added again, and -1 + 2 * 9 for its
  // missing fourth argument, which moves up to second place. Its condition holds for a hero without buffs of group 1.
  arena_->tables.battle_skill_condition_cache_map[2] = {K("CON_NOM_MARK"), 1, 0, 1};
  const int marked = BuffRow(1);
  // The mark makes the condition fail for 202 while 201 passes it, so the script sees both answers
  // of JudgeEffectCanExecute.
  far_->AddBuffToSelf(marked, BuffOf(marked), 1000);
  const Ref<SkillBase> skill =
      Skill(*caster_,
            Format("{{{{\"NORMAL_DAMAGE\", {0}, 10000, growth = {{5, 0, 0, 9}}, condition = 2}}, "
                   "{{\"FEAR\", {0}, 300}}, {{\"DIS_DEF_DAMAGE\", {0}, 2500, 7}}, "
                   "{{\"TRUCK_EXTRA_RECOVER_ENERGY\", {0}, 40}}}}",
                   Nearest(1)),
            2);
  // The script flattens every answer into one string, so a single changed value shows up at its
  // place in the list. ipairs stops at the first nil: an answer of nil would drop the rest of that
  // call's values and shift all that follow. The 17 in second place reads the same with growth
  // added, as the growth listed second is 0. The triggers assigned near the end stay on the skill
  // and drive the hits checked below.
  const Function read = Play(R"(
    return function(skill, target, marked)
      local effects, said = skill.SkillEffectList, {}
      local function say(...) for _, value in ipairs{...} do said[#said + 1] = tostring(value) end end
      say(skill:GetSKillGrownValue(1, 1), skill:GetSKillGrownValue(1, 4), skill:GetSKillGrownValue(1, 5),
          skill:GetSKillGrownValue(5, 1))
      say(skill:GetEffectConditionValues(1))
      say(skill:GetEffectConditionValues(5))
      local damage = effects[1]
      for i = 0, 2 do say(damage:TryGetEffectArgs(i)) end
      for i = 0, 2 do say(damage:TryGetEffectArgsWithGrown(i)) end
      say(damage:JudgeEffectCanExecute(target), damage:JudgeEffectCanExecute(marked))
      say(damage:GetCastHeroHitProb(target), damage:GetCasterHeroCritProb(target), damage:GetCatSkillDmagePercent())
      local amount, type = damage:GetDmg(target)
      say(("%.1f"):format(amount), type)
      say(effects[2]:GetFearValue(), effects[3].Args, effects[3].Category, effects[4].Args)
      skill.SkillTriggers = {{EffectIndex = 0, TriggerTimeList = {0, 0.5}, TriggerArgsList = {40, 60}}}
      local schedule = skill.SkillTriggers[1]
      say(#skill.SkillTriggers, schedule.TriggerTimeList[2], schedule.TriggerArgsList[2])
      return table.concat(said, " ")
    end)")
                            .As<Function>();
  // 100 * 100 / 200 * 10 * 1.002 is 501, a skill's damage since it is not a normal attack.
  EXPECT_EQ(read(skill, near_, far_).As<std::string>(),
            "5 9 0 0 2 0 0 0 true 10010 true 17 false -1 true 10020 true 17 false 0 true false 10000 0 10000 501.0 8 "
            "300 2500 7 40 1 0.5 60.0");

  // The schedule that scripts gave: 40 % at once, 60 % from half a second on.
  EXPECT_TRUE(skill->BeginSkill(false));
  // Of the 501 damage, 40 % is 200.4 and 60 % is 300.6, and the hit points lose 200 and 300. The
  // first 6 frames reach only the hit at time 0; the next 30 pass the half second.
  Run(*skill, 0.1f);
  EXPECT_EQ(near_->CurHP(), 10000 - 200);
  Run(*skill, 0.5f);
  EXPECT_EQ(near_->CurHP(), 10000 - 200 - 300);
}

TEST_F(SquadSkillsTest, ANormalAttackWithoutAnAttackSpeedCoolsDownAtTheRowsPace) {
  // The row's 2500 is answered as 2 at the neutral speed of 10000. A speed of 12500 divides that
  // by 1.25, which gives 1.6.
  const Ref<SkillBase> attack = Skill(*caster_, "{category = \"CAT_NORMAL\", cooldown = 2500}");
  EXPECT_FLOAT_EQ(attack->SkillCD(), 2);
  caster_->SetProperty("ATK_SPEED_PERCENT", 12500);
  EXPECT_FLOAT_EQ(attack->SkillCD(), 1.6f);
  // Without its range the speed comes out as 0, and dividing by it would give no usable time, so
  // the undivided 2 is expected.
  arena_->tables.battle_property_cache_range_map.erase(K("ATK_SPEED_PERCENT_RANGE"));
  EXPECT_FLOAT_EQ(attack->SkillCD(), 2) << "a clamped speed of 0";
  TakeErrors();
}

TEST_F(SquadSkillsTest, AddBuffGivesTheDurationAsStored) {
  const int buff = BuffRow(3);
  // Level 2 with a growth of 10: stored 270 hundredths; the growth is not added a second time.
  const Ref<SkillBase> skill =
      Skill(*caster_, Format("{{{{\"ADD_BUFF\", {0}, {1}, 250, growth = {{0, 10}}}}}}", Nearest(1), buff), 2);
  // With true the effect lands within the call itself, which is why the buff can be checked
  // without a Run; tests that pass false step the skill first.
  EXPECT_TRUE(skill->BeginSkill(true));
  EXPECT_EQ(Buffs(*near_), Format("{0}:2.7 ", buff));
  EXPECT_EQ(near_->Buffs().front()->CastHero(), caster_);
}

// The count limits the copies, not the removals, and it also decides how far down the target list
// the effect goes. A target that is reached loses all its buffs of the group, even those that were
// not copied.
TEST_F(SquadSkillsTest, StealCopiesUpToTheCountAndRemovesEveryGroupBuffOfEachVisitedTarget) {
  const int mark = BuffRow(7), other = BuffRow(8);
  const auto row = [&](int type) { return BuffOf(type); };
  for (int i = 0; i < 3; ++i) near_->AddBuffToSelf(mark, row(mark), 1000);
  far_->AddBuffToSelf(mark, row(mark), 1000);
  far_->AddBuffToSelf(other, row(other), 1000);
  far_->AddBuffToSelf(mark, row(mark), 1000);

  struct Case {
    int count;
    const char* caster;
    const char* near;
    const char* far;
  };
  // Nearest first: 201 holds three of group 7, 202 one of group 7, one of group 8 and one more of group 7.
  const std::string m = std::to_string(mark), o = std::to_string(other);
  // With a count of 2, both copies come from 201, whose third buff is flagged as well, and 202 is
  // never reached. With 4, three copies come from 201 and one from 202, yet both group 7 buffs of
  // 202 are flagged while its group 8 buff stays.
  const Case cases[] = {
      {2, "M:5 M:5 ", "Mx:10 Mx:10 Mx:10 ", "M:10 O:10 M:10 "},
      {4, "M:5 M:5 M:5 M:5 ", "Mx:10 Mx:10 Mx:10 ", "Mx:10 O:10 Mx:10 "},
  };
  for (const Case& want : cases) {
    SCOPED_TRACE(want.count);
    const Ref<SkillBase> skill =
        Skill(*caster_, Format("{{{{\"BUFF_STEAL\", {0}, 7, {1}, 500}}}}", Nearest(), want.count));
    EXPECT_TRUE(skill->BeginSkill(true));
    // Puts the real type numbers in place of the letters M and O. Each search starts again from
    // the front, and it ends because the inserted digits contain neither letter.
    const auto named = [&](std::string text) {
      for (size_t at; (at = text.find('M')) != std::string::npos;) text.replace(at, 1, m);
      for (size_t at; (at = text.find('O')) != std::string::npos;) text.replace(at, 1, o);
      return text;
    };
    EXPECT_EQ(Buffs(*caster_), named(want.caster));
    EXPECT_EQ(Buffs(*near_), named(want.near));
    EXPECT_EQ(Buffs(*far_), named(want.far));
    // Nothing has stepped 201 and 202 since the steal, so their flagged buffs are still listed,
    // and clearing the flags restores them for the next case.
    for (const Ref<Stander>& hero : {caster_, near_, far_}) {
      for (const Ref<SkillBuff>& buff : hero->Buffs()) buff->remove_flag = false;
    }
    // This has to follow the loop above, which clears the caster's flags too. The stolen copies
    // are flagged here and dropped by the caster's update, so the next case starts with an empty
    // caster.
    for (const Ref<SkillBuff>& buff : BuffList(caster_->Buffs())) buff->remove_flag = true;
    caster_->OnUpdate();
  }
}

TEST_F(SquadSkillsTest, TransferGivesTheCastersGroupBuffsTargetByTargetUpToTheCount) {
  // Two types share group 7, so the expected strings show which buff was given as well as how
  // many.
  const int first = BuffRow(7), second = BuffRow(7);
  const auto row = [&](int type) { return BuffOf(type); };
  struct Case {
    int count;
    std::string near;
    std::string far;
  };
  const std::string a = std::to_string(first), b = std::to_string(second);
  // A count of 3 exceeds the caster's two buffs: 201 receives both, and the third goes to 202 as
  // the first type again. With 1 only 201 receives anything, but the caster still loses both.
  const Case cases[] = {
      {3, a + ":3 " + b + ":3 ", a + ":3 "},
      {1, a + ":3 ", ""},
  };
  for (const Case& want : cases) {
    SCOPED_TRACE(want.count);
    caster_->AddBuffToSelf(first, row(first), 1000);
    caster_->AddBuffToSelf(second, row(second), 1000);
    const Ref<SkillBase> skill =
        Skill(*caster_, Format("{{{{\"BUFF_TRANSFER\", {0}, 7, {1}, 300}}}}", Nearest(), want.count));
    EXPECT_TRUE(skill->BeginSkill(true));
    EXPECT_EQ(Buffs(*caster_), Format("{0}x:10 {1}x:10 ", first, second)) << "all of them leave the caster";
    EXPECT_EQ(Buffs(*near_), want.near);
    EXPECT_EQ(Buffs(*far_), want.far);
    for (const Ref<Stander>& hero : {caster_, near_, far_}) {
      // Flags are set for the whole list before the hero is updated, because the update removes
      // flagged buffs and must not change the list during the loop.
      for (const Ref<SkillBuff>& buff : hero->Buffs()) buff->remove_flag = true;
      hero->OnUpdate();
    }
  }
}

TEST_F(SquadSkillsTest, RushDashesAlongXAndHitsWhomItsBodyTouches) {
  // 201 stands in the way; 202 is the target, 5 ahead and 0.3 aside. The dash ends 1 / 2.2 short of its x, so the
  // two bodies of 0.4 half width end 0.545 apart and touch.
  far_->SetPosition({5, 0, 0.3f});
  // This row finds whoever the detector or the moving body touches, so the second slot works on
  // contacts and not on the hero the dash was aimed at.
  const int contact = Target({.const_target_type = K("TARGET_CONTACT_ANGLE")});
  const int farthest = Target({.const_target_team_side = K("TARGET_ENEMY_ANGLE"),
                               .const_target_type = K("TARGET_ALL"),
                               .int_range_type = K("NULL"),
                               .int_target_num = 1,
                               .const_target_attr = K("BATTLE_DISTANCE"),
                               .const_target_attr_standard = K("MAX")});
  // The dash deals a share of this record: 5000 per 10000 of 800 is 400.
  caster_->record_dmage = 800;
  const Ref<SkillBase> skill =
      Skill(*caster_, Format("{{{{\"RUSH\", {0}, 500, 5000}}, {{\"ENERGY_ADD\", {1}, 100}}}}", farthest, contact));
  skill->life_time = 1;
  EXPECT_TRUE(skill->BeginSkill(false));
  Run(*skill, 0.75f);
  EXPECT_NEAR(caster_->Position().x, 5 - 1 / 2.2f, 1e-5);
  EXPECT_EQ(caster_->Position().z, 0);
  EXPECT_EQ(caster_->Facing(), HeroFacing::FacingRight);
  EXPECT_EQ(far_->CurHP(), 10000 - 400) << "half of the recorded damage";
  EXPECT_EQ(near_->CurHP(), 10000);
  EXPECT_EQ(far_->Energy(), 100);
  EXPECT_EQ(near_->Energy(), 100) << "touched on the way, once";
  skill->EndSkill();
  // A capital R notes the start of the troop's rush and a small r its end, so one of each must
  // have arrived by the time the skill is over.
  EXPECT_EQ(caster_->rushes, "Rr");

  // 0.3 further aside the bodies no longer touch at the end.
  caster_->SetPosition({0, 0, 0});
  far_->SetPosition({5, 0, 1});
  EXPECT_TRUE(skill->BeginSkill(false));
  Run(*skill, 0.75f);
  // Hit points are not restored between the two dashes, so the same 9600 means that the second one
  // dealt nothing to 202.
  EXPECT_EQ(far_->CurHP(), 10000 - 400);
}

TEST_F(SquadSkillsTest, ARushWithoutTargetsLeavesTheCasterWhereItStands) {
  // A place away from the origin, so that a dash computed from empty data would show as a move.
  caster_->SetPosition({3, 0, 2});
  const Ref<SkillBase> skill = Skill(*caster_, Format("{{{{\"RUSH\", {0}, 500, 5000}}}}", Nearest()));
  // The skill is stepped without BeginSkill, so its effect has never looked for targets.
  skill->OnUpdate();
  skill->OnUpdate();
  EXPECT_EQ(caster_->Position(), Vector3(3, 0, 2));
  EXPECT_EQ(caster_->rushes, "");
}

TEST_F(SquadSkillsTest, ARangePointSweepsTowardsTheFirstTargetAndTouchesEachEnemyOnce) {
  // From the origin towards 202 at (3, 0, 4): the point runs from 1 to 10 units along (0.6, 0, 0.8) in a second,
  // with a reach of 0.5 beside the heroes' half width of 0.4.
  far_->SetPosition({3, 0, 4});
  near_->SetPosition({4, 0, 3});                             // 1.4 off the line
  const Ref<Stander> beside = Hero(203, {4.24f, 0, 4.32f});  // 0.8 off the line
  // 203 was made after the constructor had lined up the others, so both sides are set up again
  // with the full list.
  Line(heroes_);
  // Reach and half width add up to 0.9: 203, at 0.8 off the line, is touched and 201, at 1.4, is
  // not. 203 lies 6 units along the line, well inside the stretch from 1 to 10.
  const int contact = Target({.const_target_type = K("TARGET_CONTACT_ANGLE")});
  const Ref<SkillBase> skill =
      Skill(*caster_, Format("{{{{\"LINEAR_DETECTOR\", {0}, 1000, 1000, 50, 100}}, {{\"ENERGY_ADD\", {1}, 100}}}}",
                             Target({.const_target_team_side = K("TARGET_ENEMY_ANGLE"),
                                     .const_target_type = K("TARGET_ALL"),
                                     .int_range_type = K("NULL"),
                                     .int_target_num = 1,
                                     .const_target_attr = K("HERO_TYPE"),
                                     .const_target_attr_standard = 1}),
                             contact));
  // The aiming row keeps only heroes whose function equals 1, so this makes 202 the target that
  // sets the direction. It must be set before BeginSkill, which does the search.
  far_->hero_function = 1;
  EXPECT_TRUE(skill->BeginSkill(true));
  Run(*skill, 1.5f);
  EXPECT_EQ(far_->Energy(), 100);
  EXPECT_EQ(beside->Energy(), 100);
  EXPECT_EQ(near_->Energy(), 0);
}

TEST_F(SquadSkillsTest, BulletsHomeOnEachTargetWithTheCarriedSlotsAndTheirFactor) {
  // 1 unit a second from half a unit in front of the caster: 201 two units away is reached after 1.5 s. The
  // carried slot 2 hits for 500 with the bullet's factor of 20000.
  const int contact = Target({.const_target_type = K("TARGET_CONTACT_ANGLE")});
  const Ref<SkillBase> skill = Skill(
      *caster_, Format("{{{{\"TRACKING_DETECTOR\", {0}, 100, 500, 2, 20000}}, {{\"NORMAL_DAMAGE\", {1}, 10000}}}}",
                       Nearest(1), contact));
  EXPECT_TRUE(skill->BeginSkill(true));
  // The two runs bracket the arrival at 1.5 s: nothing may have happened after 1.4 s, and the hit
  // must be in by 1.6 s.
  Run(*skill, 1.4f);
  EXPECT_EQ(near_->CurHP(), 10000);
  Run(*skill, 0.2f);
  EXPECT_EQ(near_->CurHP(), 10000 - 1000);
  Run(*skill, 1);
  EXPECT_EQ(near_->CurHP(), 10000 - 1000) << "one bullet, one hit";

  // This skill has no second slot to carry, and 16 is not accepted as the argument. The use still
  // counts as begun, and the fault is reported in the log with the skill's type, the slot and the
  // value.
  const Ref<SkillBase> empty =
      Skill(*caster_, Format("{{{{\"TRACKING_DETECTOR\", {0}, 100, 500, 16, 20000}}}}", Nearest(1)));
  EXPECT_TRUE(empty->BeginSkill(true));
  EXPECT_EQ(TakeErrors(), Format("SkillType:{0} EffectIndex:1 argValue: 16 配置错误\n", empty->SkillType()));

  // The first two points are the ends of the step just flown and the third is the target. A step
  // from 0 to 2 hits a target at 1 although neither end lies on it, so a fast bullet cannot jump
  // over its target.
  EXPECT_TRUE(BulletEntityMulti::CheckCollider({1, 0, 0}, {1, 0, 0}, {1, 0, 0})) << "launched where the target is";
  EXPECT_FALSE(BulletEntityMulti::CheckCollider({0, 0, 0}, {0, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(BulletEntityMulti::CheckCollider({0, 0, 0}, {2, 0, 0}, {1, 0, 0})) << "passed through";
}

TEST_F(SquadSkillsTest, RecoverByDefenceHealsByTheBaseDefence) {
  // 5000 per 10000 of a base defence of 300 (450 with its buffs) times 10 soldiers, every factor 1: 1500.
  caster_->SetDEF(300);
  // Raises the current defence to 450 but not the base: a heal that used the current value would
  // give 2250 and end at 7250 instead of 6500.
  caster_->SetProperty("DEF_PERCENT", 5000);
  near_->SetCurHP(5000);
  const Ref<SkillBase> skill = Skill(*caster_, Format("{{{{\"RECOVER_BY_DEF\", {0}, 5000}}}}", Nearest(1)));
  EXPECT_TRUE(skill->BeginSkill(true));
  EXPECT_EQ(near_->CurHP(), 6500);
}

TEST_F(SquadSkillsTest, RecordAndAbsorbDoNothingWithoutTheEffectThatSetThemOff) {
  const Ref<SkillBase> record = Skill(*caster_, Format("{{{{\"RECORD_DAMAGE\", {0}, 5000}}}}", Nearest(1)));
  // Any value other than 0 would do; it shows that ending the skill really writes the record, even
  // when nothing was recorded.
  caster_->record_dmage = 70;
  EXPECT_TRUE(record->BeginSkill(true));
  record->EndSkill();
  EXPECT_EQ(caster_->record_dmage, 0) << "the use recorded nothing";

  near_->SetCurHP(5000);
  const int host = Target({.const_target_type = K("TARGET_ALONG_SKILL_ANGLE")});
  // The effect sits in a buff's own row and runs from the hero's update, not from a skill that
  // dealt damage, so it has no amount to absorb.
  const int absorb = BuffRow(4, Format("{{{{\"ABSORB_RECOVER\", {0}, 5000}}}}", host));
  near_->AddBuffToSelf(absorb, BuffOf(absorb), 1000);
  near_->OnUpdate();
  EXPECT_EQ(near_->CurHP(), 5000) << "nobody is healed";
  TakeErrors();
}

TEST_F(SquadSkillsTest, TheHitOfADamageRollWithoutAttackOrDefenceIsNothing) {
  // With attack and defence both 0 the damage formula divides 0 by 0, which is not a number in
  // floating point, and such a value would spread into the hit points.
  caster_->atk = 0;
  near_->SetDEF(0);
  const Ref<SkillBase> skill = Skill(*caster_, Format("{{{{\"NORMAL_DAMAGE\", {0}, 10000}}}}", Nearest(1)));
  const EffectBase::Damage damage = skill->SkillEffectList().front()->GetDmg(*near_);
  EXPECT_EQ(damage.amount, 0);
  EXPECT_FALSE(std::isnan(damage.amount));
}

}  // namespace
}  // namespace dusk::battle::multi

namespace dusk::battle::multi {
namespace {

// Uses the plain fixture and goes to the real service and controller, not to the rules and arena
// that the other tests work with, so the class names and aiming rules are checked at their source.
TEST_F(SquadSkills, TheSquadServiceAimsWithTheFinderAndBuildsTheSquadsClasses) {
  HeroBattleControllerMulti::SetIsInBattle(true);
  HeroBattleControllerMulti& battle = *HeroBattleControllerMulti::Instance();
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  EXPECT_TRUE(util.Aiming().looks_at && !util.Aiming().buffs_turn_caster && util.Aiming().clear_before_roll);

  // The row goes by hand into this controller's own table, because Target fills the arena's. The
  // same 7 is written into the skill text below, and the two must stay equal.
  const int self = 7;
  battle.tables.skill_target_config_map[self] = {.const_target_type = util.GetConst("TARGET_SELF_ANGLE"),
                                                 .const_target_attr = util.GetConst("NULL")};
  // Bound to the real service directly, since Hero would tie it to the fixture's rules.
  const Ref<Stander> hero = New<Stander>(util, 101, Vector3());
  const Ref<SkillBase> skill = Skill(*hero, "{{\"ENERGY_ADD\", 7, 100}}");
  EXPECT_EQ(skill->Type().Name(), "MultiBattle.Core.SkillPassiveMulti");
  const TargetChoice choice = util.ChooseTargets(self, *skill->SkillEffectList().front());
  EXPECT_EQ(choice.heroes, HeroList{hero});
  // A skill aimed at its own caster finds that hero but names nobody to look at, so there is
  // nothing to turn towards.
  EXPECT_FALSE(choice.look_at);
}

}  // namespace
}  // namespace dusk::battle::multi
