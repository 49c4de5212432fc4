#pragma once
// Authored cars that drive spline paths, brake for red lights and for cars ahead, and traffic lights that keep a
// trigger in the cars' way while they are red.

#include "engine/animation/clip/animator.h"
#include "engine/path/spline_path.h"
#include "engine/physics/collider.h"

namespace dusk::world {

/// Drives along `splinePath`. Its speed changes by up to one `force` each frame, however long the frame: the cars
/// were tuned so. While braking it looks ahead every `checkTime` seconds to learn whether it may drive on; a red
/// light holds it until it leaves the light's trigger.
class TrafficCar final : public Component {
 public:
  static constexpr float SlowDown = 2.0f;
  /// Within this much of the ray, a car ahead is in the way.
  static constexpr float kLookAhead = 10;

  /// Drives on above 0 and brakes otherwise; the animator's status is 0 while driving and 1 while braking.
  void SetForce(float force);
  void Brake() { SetForce(-SlowDown * max_force); }

  float max_speed = 1;
  float speed = 0;
  float max_force = 1;
  float force = 0;
  float check_time = 0.5f;
  float stop_time = 0;
  bool stopped = false;
  Weak<SplinePath> spline_path;
  EndOfPathInstruction end_of_path_instruction = EndOfPathInstruction::Loop;
  float distance_travelled = 0;
  LayerMask layer_mask = kAllLayers;
  Weak<BoxCollider> box_collider;
  Weak<Animator> animator;
  /// The animator's integer parameter.
  std::string status_name = "status";

 private:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Drive(SplinePath& path);
  /// What the look ahead says, every `checkTime` while braking for traffic.
  void CheckAhead();
  void OnTriggerEnter(Collider& other);
  void OnTriggerExit(Collider& other);

  TriggerContacts contacts_;
};

/// Alternates a red and a green phase. While red its box is a trigger at its authored centre; while green it is
/// solid and lifted 10 units up, out of the cars' way.
class TrafficLight final : public Component {
 public:
  /// Red includes its last instant.
  bool IsPassing() const { return elapse_time > red; }
  Ref<BoxCollider> Collider() const { return box_collider_; }
  /// Where the trigger stands while red, in local space.
  Vector3 OldCenter() const { return old_center_; }

  Weak<SceneObject> red_light;
  Weak<SceneObject> green_light;
  /// Seconds.
  float red = 0;
  float green = 0;
  /// Seconds into the current cycle.
  float elapse_time = 0;

 private:
  void Awake() override;
  void Update() override;
  void ShowPhase(bool red_phase);

  Weak<BoxCollider> box_collider_;
  Vector3 old_center_;
};

/// Puts the car beside it on a random one of `paths`, at a random distance within `range`.
class TrafficPathRandom final : public Component {
 public:
  /// Smallest and largest starting distance.
  Vector2 range;
  std::vector<Weak<SplinePath>> paths;

  Ref<TrafficCar> Car() const { return traffic_car_; }

 private:
  void Awake() override;

  Weak<TrafficCar> traffic_car_;
};

void RegisterTrafficTypes(TypeRegistry& types);

}  // namespace dusk::world
