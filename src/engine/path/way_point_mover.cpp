/*
 * Collects way points from an object's children and walks a mover along such a list frame by
 * frame. `Play`, `Stop` and `Pause` only set state; `Update` reads it, spends the frame's travel
 * on one target after another and raises the event at each arrival.
 */
#include "engine/path/way_point_mover.h"

#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"

namespace dusk {

std::vector<Weak<Transform>> WayPointPath::Waypoints() const {
  std::vector<Weak<Transform>> waypoints;
  for (const Ref<Transform>& child : GetTransform().ChildrenView()) waypoints.emplace_back(child);
  return waypoints;
}

void WayPointMover::SetWaypoints(std::vector<Weak<Transform>> waypoints) {
  waypoints_ = std::move(waypoints);
  current_ = 0;
}

void WayPointMover::Play() {
  playing_ = true;
  pause_left_ = 0;
  if (current_ >= static_cast<int>(waypoints_.size())) current_ = 0;
}

void WayPointMover::Update() {
  if (!playing_ || waypoints_.empty()) return;
  float seconds = Time::DeltaTime();
  if (pause_left_ > 0) {
    pause_left_ -= seconds;
    if (pause_left_ > 0) return;
    // The rest of the frame is still used: 0.1 s of pause in a 0.25 s frame leaves 0.15 s to move.
    seconds = -pause_left_;
    pause_left_ = 0;
  }
  Transform& transform = GetTransform();
  float step = speed * seconds;
  // A short way point may be passed within one frame; each one reached is still told, in order.
  for (size_t guard = 0; guard <= waypoints_.size() && playing_ && pause_left_ <= 0; ++guard) {
    const Ref<Transform> target = waypoints_[static_cast<size_t>(current_)];
    // A way point whose transform is gone ends the walk; it isn't skipped.
    if (!target) {
      playing_ = false;
      return;
    }
    const Vector3 from = transform.Position();
    const Vector3 to = target->Position();
    const float distance = glm::distance(from, to);
    if (face_direction && distance > 1e-5f) transform.SetRotation(LookRotation(to - from));
    if (distance > step) {
      transform.SetPosition(MoveTowards(from, to, step));
      return;
    }
    transform.SetPosition(to);
    // With a step of 5 and a target 2 away, 3 remain for the next one.
    step -= distance;
    const int reached = current_;
    const int count = static_cast<int>(waypoints_.size());
    if (reached + 1 < count) {
      current_ = reached + 1;
    } else if (loop) {
      current_ = 0;
    } else {
      playing_ = false;
    }
    // Raised after the state has moved on, so what a handler sets through `Stop`, `Pause` or
    // `SetWaypoints` stands, and the loop condition sees it.
    on_way_point_reached.RaiseGuarded(reached);
    if (step <= 0) return;
  }
}

}  // namespace dusk
