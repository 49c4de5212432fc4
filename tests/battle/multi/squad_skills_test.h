#pragma once
// A small squad battlefield without troops: heroes that stand where they are put, the squad battle's rules, aiming,
// names and own effect kinds, and a controller that holds the two sides and the tables.

#include "app/lua/lua_system.h"
#include "battle/core/battle_controller.h"
#include "battle/core/unit/hero_base.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/skill/skill_multi.h"
#include "battle/multi/skill/targets_finding_multi.h"
#include "engine/scene/scene_object.h"
#include "support/battle/battle_rig.h"
#include "support/world_test.h"

namespace dusk::battle::multi {

/// Holds the sides and tables of the test's battle.
class Arena final : public BattleController {
 public:
  void Line(const HeroList& attackers, const HeroList& defenders) {
    Enlist(attackers_, ViewsOf(attackers));
    Enlist(defenders_, ViewsOf(defenders));
  }
  void BeginBattle() { is_battle_start_ = true; }

 private:
  static ViewList ViewsOf(const HeroList& heroes) {
    ViewList views;
    for (const Ref<HeroBase>& hero : heroes) {
      views.push_back(SceneObject::Create("View")->AddComponent<UnitView>());
      views.back()->hero_model = hero;
    }
    return views;
  }
};

/// The squad battle's rules, as `BattleUtilMulti` has them, over the arena's sides.
class SquadRules final : public BattleService {
 public:
  const RuleNames& Names() const override { return BattleUtilMulti::Instance().Names(); }
  BattleController* Controller() const override { return arena.Live(); }
  HeroList FindTargetHeroes(int id, const EffectBase& effect) override { return ChooseTargets(id, effect).heroes; }
  TargetChoice ChooseTargets(int id, const EffectBase& effect) override {
    return TargetsFindingMulti(*this).FindTargets(id, effect);
  }
  bool HasEnemyInReach(const HeroBase&) override { return false; }
  Ref<EffectBase> CreateOwnEffect(const EffectSlot& slot) override {
    return BattleUtilMulti::Instance().CreateOwnEffect(slot);
  }
  const AimRules& Aiming() const override { return BattleUtilMulti::Instance().Aiming(); }
  const BattleClasses& Classes() const override { return BattleUtilMulti::Instance().Classes(); }

  Weak<Arena> arena;
};

/// Stands where it is put, with 10000 hit points, attack and defence 100 and 10 soldiers; notes its troop's rushes.
class Stander final : public HeroBase {
 public:
  Stander(BattleService& battle, int id, Vector3 position);
  Vector3 Position() const override { return position_; }
  void SetPosition(Vector3 position) override { position_ = position; }
  void AdjustFacingByTarget(const HeroBase& target) override { turned_to = target.battle_hid; }
  void DoRush(bool is_rush) override { rushes += is_rush ? "R" : "r"; }
  void CreateBattleProperties() override {}
  void SetProperty(std::string_view name, int value) { battle_property_map_[Battle().GetConst(name)] = value; }

  int turned_to = 0;
  std::string rushes;

 private:
  int RangeClassOf(float) const override { return 1; }

  Vector3 position_;
};

class SquadSkills : public WorldTest {
 protected:
  SquadSkills();

  Value Play(std::string_view source) { return rig_.Run(source); }
  int K(std::string_view name) { return rules_->GetConst(name); }

  /// A hero at `position`; ids above 200 defend.
  Ref<Stander> Hero(int id, Vector3 position);
  /// Puts the heroes on their sides by their ids.
  void Line(const std::vector<Ref<Stander>>& heroes);

  /// A row of the target table, and its id.
  int Target(BaseSkillTargetConfig row);
  /// The enemies, nearest first.
  int Nearest(int count = 99);
  /// A skill of `caster` from the Lua table constructor `effects`, for which see `skill` in the fixture.
  Ref<SkillBase> Skill(HeroBase& caster, std::string_view effects, int level = 1);
  /// A buff row in `group`, with the effects of `effects`, and its type.
  int BuffRow(int group, std::string_view effects = "{}");
  /// The row of a buff made by `BuffRow`, as a skill that adds it reads it.
  std::shared_ptr<const SkillRow> BuffOf(int type);

  BattleRig rig_{[this](float seconds) { Frames(1, seconds); }};
  Ref<Arena> arena_;
  Ref<SquadRules> rules_;
  std::vector<Ref<Stander>> heroes_;
};

}  // namespace dusk::battle::multi
