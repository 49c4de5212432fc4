#pragma once
// Placing interface rectangles: over the whole parent, or between two others.

#include "engine/ui/layer/ui_rect.h"
#include "kit/base/values/easing.h"
#include "kit/runtime/presentation/content_animator.h"

namespace dusk::kit {

/// Resets its transform and stretches it over its parent.
void Maximize(UiRect& rect);

/// Blends its own rectangle between two siblings.
class RectTransformLerp final : public UiElement, public IOnAnimateHandler {
 public:
  /// From 0 to 1.
  float Time() const { return time_; }
  void SetTime(float time);
  /// Nothing unless it is active and enabled, and all three have one parent.
  void Refresh();
  void OnAnimate() override { Refresh(); }

  Weak<UiRect> rect_start;
  Weak<UiRect> rect_end;
  Easing easing = Easing::Linear;

 private:
  void OnEnable() override { Refresh(); }

  float time_ = 0;
};

}  // namespace dusk::kit
