#pragma once
// The anchored rectangle that places a scene object in an interface, and the base of all that lives in one.

#include <optional>

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

namespace dusk {

/// Distances from the four edges of a rectangle; in content a list of left, top, right and bottom.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  Vector2 Total() const { return {left + right, top + bottom}; }
  bool operator==(const Insets&) const = default;
};

/// Sets the x and y of its transform from anchors in the parent's rectangle. Moving the transform moves it too.
/// Anchors and the pivot are fractions from the lower left corner.
class UiRect final : public Component {
 public:
  /// The rectangle of an object, which is added when it has none.
  static UiRect& Of(SceneObject& object) { return *object.GetOrAddComponent<UiRect>(); }

  Vector2 AnchorMin() const { return anchor_min_; }
  Vector2 AnchorMax() const { return anchor_max_; }
  Vector2 Pivot() const { return pivot_; }
  /// From the anchors to the pivot.
  Vector2 AnchoredPosition();
  /// How much larger it is than the span between its anchors.
  Vector2 SizeDelta() const { return size_delta_; }
  void SetAnchorMin(Vector2 anchor) { Change(anchor_min_, anchor); }
  void SetAnchorMax(Vector2 anchor) { Change(anchor_max_, anchor); }
  void SetPivot(Vector2 pivot) { Change(pivot_, pivot); }
  void SetAnchoredPosition(Vector2 position) { Change(position_, position); }
  void SetSizeDelta(Vector2 delta) { Change(size_delta_, delta); }

  /// From each anchor to the corner that belongs to it. Setting one leaves the other corner where it is.
  Vector2 OffsetMin() { return AnchoredPosition() - size_delta_ * pivot_; }
  Vector2 OffsetMax() { return AnchoredPosition() + size_delta_ * (1.0f - pivot_); }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
  /// Anchors it to the whole of its parent, with no offsets.
  void Stretch();

  Vector2 Size();
  /// Grows about the pivot, whatever the anchors.
  void SetSize(Vector2 size) { SetSizeDelta(size - AnchorSpan()); }
  /// In its own space, where the pivot is the origin.
  Rect LocalRect();
  /// Unscaled and unrotated, from the upper left corner of the parent with y down: the way screens are drawn up.
  Rect Frame();
  void SetFrame(Rect frame);
  /// Changes the anchors and leaves it where it is.
  void Reanchor(Vector2 min, Vector2 max);
  /// The box around its four corners in the world; on a screen canvas that is in pixels.
  Rect WorldRect();

  /// Where the ray meets its plane, in its own space; nothing when it runs alongside or away.
  std::optional<Vector2> LocalPoint(const Ray& ray) const;
  bool IsHitBy(const Ray& ray);

  /// Empty when the parent has no rectangle.
  Ref<UiRect> ParentRect();
  /// Catches up with a new parent or a moved transform. Every getter and every frame does so by itself.
  void Refresh();

 private:
  void Change(Vector2& field, Vector2 value);
  void SetOffsets(Vector2 min, Vector2 max);
  void Place(Rect frame);
  Rect ParentArea() const;
  Vector2 AnchorSpan();
  Vector2 AnchorPoint() const;
  void Apply();

  Vector2 anchor_min_{0.5f};
  Vector2 anchor_max_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 position_;
  Vector2 size_delta_{100};
  Vector2 size_{100};
  Weak<UiRect> parent_;
  /// What was last given to the transform and to the children, to notice a change by.
  Vector2 applied_position_;
  Rect applied_rect_;
};

/// A component that takes part in an interface. It gives its object a `UiRect` when there is none.
class UiElement : public Component {
 public:
  UiRect& GetRect() const;

  /// The size that its content asks for when it may be `width` wide; nothing when it has no wish.
  virtual std::optional<Vector2> Measure(float /*width*/) { return std::nullopt; }
  /// Places itself or its children. The canvas calls this before each frame is drawn, parents first; it must not
  /// call out to game code.
  virtual void Arrange() {}
  /// Whether a pointer inside its rectangle lands on it.
  virtual bool CatchesPointer() const { return false; }

 protected:
  void Awake() override { GetRect(); }

 private:
  mutable Ref<UiRect> rect_;
};

}  // namespace dusk
