#pragma once
// A window on a larger rectangle, moved by dragging or by the wheel. With a `UiStack` on the content it is a list.

#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_pointer.h"

namespace dusk {

/// It coasts after a drag, and springs back from beyond an end. Both run on unscaled time.
class UiScroll final : public UiClip, public IPointerHandler {
 public:
  /// How far the content is scrolled to the right and down.
  Vector2 Offset() const { return offset_; }
  /// Stops any movement, and stays between zero and `MaxOffset`.
  void SetOffset(Vector2 offset);
  Vector2 MaxOffset() const;
  /// Scrolls as little as brings a child of the content into view.
  void Reveal(UiRect& child);

  bool CatchesPointer() const override { return true; }
  void Arrange() override;
  void OnPointerDown(PointerEvent&) override { velocity_ = {}; }
  bool OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent&) override { dragging_ = false; }
  void OnScroll(PointerEvent& event) override;

  Weak<UiRect> content;
  bool horizontal = false;
  bool vertical = true;
  Event<Vector2> on_scrolled;

 private:
  void Update() override;
  void OnDisable() override;
  Vector2 Axes() const { return {horizontal ? 1 : 0, vertical ? 1 : 0}; }
  Vector2 Clamped(Vector2 offset) const;
  void Coast(float seconds);
  void MoveTo(Vector2 offset);

  Vector2 offset_;
  Vector2 velocity_;
  Vector2 last_offset_;
  /// Where the finger and the content were when the drag began.
  Vector2 grab_point_;
  Vector2 grab_offset_;
  bool dragging_ = false;
};

}  // namespace dusk
