#pragma once
// A piece that the player drags across the scene onto numbered slots. A slot is an object whose name ends in its
// number, with a collider below it, a child "Selected" that lights while the piece is over it, and a child
// "SlotText" whose renderer shows in place of its first child, an effect, while the piece is there.

#include "app/touch/lock_input.h"
#include "engine/input/gestures.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace dusk::world {

/// Drags its object by one finger that came down on it, keeping the finger's first offset and below 65 % of the
/// screen's height, and tells which slot it was dropped on.
class TransformChecker final : public Component, public app::ITouchableListener {
 public:
  /// The flag of the piece's own transformer. The piece follows the finger by itself, so the flag moves nothing; it
  /// is off from the start of each drag, and the input lock and the scripts switch it.
  bool CanTouch() const { return transformer_enabled_; }
  void SetCanTouch(bool can_touch) override { transformer_enabled_ = can_touch; }
  /// Raises `on_drop` with the number of the slot last entered, unless that is the slot the piece came from.
  void Drop();
  /// One step of a drag: the piece goes where the finger's ray meets the scene. The transformer is not used.
  void Transformed(Object* transformer, const DragPinchGesture& gesture);

  /// The slot last entered, and the one the drag began in.
  std::string c_name;
  std::string l_name;
  Vector3 start_pos;
  /// 0 while idle; 1 from the start of a drag, and one more for each slot entered.
  int trigger_count = 0;
  Event<int> on_drop;
  Event<Vector3> on_trans;
  Event<Vector3> on_transform_end;
  Ref<Camera> touch_camera;
  bool is_send_effect_active = false;
  /// Viewport offset from the finger to the piece; zero until the first step of a drag.
  Vector2 offset;

 private:
  friend class TransformBack;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { TrackTriggers(); }
  void Started();
  void Completed();
  /// Compares what the piece's colliders meet with what they met before.
  void TrackTriggers();
  void OnTriggerEnter(Collider& collider);
  void OnTriggerExit(Collider& collider);

  Ref<DragPinchGesture> gesture_;
  Weak<Collider> collider_;
  std::vector<Weak<Collider>> touching_;
  bool transformer_enabled_ = false;
  bool dragging_ = false;
};

/// A piece held by a container: it hands its drag to the `TransformChecker` below it and snaps all back at the end.
class TransformBack final : public Component, public app::ITouchableListener {
 public:
  bool CanTouch() const { return transformer_enabled_; }
  void SetCanTouch(bool can_touch) override { transformer_enabled_ = can_touch; }

  /// Offered to the scripts; nothing raises it.
  Event<Vector3> on_transform_end;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<DragPinchGesture> gesture_;
  Ref<TransformChecker> transform_checker_;
  bool transformer_enabled_ = false;
  bool dragging_ = false;
};

}  // namespace dusk::world
