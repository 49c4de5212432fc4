#pragma once
// The camera of a level, which frames the board inside the rectangle that the screen keeps for it.

#include "kit/base/values/easing.h"
#include "kit/runtime/items/space_camera.h"
#include "match3/names.h"

namespace dusk::match3 {

/// A rectangle of the interface that says where it is. The one with the ID "FieldRect" is the place of the board.
class UIAreaRect final : public kit::UIBehaviour {
 public:
  void UpdateParameters();

  /// Switches off the picture by which a designer sees it.
  bool hide_image = true;
  /// Of its pivot, from the centre of its canvas. These three are in units of that canvas.
  Vector2 position;
  Vector2 size;
  Vector2 screen_size;
  /// The vertical view sizes that a camera may take for it.
  kit::FloatRange cam_size_range{0.1f, 100};
  Event<> on_changed;

 private:
  void OnRegister() override;
  void OnEnable() override { UpdateParameters(); }
  void LateUpdate() override;

  /// What `on_changed` last announced.
  std::array<Vector2, 3> announced_;
};

/// Where an area is left out, it takes the first that is enabled. Without any it stays where it is.
class LevelCamera final : public kit::SpaceCamera {
 public:
  struct Framing {
    Vector2 position;
    /// From the middle of the view to its top.
    float size;
  };

  /// Frames that board now, and whenever an area changes.
  void SetField(const Ref<Field>& field);
  void OnUIRectChanged();
  Rect GetFieldRect() const;

  std::optional<Framing> EdgeToPositionAndSize(Rect edge, Ref<UIAreaRect> ui_area = {}) const;
  void AlignToFieldEdge(Rect edge, const Ref<UIAreaRect>& ui_area = {});
  /// Glides by the engine's time, after any glide that is under way.
  Routine MoveTo(Rect edge, Ref<UIAreaRect> ui_area, float duration, kit::Easing easing);
  Routine RefreshPositionSmooth() { return MoveTo(GetFieldRect(), {}, 1, kit::Easing::InOutQuad); }

  void OnAddToSpace(Space& joined) override;
  void OnRemoveFromSpace(Space& left) override;

 private:
  void Show(const Framing& framing);

  std::vector<Ref<UIAreaRect>> ui_area_rects_;
  Weak<Field> field_;
  bool animate_ = false;
};

}  // namespace dusk::match3
