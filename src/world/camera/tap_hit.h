#pragma once
// Taps, long presses and releases on a map object, for the scripts. A touch over the interface reaches the map only
// through elements whose names begin with "UI".

#include "app/touch/lock_input.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"

namespace dusk::world {

/// Whether the ray through a screen point meets a collider of the object or below it; true for an object without
/// colliders. Without a camera given, that of the map, or else the main one, casts.
bool TouchReaches(const SceneObject& object, Vector2 screen_point, const Camera* camera = nullptr);

/// Hears the tap and press gestures of its object. With a collider on the object or below it, only touches whose ray
/// from the map's camera meets that object count.
class TapHit final : public Component, public app::ITouchableListener {
 public:
  bool CanTouch() const { return can_touch_; }
  void SetCanTouch(bool can_touch) override { can_touch_ = can_touch; }

  /// Screen points with z 0.
  Event<Vector3> on_input_click;
  Event<Vector3> on_press;
  Event<Vector3> on_release;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Raise(const Event<Vector3>& event, Vector2 point) const;
  bool ReachesMap(Vector2 point) const;

  Ref<TapGesture> tap_;
  Ref<PressGesture> press_;
  bool can_touch_ = true;
};

}  // namespace dusk::world
