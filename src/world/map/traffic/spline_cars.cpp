/*
 * Moves cars along spline paths by distance travelled, and holds them at red lights and behind
 * other cars. Each frame a car turns its trigger contacts into exit and enter calls, then drives,
 * and while it brakes for traffic it looks ahead at intervals. The sign of `force` tells driving
 * from braking, and `stopped` marks a hold by a light, which the end of that contact lifts. A
 * light steers the cars through its box alone, which changes with the phase.
 */
#include "world/map/traffic/spline_cars.h"

#include "engine/core/maths/random.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {

void TrafficCar::Awake() {
  if (!box_collider) box_collider = GetComponent<BoxCollider>();
  // Replaces an authored value. With intervals of their own, cars that brake together do not all
  // cast their rays in the same frame.
  check_time = Random::Range(0.5f, 1.8f);
  animator = GetComponentInChildren<Animator>();
}

void TrafficCar::OnEnable() {
  SetForce(max_force);
  stop_time = 0;
}

void TrafficCar::SetForce(float new_force) {
  force = new_force;
  if (const Ref<Animator> status = animator) status->SetInteger(status_name, force > 0 ? 0 : 1);
}

void TrafficCar::Update() {
  const Ref<SplinePath> path = spline_path;
  if (!path) return;
  if (const Ref<BoxCollider> own = box_collider) {
    const TriggerContacts::Changes changes = contacts_.Track(*own);
    // Exits go first: when a car leaves one light's trigger and enters another's in the same
    // frame, the exit would otherwise clear the `stopped` that the new light has just set.
    for (const Ref<dusk::Collider>& left : changes.exited) OnTriggerExit(*left);
    for (const Ref<dusk::Collider>& entered : changes.entered) OnTriggerEnter(*entered);
  }
  Drive(*path);
  if (force > 0 || stopped) return;
  stop_time += Time::DeltaTime();
  if (stop_time < check_time) return;
  stop_time = 0;
  CheckAhead();
}

void TrafficCar::Drive(SplinePath& path) {
  // With `max_speed` 10 and `max_force` 0.1, braking takes 0.2 off each frame, so a stop from full
  // speed lasts 50 frames. The outer clamp keeps braking from turning into reversing.
  speed = Clamp(speed + Clamp(force, -SlowDown * max_force, max_force), 0.0f, max_speed);
  distance_travelled += speed * Time::DeltaTime();
  Transform& transform = GetTransform();
  transform.SetPosition(path.GetPointAtDistance(distance_travelled, end_of_path_instruction));
  transform.SetRotation(path.GetRotationAtDistance(distance_travelled, end_of_path_instruction));
}

void TrafficCar::CheckAhead() {
  const Transform& transform = GetTransform();
  const auto hit = Physics::Raycast({transform.Position(), transform.Forward()}, kLookAhead, layer_mask);
  if (!hit) {
    SetForce(max_force);
    return;
  }
  const Ref<BoxCollider> own = box_collider;
  const bool touching = own && own->WorldBounds().Intersects(hit->collider->WorldBounds());
  // A hit alone does not keep the car braked: with a hit 5 units away and the boxes apart, it
  // drives on.
  if (touching || glm::distance(transform.Position(), hit->collider->GetTransform().Position()) < 0.02f) {
    Brake();
  } else {
    SetForce(max_force);
  }
}

void TrafficCar::OnTriggerEnter(dusk::Collider& other) {
  const Ref<TrafficLight> light = other.GetComponent<TrafficLight>();
  if (light && light->elapse_time <= light->red) {
    stopped = true;
    stop_time = 0;
    Brake();
    return;
  }
  if (stopped) return;
  const Ref<TrafficCar> car = other.GetComponent<TrafficCar>();
  // A car that is already counting its wait is not braked for.
  if (!car || car->stop_time > 0) return;
  const Transform& transform = GetTransform();
  if (other.Raycast({transform.Position(), transform.Forward()}, kLookAhead)) Brake();
}

void TrafficCar::OnTriggerExit(dusk::Collider& other) {
  if (!other.GetComponent<TrafficLight>()) return;
  // The force stays negative here. `Update` now counts again, and `CheckAhead` lets the car go
  // once `check_time` has passed.
  stopped = false;
  stop_time = 0;
}

void TrafficLight::Awake() {
  box_collider_ = GetComponent<BoxCollider>();
  if (const Ref<BoxCollider> box = box_collider_) old_center_ = box->center;
}

void TrafficLight::Update() {
  elapse_time += Time::DeltaTime();
  if (const Ref<BoxCollider> box = box_collider_) {
    // `is_trigger` also remembers the phase shown, so each switch runs once and not every frame.
    if (red < elapse_time && box->is_trigger) {
      box->is_trigger = false;
      box->center = {0, 10, 0};
      ShowPhase(false);
    }
    if (elapse_time < red && !box->is_trigger) {
      box->is_trigger = true;
      box->center = old_center_;
      ShowPhase(true);
    }
  }
  // With `red` 5 and `green` 3 the cycle restarts once 8 is passed. This comes after the checks,
  // so red shows from the next frame.
  if (elapse_time > green + red) elapse_time = 0;
}

void TrafficLight::ShowPhase(bool red_phase) {
  if (const Ref<SceneObject> shown = red_light) shown->SetActive(red_phase);
  if (const Ref<SceneObject> shown = green_light) shown->SetActive(!red_phase);
}

void TrafficPathRandom::Awake() {
  traffic_car_ = GetComponent<TrafficCar>();
  const Ref<TrafficCar> car = traffic_car_;
  if (!car || paths.empty()) return;
  car->spline_path = paths[static_cast<size_t>(Random::Range(0, static_cast<int>(paths.size())))];
  car->distance_travelled = Random::Range(range.x, range.y);
}

}  // namespace dusk::world
