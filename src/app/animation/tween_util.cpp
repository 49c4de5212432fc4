/*
 * Builds tweens for transforms and widgets and returns them to the caller, who can group them with
 * DoSequence or stop them with DoKill. A null or destroyed target gives an empty Ref. Nothing is
 * recorded here, so a new tween does not replace an earlier one of its kind as it does in
 * AnimationSystem.
 */
#include "app/animation/tween_util.h"

#include "engine/ui/toolkit/widget.h"

namespace dusk::explore {
namespace {

// T is deduced from the getter, the setter and end alike, so all three must use the same type by
// value. The lambdas hold a bare reference, so the tween must not outlive the widget; SetTarget is
// what ties the two together.
template <class T>
Tween& TweenWidget(Widget& widget, T (Widget::*get)() const, void (Widget::*set)(T), T end, float duration) {
  return Tween::To<T>([&widget, get] { return (widget.*get)(); }, [&widget, set](T value) { (widget.*set)(value); },
                      end, duration)
      ->SetTarget(widget);
}

}  // namespace

Ref<Tween> TweenUtil::DoLocalMove(Transform* transform, Vector3 end_value, float duration, Action on_complete,
                                  Ease ease) {
  if (!IsLive(transform)) return {};
  return TweenLocalPosition(*transform, end_value, duration)->SetEase(ease).OnComplete(std::move(on_complete));
}

Ref<Tween> TweenUtil::DoLocalPath(Transform* transform, std::vector<Vector3> points, float duration, PathType path_type,
                                  Action on_complete, Ease ease) {
  if (!IsLive(transform)) return {};
  return TweenLocalPath(*transform, std::move(points), duration, path_type)
      ->SetEase(ease)
      .OnComplete(std::move(on_complete));
}

Ref<Tween> TweenUtil::DoLocalRotate(Transform* transform, Vector3 end_value, float duration, Action on_complete,
                                    Ease ease) {
  if (!IsLive(transform)) return {};
  return TweenLocalEulerAngles(*transform, end_value, duration)->SetEase(ease).OnComplete(std::move(on_complete));
}

Ref<Tween> TweenUtil::DoUiRotationY(Widget* widget, float y, float duration, Action on_complete, Ease ease) {
  if (!IsLive(widget)) return {};
  Tween& tween = TweenWidget(*widget, &Widget::RotationY, &Widget::SetRotationY, y, duration);
  return tween.SetEase(ease).OnComplete(std::move(on_complete));
}

Ref<Tween> TweenUtil::DoUiDisplayPosition(Widget* widget, Vector2 position, float duration, Action on_complete,
                                          Ease ease) {
  return DoUiPosition(widget, position, duration, std::move(on_complete), {}, ease);
}

Ref<Tween> TweenUtil::DoUiPosition(Widget* widget, Vector2 position, float duration, Action on_complete,
                                   Action on_update, Ease ease) {
  if (!IsLive(widget)) return {};
  Tween& tween = TweenWidget(*widget, &Widget::Position, &Widget::SetPosition, position, duration);
  return tween.SetEase(ease).OnUpdate(std::move(on_update)).OnComplete(std::move(on_complete));
}

Ref<Tween> TweenUtil::DoUiScale(Widget* widget, Vector2 scale, float duration, Action on_complete, Ease ease) {
  if (!IsLive(widget)) return {};
  Tween& tween = TweenWidget(*widget, &Widget::Scale, &Widget::SetScale, scale, duration);
  return tween.SetEase(ease).OnComplete(std::move(on_complete));
}

Ref<Tween> TweenUtil::DoSequence(bool sync, const std::optional<std::vector<Ref<Tween>>>& tweens, Action on_complete) {
  // No list gives an empty Ref, but an empty list still gives a sequence with its callback. For
  // tweens of 1 and 2 seconds, sync starts both at 0 and ends after 2; otherwise they follow each
  // other and take 3.
  if (!tweens) return {};
  const Ref<TweenSequence> sequence = TweenSequence::Start();
  for (const Ref<Tween>& tween : *tweens) sync ? sequence->Insert(0, tween) : sequence->Append(tween);
  return sequence->OnComplete(std::move(on_complete));
}

void TweenUtil::DoKill(Tween* tween) {
  // Null is accepted because the builders give an empty Ref when they have no live target.
  if (tween) tween->Kill();
}

}  // namespace dusk::explore
