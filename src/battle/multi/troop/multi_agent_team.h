#pragma once
// A hero's troop: its body leads, its soldiers follow in two columns and fall as the hero loses hit points.

#include "battle/multi/troop/unit_entity.h"
#include "battle/multi/unit/hero_entity.h"

namespace dusk::battle::multi {

/// Owned by the hero. The place of a soldier in the list is its place in the formation, and soldiers fall from the
/// last.
class MultiAgentTeam final : public Object {
 public:
  /// The fractions of hit points below which the soldiers beyond 1, 2 and 3 rows fall.
  static constexpr std::array<float, 3> kUnitHPArray{0.3f, 0.6f, 0.75f};

  /// The hero's battle id and the interval between shots are taken for the callers' sake, and not kept.
  MultiAgentTeam(int battle_hid, HeroEntity& leader, std::vector<Ref<UnitEntity>> army, float shoot_interval);

  void InitPos(const Vector3& leader_pos, const Vector3& team_forward);
  /// Each soldier's formation point around the destination.
  void SetPatrolDest(const Vector3& destination);
  /// Soldiers keep their last patrol point.
  void ClearPatrolDest();
  void SetUnitFree(bool value);
  /// Kills soldiers by the thresholds of `hp_fraction`.
  void OnArmyChange(float hp_fraction);
  /// The leader's step, then every soldier's.
  void OnUpdate();
  /// The leader ignores it while an ultimate runs, unless forced.
  void MoveTo(const Vector3& position, bool force);
  void StopMove();
  void LookAt(const Vector3& point);
  bool CalculatePath(const Vector3& destination, Vector3& reachable) const;
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Vector3 Forward() const;
  bool IsMoving() const;
  void SetCatSkillState(bool running);
  /// The soldiers; the leader is not touched.
  void Show(bool show);
  /// Every soldier, the fallen too, stops its fade and goes back to its pool.
  void Restore();
  void OnBattleOver();
  /// The leader's run clip.
  void OnPatrol();
  const std::vector<Ref<UnitEntity>>& GetArmyList() const { return army_list_; }
  Ref<HeroEntity> Leader() const { return team_leader_; }
  void DoShoot() {}
  void DoRush(bool /*on*/) {}
  void DoIdle() {}
  void DoHit() {}

  /// Cleared by `MoveTo`; nothing in the battle sets it.
  bool is_shooting = false;
  bool is_cat_skill_running = false;

 private:
  /// Where soldier `index` stands from the point it follows, facing `forward`: rows of two behind it.
  Vector3 FormationOffset(size_t index, Vector3 forward) const;

  Weak<HeroEntity> team_leader_;
  std::vector<Ref<UnitEntity>> army_list_;
  float radius_ = 1;
  int raw_num_ = 2;
};

}  // namespace dusk::battle::multi
