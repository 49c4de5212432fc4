/*
 * Stretches a rectangle over its parent, or blends one between two siblings. `SetTime`, enabling
 * and animating all lead to `Refresh`, which reads both siblings anew.
 */
#include "kit/pages/rect_transforms.h"

namespace dusk::kit {

void Maximize(UiRect& rect) {
  rect.GetTransform().ResetLocal();
  rect.Stretch();
}

void RectTransformLerp::SetTime(float time) {
  time = Clamp01(time);
  // An unchanged time does not refresh, even if a sibling has moved since.
  if (std::exchange(time_, time) != time) Refresh();
}

void RectTransformLerp::Refresh() {
  if (!IsActiveAndEnabled() || !rect_start || !rect_end) return;
  Transform& own = GetTransform();
  const Transform& from = rect_start->GetTransform();
  const Transform& to = rect_end->GetTransform();
  // Anchors and offsets are relative to the parent, so blending them makes sense only under the
  // same one.
  if (from.Parent() != own.Parent() || to.Parent() != own.Parent()) return;

  // An easing may overshoot; a value of 1.1 is held at 1.
  const float t = Clamp01(EasingFunctions::Evaluate(easing, time_));
  UiRect& rect = GetRect();
  rect.SetPivot(Lerp(rect_start->Pivot(), rect_end->Pivot(), t));
  rect.SetAnchorMin(Lerp(rect_start->AnchorMin(), rect_end->AnchorMin(), t));
  rect.SetAnchorMax(Lerp(rect_start->AnchorMax(), rect_end->AnchorMax(), t));
  rect.SetOffsetMin(Lerp(rect_start->OffsetMin(), rect_end->OffsetMin(), t));
  rect.SetOffsetMax(Lerp(rect_start->OffsetMax(), rect_end->OffsetMax(), t));
  own.SetLocalRotation(Slerp(from.LocalRotation(), to.LocalRotation(), t));
  own.SetLocalScale(Lerp(from.LocalScale(), to.LocalScale(), t));
}

}  // namespace dusk::kit
