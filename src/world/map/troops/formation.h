#pragma once
// Troops on the world map as formations of small soldiers: the manager that runs their steering, the formation that
// the scripts seed, wound and animate, and the soldiers' parts.

#include <map>
#include <memory>

#include "app/base/singleton.h"
#include "engine/animation/tween/tween.h"
#include "engine/assets/asset.h"
#include "engine/core/routine.h"
#include "engine/render/renderers.h"
#include "world/map/troops/vehicle.h"

namespace dusk {
class SkinnedAnimationPlayer;
class MaterialPropertyBlock;
}  // namespace dusk

namespace dusk::world {

class Formation;
class HealthBar;
class Shoot;

/// The draws that seed a formation: a subtractive generator over 55 numbers, as the server's tools draw them, so
/// that one seed gives the same soldiers everywhere.
class FormationRandom {
 public:
  explicit FormationRandom(int32_t seed);
  /// From 0 up to, but not including, 1.
  double Sample();
  /// From `lo` up to, but not including, `hi`; `lo` when they are equal.
  int Next(int lo, int hi);

 private:
  std::array<int32_t, 56> table_{};
  int a_ = 0;
  int b_ = 21;
};

/// Owns the steering of every formation, and runs it only while the world camera's level is not 0: the jobs start in
/// its update and end after all updates of the frame.
class TroopsManager final : public app::MonoSingleton<TroopsManager> {
 public:
  const Ref<world::JobSteeringSystem>& JobSteeringSystem() const { return system_; }
  /// The camera exists and does not look from its nearest level.
  static bool IsSteering();

  Vector3 allowedMovementAxes{1, 0, 1};

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void AfterUpdates();

  Ref<world::JobSteeringSystem> system_;
};

/// A soldier: a vehicle of its formation with an animation player below it.
class Unit final : public Component {
 public:
  static constexpr const char* StateRun = "Run";
  static constexpr const char* StateShoot = "Shoot";
  static constexpr const char* StateIdle = "Idle";

  /// Seeks its place again unless it shoots, then plays `aniName` after `random` seconds ("Run" from its start, others
  /// faded in over `crossFade`).
  void Play(const std::string& aniName, float crossFade, float random);
  /// Forgets the player and the shot that it found.
  void Reset();
  Ref<world::HealthBar> HealthBar();
  Ref<world::Vehicle> Vehicle();

  Vector2Int priorityRange{0, 20};
  int Priority = 0;

 protected:
  void OnDisable() override;

 private:
  Ref<SkinnedAnimationPlayer> Player();
  void Begin(const std::string& aniName, float crossFade);

  Weak<world::Vehicle> vehicle_;
  Weak<SkinnedAnimationPlayer> player_;
  Weak<world::Shoot> shoot_;
  Weak<world::HealthBar> bar_;
  Ref<Tween> _tween;
};

/// The health units of a formation's detailed soldiers, with their seeded hit points and the order they fall in.
class LodUnits {
 public:
  LodUnits(Formation& formation, std::vector<Ref<Unit>> units)
      : _formation(&formation), _healthUnits(std::move(units)) {}

  void Seed(int rand, bool isEdit);
  void SetHealth(float health, float duration);
  void SetState(const std::string& state);
  /// Every unit that is still there forgets its player and shot.
  void ResetUnits();

  const std::vector<Ref<Unit>>& HealthUnits() const { return _healthUnits; }
  const std::vector<int>& UnitsHp() const { return _unitsHp; }
  const std::vector<int>& UnitsHitCount() const { return _unitsHitCount; }
  const std::vector<int>& HitList() const { return _battleRecorders; }

 private:
  Formation* _formation;
  std::vector<Ref<Unit>> _healthUnits;
  std::vector<int> _unitsHp;
  std::vector<int> _unitsHitCount;
  std::vector<int> _battleRecorders;
  bool _isEdit = false;
};

/// A troop on the map. The scripts seed it, which fixes the soldiers that carry bars, their hit points and the order
/// in which they fall; then they set its health as a share and its animation state.
class Formation final : public Component {
 public:
  void UpdateVehicleTarget();
  void InitRand(const std::string& hashCode);
  /// A seed equal to the last does nothing but make the units look their parts up again; the first seed of 0 does
  /// nothing at all.
  void InitRand(int rand, bool isEdit);
  void SetVehicleEnable(bool enable);
  void Reset();
  /// Nothing before the first seed. Over `duration` seconds when it is above 0, with each bar starting after a short
  /// random wait.
  void SetHealth(float health, float duration);
  void SetState(const std::string& state, float crossFade);
  /// Sets the group's line toward `target`; nothing advances it.
  void MoveToPos(Vector3 target, float time);
  const std::vector<Ref<Unit>>& AllUnits();
  Vector3 Forward() const;
  void SetForward(Vector3 forward);

  const std::string& CurrentState() const { return _state; }
  int RandomSeed() const { return _randomSeed; }
  LodUnits* HealthData() const { return _lodUnits1.get(); }

  Weak<Transform> updateSourceRoot;
  Weak<Transform> updateTargetRoot;
  Weak<world::VehicleGroup> vehicleGroup;
  Vector2 healthBarRandom{0.1f, 0.2f};
  Vector2 shootRandom{0.1f, 0.2f};
  Weak<Transform> lod1;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine ApplyState(std::string state, float crossFade);

  Routine _stateRoutine;
  std::string _state;
  std::unique_ptr<LodUnits> _lodUnits1;
  std::vector<Ref<Unit>> _allUnits;
  bool all_units_built_ = false;
  int _randomSeed = 0;
};

/// The bar over a soldier. Its share of health goes to the material as "_Health".
class HealthBar final : public Component {
 public:
  float Hp() const { return _hp; }
  void SetHp(float hp);
  /// After `random` seconds, moves `Hp` to `health` over `duration`; the tween before it is killed.
  Ref<Tween> TweenTo(float health, float random, float duration);
  Ref<dusk::MeshRenderer> MeshRenderer();

 protected:
  void OnDisable() override;

 private:
  float _hp = 0;
  Weak<dusk::MeshRenderer> renderer_;
  Ref<MaterialPropertyBlock> block_;
  Ref<Tween> _tween;
};

/// Shows a soldier's shot effect for a moment on each shot event (id 0) of its animation.
class Shoot final : public Component {
 public:
  float delayHide = 0.2f;
  Weak<SceneObject> effect;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAnimationEvent(SkinnedAnimationPlayer& player, int id);
  Routine Flash();
  void Hide();

  Weak<SkinnedAnimationPlayer> player_;
};

/// A move of its object to a local point over a time, with a turn toward a facing. Nothing starts it by itself.
class Movement final : public Component {
 public:
  void Hold(Vector3 dir);
  void Move(Vector3 dir, Vector3 localPos, float time, float turnSpeed);
  void UpdatePos(float dt);
  Vector3 Forward() const { return _face; }

  bool isMoving = false;

 private:
  Vector3 _fromPos{0};
  Vector3 _toPos{0};
  Vector3 _face{0, 0, 1};
  float _turnSpeed = 0;
  float _time = 0;
  float _elapseTime = 0;
};

enum class State { None = 0, Idle = 1, Regress = 2, Move = 3, Attack = 4 };

/// A number for each state, kept for the scripts.
class StateIntAsset final : public Asset {
 public:
  std::map<State, int> map;
};

void RegisterTroopsTypes(TypeRegistry& types);

}  // namespace dusk::world
