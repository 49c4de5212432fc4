// What the shared core lets a kind of battle decide or extend: how a skill that begins uses its effects' targets (a
// unit to look at, buffs that never turn their caster, effects that forget their targets before each roll), the
// steps of a unit's frame, and the names by which its scripts see the skills, buffs and effects that the core builds.

#include "battle/core/battle_classes.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/battle_util.h"
#include "battle_test.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

struct Elsewhere;

void RegisterElsewhere(TypeRegistry& types) { DescribeSharedClasses<Elsewhere>(types, "Test.", "Else"); }

/// The single-line battle's tables and names, with targets that the test chooses and classes of its own.
class ChosenTargets final : public BattleService {
 public:
  const RuleNames& Names() const override { return BattleUtil::Instance().Names(); }
  BattleController* Controller() const override { return BattleUtil::Instance().Controller(); }
  HeroList FindTargetHeroes(int, const EffectBase&) override { return Held(found); }
  TargetChoice ChooseTargets(int, const EffectBase&) override { return {Held(found), look_at}; }
  bool HasEnemyInReach(const HeroBase&) override { return false; }
  Ref<EffectBase> CreateOwnEffect(const EffectSlot&) override { return nullptr; }
  const AimRules& Aiming() const override { return aiming; }
  const BattleClasses& Classes() const override { return ClassesOf<Elsewhere>(); }

  HeroLinks found;
  Weak<HeroBase> look_at;
  AimRules aiming{.looks_at = true, .buffs_turn_caster = false, .clear_before_roll = true};
};

/// Stands nowhere, and notes whom it turns to and the buffs it has at the steps of its frame that it extends.
class Standee final : public HeroBase {
 public:
  Standee(BattleService& battle, int id) : HeroBase(battle, HeroTypeEnum::Normal, id, "Standee") {}
  Vector3 Position() const override { return {}; }
  void SetPosition(Vector3) override {}
  void AdjustFacingByTarget(const HeroBase& target) override { turned_to = target.battle_hid; }
  void CreateBattleProperties() override {}

  int turned_to = 0;
  std::string steps;

 private:
  int RangeClassOf(float) const override { return 1; }
  void UpdateTroop() override { steps += Format("troop{0} ", Buffs().size()); }
  void UpdateIdle() override { steps += Format("idle{0} ", Buffs().size()); }
};

class CorePoints : public BattleTest {
 protected:
  CorePoints() { Play("rows.configure(game)"); }

  /// A skill of the caster whose one effect gives its targets 100 energy.
  Ref<SkillBase> Skill(std::string_view extra = "") {
    const Value row = Play("return rows.ultimate{{\"ENERGY_ADD\", T.nearest, 100" + std::string(extra) + "}}");
    return CreateSkill(ConfigRow(row, "skill"), *caster_, 1);
  }

  /// The row of a buff whose one effect gives its targets 100 energy, and its type.
  std::pair<int, std::shared_ptr<const SkillRow>> BuffRow() {
    const Value row = Play("return select(2, rows.buff{{\"ENERGY_ADD\", T.nearest, 100}})");
    const int type = ConfigRow(row, "buff").Int("INT_TYPE");
    return {type, SkillRow::ReadBuff(type, row, *rules_)};
  }
  /// A buff of the caster on itself.
  Ref<SkillBuff> Buff() {
    const auto [type, row] = BuffRow();
    return New<SkillBuff>(type, row, *caster_, *caster_, 1, 1000);
  }

  Ref<ChosenTargets> rules_ = Spawn<ChosenTargets>("Rules");
  Ref<Standee> caster_ = New<Standee>(*rules_, 101);
  Ref<Standee> enemy_ = New<Standee>(*rules_, 201);
};

TEST_F(CorePoints, AUnitToLookAtBeginsASkillWhoseEffectsFoundNobody) {
  const Ref<SkillBase> skill = Skill();
  rules_->look_at = enemy_;
  EXPECT_TRUE(skill->BeginSkill(true));
  EXPECT_EQ(skill->FaceToHero(), enemy_);
  EXPECT_EQ(skill->SkillEffectList().front()->LookAt(), enemy_);
  EXPECT_EQ(caster_->turned_to, 201);
  EXPECT_EQ(enemy_->Energy(), 0);
  EXPECT_TRUE(caster_->target_map.at(1).empty());

  rules_->look_at = nullptr;
  EXPECT_FALSE(skill->BeginSkill(true));
  EXPECT_FALSE(skill->FaceToHero());

  // The single-line rule: only an effect that begins begins the skill, whatever target choice says.
  rules_->aiming = {};
  rules_->look_at = enemy_;
  caster_->turned_to = 0;
  EXPECT_FALSE(skill->BeginSkill(true));
  EXPECT_FALSE(skill->FaceToHero());
  EXPECT_EQ(caster_->turned_to, 0);
}

TEST_F(CorePoints, ABuffTurnsItsCasterOnlyWhereTheRulesSaySo) {
  const Ref<SkillBuff> buff = Buff();
  rules_->found = {enemy_};
  EXPECT_TRUE(buff->BeginSkill(true));
  EXPECT_EQ(enemy_->Energy(), 100);
  EXPECT_EQ(caster_->turned_to, 0);

  rules_->aiming.buffs_turn_caster = true;
  EXPECT_TRUE(buff->BeginSkill(true));
  EXPECT_EQ(caster_->turned_to, 201);
}

TEST_F(CorePoints, EffectsForgetTheirTargetsBeforeTheirRollWhereTheRulesSaySo) {
  const Ref<SkillBase> skill = Skill(", chance = 0");
  EffectBase& effect = *skill->SkillEffectList().front();
  for (const bool forgets : {false, true}) {
    rules_->aiming.clear_before_roll = forgets;
    effect.SetTargets({enemy_});
    effect.SetLookAt(enemy_.Get());
    EXPECT_FALSE(skill->BeginSkill(true));
    EXPECT_EQ(effect.HasTargets(), !forgets);
    EXPECT_EQ(!effect.LookAt(), forgets);
    EXPECT_EQ(enemy_->Energy(), 0);
  }
}

TEST_F(CorePoints, AUnitsOwnStepsComeBeforeAndAfterTheSweepOfItsBuffs) {
  Buff()->DoAddBuff();
  caster_->OnUpdate();
  caster_->Buffs().front()->remove_flag = true;
  caster_->OnUpdate();
  EXPECT_EQ(caster_->steps, "troop1 idle1 troop1 idle0 ");
}

TEST_F(CorePoints, WhatTheCoreBuildsBearsTheNamesOfItsBattle) {
  Types().Include(RegisterElsewhere);
  const Ref<SkillBase> skill = Skill();
  const Ref<EffectBase> effect = skill->SkillEffectList().front();
  EXPECT_EQ(skill->Type().Name(), "Test.SkillCatElse");
  EXPECT_EQ(effect->Type().Name(), "Test.Effect06EnergyAddElse");
  EXPECT_TRUE(effect.As<Effect06EnergyAdd>());

  const auto [type, row] = BuffRow();
  caster_->AddBuffToSelf(type, row, 1000);
  EXPECT_EQ(caster_->Buffs().front()->Type().Name(), "Test.SkillBuffElse");
}

}  // namespace
}  // namespace dusk::battle
