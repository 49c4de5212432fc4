/*
 * Moves a dragged piece over the scene and tells which slot it was let go on. Started decides
 * whether the drag belongs to the piece, Transformed moves it along the finger's ray, and
 * TrackTriggers compares overlaps on each update to learn which slots it entered or left.
 * Completed then drops the piece, puts it back at its local origin and clears the offset for the
 * next drag. TransformBack runs a like course from a container, calling Transformed and Drop of
 * the checker below it and writing its trigger count and offset.
 */
#include "world/camera/transform_checker.h"

#include <algorithm>
#include <limits>

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "world/camera/tap_hit.h"

namespace dusk::world {
namespace {

constexpr float kHighestViewport = 0.65f;
constexpr float kReach = 1000;

Ref<Transform> ParentOf(const Collider& collider) { return collider.GetTransform().Parent(); }

void SetChildActive(const Ref<Transform>& slot, std::string_view child, bool active) {
  if (!slot) return;
  if (const Ref<Transform> found = slot->Find(child)) found->GetSceneObject().SetActive(active);
}

/// The slot's effect, the first child of its "SlotText", and that text's renderer.
std::pair<Ref<SceneObject>, Ref<Renderer>> EffectOf(const Ref<Transform>& slot) {
  const Ref<Transform> text = slot ? slot->Find("SlotText") : nullptr;
  if (!text) return {};
  const Ref<SceneObject> effect =
      text->ChildCount() > 0 ? Ref<SceneObject>(text->GetChild(0).GetSceneObject()) : nullptr;
  return {effect, text->GetSceneObject().GetComponent<Renderer>()};
}

}  // namespace

void TransformChecker::Awake() {
  gesture_ = GetSceneObject().GetOrAddComponent<DragPinchGesture>();
  gesture_->max_pointers = 1;
}

void TransformChecker::OnEnable() {
  app::LockInput::Add(*this);
  trigger_count = 0;
  SetCanTouch(false);
  gesture_->on_started.Add(*this, &TransformChecker::Started);
  gesture_->on_transformed.Add(*this, [this] {
    if (dragging_) Transformed(nullptr, *gesture_);
  });
  gesture_->on_completed.Add(*this, &TransformChecker::Completed);
}

void TransformChecker::OnDisable() {
  app::LockInput::Remove(*this);
  gesture_->on_started.Remove(*this);
  gesture_->on_transformed.Remove(*this);
  gesture_->on_completed.Remove(*this);
  // A drag cut off by disabling must not go on when the object is enabled again.
  dragging_ = false;
}

void TransformChecker::Started() {
  // The gesture hears fingers anywhere; a drag is this piece's only when it began on it.
  dragging_ = TouchReaches(GetSceneObject(), gesture_->ActivePointers().front().start_position, touch_camera.Get());
  if (!dragging_) return;
  SetCanTouch(false);
  const Ref<Transform> parent = GetTransform().Parent();
  l_name = parent ? parent->GetSceneObject().Name() : "";
  trigger_count = 1;
}

void TransformChecker::Transformed(Object* /*transformer*/, const DragPinchGesture& gesture) {
  if (!touch_camera) return;
  const Vector2 finger = gesture.ScreenPosition() / Vector2(touch_camera->PixelSize());
  // An offset of almost zero counts as not taken yet. The first step takes it, so that the piece
  // does not jump to the finger: with the piece at viewport y 0.40 and the finger at 0.35, 0.05 is
  // kept for the steps that follow.
  if (glm::dot(offset, offset) < 1e-10f)
    offset = Vector2(touch_camera->WorldToViewportPoint(GetTransform().Position())) - finger;
  // Only the top is bounded: a finger at 0.62 with an offset of 0.05 aims at 0.65, not 0.67.
  const Vector2 aim(finger.x + offset.x, std::min(finger.y + offset.y, kHighestViewport));
  // When the ray meets nothing on the default layer within reach, the piece stays where it was,
  // and on_trans is still raised.
  if (const auto hit =
          Physics::Raycast(touch_camera->ViewportPointToRay(aim), kReach, Layers::MaskOf(Layers::kDefault))) {
    GetTransform().SetPosition(hit->point);
  }
  on_trans(Vector3(gesture.ScreenPosition(), 0));
}

void TransformChecker::Completed() {
  if (!std::exchange(dragging_, false)) return;
  // The handlers of on_drop run while the piece still lies where it was let go; the snap back
  // comes after them.
  Drop();
  GetTransform().SetLocalPosition({});
  SetCanTouch(false);
  offset = {};
  on_transform_end(Vector3(gesture_->ScreenPosition(), 0));
}

void TransformChecker::Drop() {
  // The drop is over before its handlers hear of it, so that one which drops again finds nothing more to drop.
  const std::string entered = std::exchange(c_name, {});
  trigger_count = 0;
  if (const Ref<Collider> collider = collider_) SetChildActive(ParentOf(*collider), "Selected", false);
  // The last character alone gives the number, so a name ending in 7 raises 7, and one ending in a
  // letter raises nothing.
  if (!entered.empty() && entered != l_name && std::isdigit(static_cast<unsigned char>(entered.back()))) {
    on_drop(entered.back() - '0');
  }
}

void TransformChecker::TrackTriggers() {
  std::vector<Weak<Collider>> now;
  for (const Ref<Collider>& own : GetSceneObject().GetComponents<Collider>()) {
    if (!own->IsActiveAndEnabled()) continue;
    for (const Ref<Collider>& other : Physics::OverlapBox(own->WorldBounds(), kAllLayers)) {
      if (&other->GetSceneObject() == &GetSceneObject()) continue;
      // Two colliders of the piece may meet the same other one; it is listed once, so that it is
      // entered once.
      if (std::ranges::find(now, other.Get(), &Weak<Collider>::Get) == now.end()) now.emplace_back(other);
    }
  }
  const std::vector<Weak<Collider>> before = std::exchange(touching_, now);
  // Exits come before entries because both share is_send_effect_active: when the piece goes
  // straight from one slot to another, the first must get its effect back and clear the flag
  // before the second sets it.
  for (const Weak<Collider>& left : before) {
    const Ref<Collider> collider = left;
    // A collider destroyed since the last update is gone from its weak reference and gets no exit.
    if (collider && std::ranges::find(now, collider.Get(), &Weak<Collider>::Get) == now.end()) OnTriggerExit(*collider);
  }
  for (const Weak<Collider>& entered : now) {
    const Ref<Collider> collider = entered;
    if (std::ranges::find(before, collider.Get(), &Weak<Collider>::Get) == before.end()) OnTriggerEnter(*collider);
  }
}

void TransformChecker::OnTriggerEnter(Collider& collider) {
  const Ref<Transform> slot = ParentOf(collider);
  c_name = slot ? slot->GetSceneObject().Name() : "";
  if (trigger_count > 0) {
    collider_ = collider;
    SetChildActive(slot, "Selected", true);
    const auto [effect, text] = EffectOf(slot);
    // Remembers whether there was a shown effect to hide, so that the exit restores only what an
    // entry changed.
    is_send_effect_active = effect && effect->ActiveSelf();
    if (is_send_effect_active) {
      effect->SetActive(false);
      if (text) text->SetEnabled(true);
    }
  }
  // A count that a script set at the top of the range stays there rather than wrapping to "idle".
  if (trigger_count < std::numeric_limits<int>::max()) ++trigger_count;
}

void TransformChecker::OnTriggerExit(Collider& collider) {
  const Ref<Transform> slot = ParentOf(collider);
  SetChildActive(slot, "Selected", false);
  if (!std::exchange(is_send_effect_active, false)) return;
  const auto [effect, text] = EffectOf(slot);
  if (effect) effect->SetActive(true);
  if (text) text->SetEnabled(false);
}

void TransformBack::Awake() {
  gesture_ = GetSceneObject().GetOrAddComponent<DragPinchGesture>();
  gesture_->max_pointers = 1;
}

void TransformBack::OnEnable() {
  app::LockInput::Add(*this);
  // Takes the first checker below the container and passes over one on the container itself.
  for (const Ref<TransformChecker>& checker : GetSceneObject().GetComponentsInChildren<TransformChecker>(true)) {
    if (&checker->GetSceneObject() != &GetSceneObject()) {
      transform_checker_ = checker;
      break;
    }
  }
  SetCanTouch(false);
  gesture_->on_started.Add(*this, [this] {
    const Camera* camera = transform_checker_ ? transform_checker_->touch_camera.Get() : nullptr;
    dragging_ = TouchReaches(GetSceneObject(), gesture_->ActivePointers().front().start_position, camera);
    if (dragging_ && transform_checker_) transform_checker_->trigger_count = 1;
  });
  gesture_->on_transformed.Add(*this, [this] {
    // The checker's own dragging_ plays no part here: this object's flag decides, and the
    // checker's object is what moves.
    if (dragging_ && transform_checker_) transform_checker_->Transformed(this, *gesture_);
  });
  gesture_->on_completed.Add(*this, [this] {
    if (!std::exchange(dragging_, false)) return;
    GetTransform().SetLocalPosition({});
    if (transform_checker_) transform_checker_->Drop();
    SetCanTouch(false);
    if (const Ref<Transform> slot = GetTransform().Find("Slot")) slot->SetLocalPosition({});
    if (transform_checker_) transform_checker_->offset = {};
  });
}

void TransformBack::OnDisable() {
  app::LockInput::Remove(*this);
  gesture_->on_started.Remove(*this);
  gesture_->on_transformed.Remove(*this);
  gesture_->on_completed.Remove(*this);
  dragging_ = false;
}

}  // namespace dusk::world
