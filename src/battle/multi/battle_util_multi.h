#pragma once
// The service of the squad battle, and its rules: heroes and soldiers stand on the ground plane, and skills reach
// them through circles, sectors and rectangles.

#include "battle/core/battle_controller.h"
#include "battle/core/battle_service.h"
#include "battle/multi/multi_types.h"

namespace dusk {
class Animator;
}

namespace dusk::battle::multi {

class BattleUtilMulti;
class HeroBattleControllerMulti;
class UnitAtkTargetBase;
struct UnitData;

/// What the skills of the squad battle lend its rules: how an effect finds its targets, and the kinds of effect that
/// are this battle's own. The skill part of the battle plugs them in when its types are registered; without them a
/// search finds nobody, with an error in the log, and no kind is the battle's own.
struct SkillRulesMulti {
  HeroList (*find_targets)(BattleUtilMulti& battle, int skill_target_id, const EffectBase& effect,
                           Ref<HeroBase>& look_at) = nullptr;
  Ref<EffectBase> (*create_own_effect)(const EffectSlot& slot) = nullptr;
};

/// One per scene. The controller owns the units and the speed that it reads.
class BattleUtilMulti final : public BattleService {
 public:
  /// Made on first use, under `TempNode`.
  static BattleUtilMulti& Instance();
  /// Empty while there is none; never makes one.
  static Ref<BattleUtilMulti> TryGetInstance();
  /// "Battle45Root/TEMP"; empty while there is none, and looked for again at the next call.
  Ref<Transform> TempNode();

  /// The battle's share of this frame: the engine's, or during an ultimate's pause the real one at the chosen speed.
  float GetDeltaTime() const { return GetDealtaTime(); }

  /// The soldier or hero of the other camp nearest to `origin_pos`, within the soldier's detection range. In close
  /// combat a target that enough soldiers already attack is passed over, and such a hero is the last resort. On equal
  /// distances a hero wins.
  Ref<UnitAtkTargetBase> FindNearByEnemyHero(const UnitData& unit_data, const Vector3& origin_pos, bool is_close_combat,
                                             int ignore) const;
  /// The living enemy nearest to `origin_pos` and less than `searching_range` from it, leaving out the one with the
  /// battle id `ignore`; of two as near, the one listed first.
  Ref<HeroBase> FindNearByEnemyHero(HeroCamp camp, const Vector3& origin_pos, float searching_range, int ignore) const;
  /// The same among the units of `enemies`.
  static Ref<HeroBase> FindNearByEnemyHero(const ViewList& enemies, const Vector3& origin_pos, float searching_range,
                                           int ignore);
  /// The forced target while it lives; otherwise the nearest enemy of the unit.
  Ref<HeroBase> FindNearByEnemyHero(const HeroBase& hero, float searching_range, int ignore) const;
  using BattleService::FindEnemyHeroList;
  /// The views of the other camp, the current wave's for the defenders: the controller's own list.
  const ViewList& FindEnemyHeroList(const UnitView& view) const;

  /// Whether `target_pos` lies in the rectangle that runs `width` along `face_dir` from `origin_pos` and is `height`
  /// wide across it. Heights do not count.
  static bool CheckRectRange(const Vector3& origin_pos, const Vector3& target_pos, const Vector3& face_dir, float width,
                             float height);
  /// Whether `target_pos` lies within `radius` of `origin_pos`, less than half of `angle` degrees off `face_dir`.
  static bool CheckSectorRange(const Vector3& origin_pos, const Vector3& target_pos, const Vector3& face_dir,
                               float angle, float radius);

  /// For every battle from now on, as the types are.
  static void PlugIn(const SkillRulesMulti& rules);
  /// Forwards to the skills' finder, which also says whom the caster should face.
  HeroList FindTargetHeroes(int skill_target_type, const EffectBase& effect, Ref<HeroBase>& look_at);

  /// Resets every trigger of the animator that is set; nothing for none.
  static void ResetAllTriggers(Animator* animator);

  /// The controller while there is one.
  HeroBattleControllerMulti* ControllerMulti() const;

  const RuleNames& Names() const override;
  BattleController* Controller() const override;
  HeroList FindTargetHeroes(int skill_target_id, const EffectBase& effect) override;
  /// The targets with the hero that the caster should face.
  TargetChoice ChooseTargets(int skill_target_id, const EffectBase& effect) override;
  bool HasEnemyInReach(const HeroBase& hero) override;
  Ref<EffectBase> CreateOwnEffect(const EffectSlot& slot) override;
  /// A look-at hero, buffs that never turn their caster, and effects that forget their targets before each roll.
  const AimRules& Aiming() const override;
  /// The core's classes under the squad battle's names.
  const BattleClasses& Classes() const override;

 private:
  void Awake() override;
  void OnDestroy() override;

  Weak<Transform> temp_node_;
};

}  // namespace dusk::battle::multi
