#pragma once
// A skeletal animation inside an interface.

#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/ui/layer/ui_graphic.h"

namespace dusk {

/// Draws the skeleton that is played on its object, with the figure's origin at the pivot.
class UiSkeletonImage final : public UiGraphic {
 public:
  UiSkeletonImage() { catches_pointer = false; }

  /// How many units of the interface make one of the figure.
  float pixels_per_unit = 100;

 private:
  void Draw(DrawList& list, const UiBrush& brush) override {
    const Ref<SkeletonPlayer> player = GetComponent<SkeletonPlayer>();
    if (!player) return;
    const Matrix4 space = list.GetTransform();
    list.SetTransform(space * Compose({}, {}, Vector3(pixels_per_unit)));
    player->Draw(list, brush.material, color * brush.tint);
    list.SetTransform(space);
  }
};

/// It gives its object a `UiSkeletonImage` when there is none.
class SkeletonGraphic final : public SkeletonPlayer {
 private:
  void Awake() override {
    GetSceneObject().GetOrAddComponent<UiSkeletonImage>();
    SkeletonPlayer::Awake();
  }
};

}  // namespace dusk
