#pragma once
// One hero of the squad battle. It has no place of its own: it stands, turns and walks where its troop's leader does.

#include <set>

#include "battle/core/unit/hero_base.h"
#include "battle/multi/battle_util_multi.h"

namespace dusk::battle::multi {

class MultiAgentTeam;
class UnitEntity;
class UnitViewMulti;

/// Its numbers, properties, energy, skills and buffs are the core's; the squad battle adds the troop, the current
/// enemy, patrol points and the soldiers that attack it.
class HeroBaseMulti : public HeroBase {
 public:
  BattleUtilMulti& BattleMulti() const;
  /// The base maximum, before the share of "HP_PERCENT".
  using HeroBase::SetMaxHp;

  // Where it stands: the troop team's leader. Without a team the position is zero and writes are ignored.
  Vector3 Position() const override;
  void SetPosition(Vector3 position) override;
  /// Turns the leader towards `target` when that is 10 degrees or more off its forward direction.
  void AdjustFacingByTarget(const HeroBase& target) override;
  bool IsMoving() const;
  /// The leader walks to `pos`; while an ultimate runs only when forced.
  void MoveTo(const Vector3& pos, bool is_force);
  void LookAt(const Vector3& pos);
  void StopMove();
  /// Places the leader and lines the soldiers up behind it.
  void InitPos(const Vector3& leader_pos, const Vector3& team_forward);
  /// Shows or hides the soldiers.
  void Show(bool show);
  /// Soldiers that fight on their own, or follow the formation.
  void SetUnitFree();
  void SetUnitFollow();
  void ArmyShoot();
  void ArmyIdle();
  void DoRush(bool is_rush) override;
  /// Tells the troop and its leader whether an ultimate runs.
  void SetCatSkillState(bool is_running);
  /// False, and the zero point, without a team.
  bool CalculatePath(const Vector3& move_dest, Vector3& real_dest) const;
  /// The troop's step of a patrol.
  void OnPatrol();
  void ClearPatrolDest();

  // Patrol points.
  /// dest1 + forward × `distance`, then dest1 + forward × 1.5.
  void SetPatrolDests(const Vector3& dest1, float distance);
  void SetPatrolDests(const Vector3& dest1, const Vector3& dest2);
  int CurPatrolDestIndex() const { return patrol_dest_index_; }
  /// Stored modulo the number of points; nothing without points.
  void SetCurPatrolDestIndex(int index);
  /// Zero without points.
  Vector3 CurPatrolDest() const;

  // The enemy.
  /// Keeps a living current enemy and answers null; otherwise picks the nearest within `searching_range`.
  Ref<HeroBaseMulti> DetectEnemy(int ignore);
  Ref<HeroBaseMulti> CurEnemyTarget() const { return cur_enemy_target_; }
  /// The current enemy while it lives; empty otherwise.
  Ref<HeroBaseMulti> LivingEnemyTarget() const;
  void SetCurEnemyTarget(HeroBaseMulti* target);
  /// A taunt: the target becomes the current enemy as well.
  void SetForceAttackTarget(SkillBase* buff, HeroBase* target) override;
  /// The midpoint between it and its current enemy; zero without one.
  Vector3 GetCenterPosBetweenEnemy(Vector3& center) const;
  /// Enemy soldiers in close combat with it.
  void AddAttackTarget(UnitEntity& soldier) { attack_by_units_.insert(&soldier); }
  void RemoveAttackTarget(UnitEntity& soldier) { attack_by_units_.erase(&soldier); }
  /// Fewer than 5 soldiers attack it.
  bool CanAttackByUnit() const { return attack_by_units_.size() < 5; }

  void ResetAI();

  /// The troop, set by the view.
  Ref<MultiAgentTeam> AgentTeam() const;
  /// Its view in the battle; empty without one.
  Ref<UnitViewMulti> ViewMulti() const;
  void SetAgentTeam(MultiAgentTeam* team);

  /// The core's end of a battle, then the troop's.
  void OnBattleOver() override;

  /// In scene units.
  float searching_range = 0;
  bool is_patroling = false;

 protected:
  HeroBaseMulti(HeroTypeEnum kind, int id, std::string model_name);

  /// What heroes and monsters take alike, once their numbers are read: energy, skills from `unit_row`, the AI,
  /// reach from `stats`, and how far it looks for an enemy.
  void Arm(const ConfigRow& unit_row, const ConfigRow& stats);

  /// 1 below 3 scene units, else 2.
  int RangeClassOf(float atk_distance) const override;
  /// The troop's step, which moves the body and the soldiers.
  void UpdateTroop() override;
  /// Soldiers that shoot with no enemy left go idle.
  void UpdateIdle() override;

 private:
  Weak<MultiAgentTeam> agent_team_;
  Weak<HeroBaseMulti> cur_enemy_target_;
  std::vector<Vector3> patrol_dest_list_;
  int patrol_dest_index_ = 0;
  std::set<UnitEntity*> attack_by_units_;
};

/// The units, their AI states and the heroes' bodies.
void RegisterMultiUnitTypes(TypeRegistry& types);

}  // namespace dusk::battle::multi
