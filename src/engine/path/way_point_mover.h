#pragma once
// Walks an object from way point to way point at a steady speed.

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace dusk {

/// A path of way points: the children of its object, in child order.
class WayPointPath final : public Component {
 public:
  std::vector<Weak<Transform>> Waypoints() const;
};

/// Moves its object in world space toward each way point in turn, turning to face where it goes. It moves only
/// after `Play`, and raises `on_way_point_reached` with the index of each way point it reaches.
class WayPointMover final : public Component {
 public:
  /// Starts from the first way point again.
  void SetWaypoints(std::vector<Weak<Transform>> waypoints);
  const std::vector<Weak<Transform>>& Waypoints() const { return waypoints_; }
  void Play();
  void Stop() { playing_ = false; }
  /// Holds still for that many seconds of game time, then goes on; a later pause replaces an earlier one.
  void Pause(float seconds) { pause_left_ = std::max(seconds, 0.0f); }
  bool IsMoving() const { return playing_ && pause_left_ <= 0 && !waypoints_.empty(); }
  /// The way point it is heading for.
  int Current() const { return current_; }

  /// World units per second.
  float speed = 1;
  /// After the last way point it heads for the first again; otherwise it stops there.
  bool loop = true;
  bool face_direction = true;
  Event<int> on_way_point_reached;

 private:
  void Update() override;

  std::vector<Weak<Transform>> waypoints_;
  int current_ = 0;
  float pause_left_ = 0;
  bool playing_ = false;
};

}  // namespace dusk
