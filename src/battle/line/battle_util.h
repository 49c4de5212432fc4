#pragma once
// The service of the single-line battle, and its rules: only the x coordinate counts.

#include "battle/core/battle_controller.h"
#include "battle/core/battle_service.h"

namespace dusk::battle {

class BattleUtil final : public BattleService {
 public:
  struct NearEnemy {
    /// Null when no enemy is alive.
    HeroBase* hero = nullptr;
    float distance = std::numeric_limits<float>::max();
  };

  /// Made on first use, at the root of the scene.
  static BattleUtil& Instance();
  /// "BattleRoot/TEMP"; empty while there is none.
  Ref<Transform> TempNode();
  /// 10001, 10002 and so on.
  int BattleObjId() { return ++battle_obj_id_; }

  /// The forced target, or else the nearest living enemy; of two as near, the one listed first.
  NearEnemy FindNearByEnemyHero(const HeroBase& hero) const;
  using BattleService::FindEnemyHeroList;
  ViewList FindEnemyHeroList(const UnitView& view) const;
  /// This battle has no colliders.
  HeroList FindHeroInCollider(int /*x*/, bool /*move_to_right*/, HeroCamp /*camp*/) const { return {}; }

  const RuleNames& Names() const override;
  BattleController* Controller() const override;
  HeroList FindTargetHeroes(int skill_target_id, const EffectBase& effect) override;
  bool HasEnemyInReach(const HeroBase& hero) override;
  Ref<EffectBase> CreateOwnEffect(const EffectSlot& slot) override;

 private:
  void Awake() override;

  mutable Weak<BattleController> controller_;
  Weak<Transform> temp_node_;
  int battle_obj_id_ = 10000;
};

}  // namespace dusk::battle
