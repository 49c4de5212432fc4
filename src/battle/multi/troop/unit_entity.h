#pragma once
// One soldier of a hero's troop: it walks on the navigation mesh, chases the nearest enemy and plays its attacks.

#include <set>

#include "battle/multi/troop/agents.h"
#include "battle/multi/troop/unit_data.h"
#include "battle/multi/unit/hero_base_multi.h"
#include "battle/view/common/cloak.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace dusk::battle::multi {

class IUnitStateMachine;
class UnitEntity;
enum class StateEnum;

/// Something a soldier can attack: a hero or another soldier.
class UnitAtkTargetBase : public Object {
 public:
  virtual bool IsDead() const = 0;
  virtual Vector3 Position() const = 0;
  virtual float HalfColliderRange() const = 0;
  virtual int BattleHID() const = 0;
  virtual void RemoveAttackTarget(UnitEntity& soldier) = 0;
  virtual void AddAttackTarget(UnitEntity& soldier) = 0;
};

/// A hero that is gone counts as dead.
class HeroAtkTarget final : public UnitAtkTargetBase {
 public:
  explicit HeroAtkTarget(HeroBaseMulti& hero) : hero_(hero) {}
  bool IsDead() const override { return !hero_ || hero_->IsDead(); }
  Vector3 Position() const override { return hero_ ? hero_->Position() : Vector3(); }
  float HalfColliderRange() const override { return hero_ ? hero_->HalfColliderRange() : 0; }
  int BattleHID() const override { return hero_ ? hero_->battle_hid : 0; }
  void RemoveAttackTarget(UnitEntity& soldier) override {
    if (hero_) hero_->RemoveAttackTarget(soldier);
  }
  void AddAttackTarget(UnitEntity& soldier) override {
    if (hero_) hero_->AddAttackTarget(soldier);
  }
  Ref<HeroBaseMulti> Hero() const { return hero_; }

 private:
  Weak<HeroBaseMulti> hero_;
};

/// A soldier that is gone counts as dead.
class UnitAtkTarget final : public UnitAtkTargetBase {
 public:
  explicit UnitAtkTarget(UnitEntity& unit) : unit_(unit) {}
  bool IsDead() const override;
  Vector3 Position() const override;
  float HalfColliderRange() const override;
  int BattleHID() const override;
  void RemoveAttackTarget(UnitEntity& soldier) override;
  void AddAttackTarget(UnitEntity& soldier) override;
  Ref<UnitEntity> Unit() const { return unit_; }

 private:
  Weak<UnitEntity> unit_;
};

/// On a pooled soldier object. An invalid soldier ignores every request.
class UnitEntity final : public Component {
 public:
  /// Keeps a copy of the data, sets up its mover and its state machine.
  void Init(Transform& follow_trans, const UnitData& unit_data, int battle_hid);
  /// A carving mover over the object's navigation agent and obstacle, which it adds when they are missing. The body's
  /// radius is that of its bone binder, or 0.6.
  void InitMoveAgent();
  void OnUpdate();
  /// Keeps a living target, or picks the nearest.
  Ref<UnitAtkTargetBase> DetectEnemy(int ignore);
  void MoveTo(const Vector3& point);
  void SetFree(bool value) { is_free_ = value; }
  bool IsFree() const { return is_free_; }
  void SetPatrolDest(const Vector3& point);
  /// Keeps the patrol point.
  void ClearPatrolDest() {}
  void EnterPatrolState();
  void StopMove();
  bool CalculatePath(const Vector3& destination, Vector3& reachable);
  bool IsMoving() const;
  /// An attack distance below 5000 scene units.
  bool IsCloseCombat() const { return unit_data.attack_distance < 5000; }
  /// Fewer than 3 soldiers attack it.
  bool CanAttackByUnit() const { return attack_by_units_.size() < 3; }

  void DoAttack();
  void DoIdle(bool force);
  void DoRun();
  void DoHurt();
  void OnBattleOver();
  void LookAt(const Vector3& point);
  Vector3 Position() const { return GetTransform().Position(); }
  Vector3 Forward() const { return GetTransform().Forward(); }
  Quaternion Rotation() const { return GetTransform().Rotation(); }
  float GetAttackClipLength() const;
  /// The battle's frame time.
  float GetDeltaTime() const;

  bool IsInvalid() const { return is_invalid_; }
  /// Death: it leaves its target, fades out and goes back to its pool.
  void SetIsInvalid(bool invalid);
  void AddAttackTarget(UnitEntity& soldier) { attack_by_units_.insert(&soldier); }
  void RemoveAttackTarget(UnitEntity& soldier) { attack_by_units_.erase(&soldier); }
  /// The death clip, 1.5 s, then the object goes inactive.
  Routine Die();
  float CloakingValue() const { return cloak_.Alpha(); }
  /// 1 is opaque; above 1 changes nothing.
  void SetCloakingValue(float value, bool is_dead);
  /// Ends a death fade and gives the renderers their own materials back.
  void StopFade();
  /// Which of its states is current; `None` before `Init`.
  StateEnum CurState() const;

  UnitData unit_data;
  Ref<UnitAtkTargetBase> cur_attack_target;
  int battle_hid = 0;
  Vector3 cur_patrol_dest;
  bool have_patrol_dest = false;
  bool arrived_patrol_dest = false;
  /// Scene units.
  float half_collider_range = 0;

 private:
  bool is_invalid_ = false;
  bool is_free_ = false;
  Ref<IAnimationAgent> animation_agent_;
  Ref<IMoveAgent> move_agent_;
  Ref<IUnitStateMachine> state_machine_;
  Weak<Transform> follow_trans_;
  std::set<UnitEntity*> attack_by_units_;
  DeathFade death_fade_;
  Cloak cloak_;

  void Awake() override;
  /// A soldier taken off its object leaves its target's attackers, which hold it by address.
  void OnDestroy() override;
  void OnMove(bool moving);
  void DoDeadHide();
};

inline bool UnitAtkTarget::IsDead() const { return !unit_ || unit_->IsInvalid(); }
inline Vector3 UnitAtkTarget::Position() const { return unit_ ? unit_->Position() : Vector3(); }
inline float UnitAtkTarget::HalfColliderRange() const { return unit_ ? unit_->half_collider_range : 0; }
inline int UnitAtkTarget::BattleHID() const { return unit_ ? unit_->battle_hid : 0; }
inline void UnitAtkTarget::RemoveAttackTarget(UnitEntity& soldier) {
  if (unit_) unit_->RemoveAttackTarget(soldier);
}
inline void UnitAtkTarget::AddAttackTarget(UnitEntity& soldier) {
  if (unit_) unit_->AddAttackTarget(soldier);
}

}  // namespace dusk::battle::multi
