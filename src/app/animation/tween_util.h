#pragma once
// Tweens for the scripts, which hold what these give in order to chain or kill it. Without a target they give nothing.

#include <optional>

#include "engine/animation/tween/transform_tweens.h"

namespace dusk {
class Widget;
}

namespace dusk::explore {

struct TweenUtil {
  static Ref<Tween> DoLocalMove(Transform* transform, Vector3 end_value, float duration, Action on_complete = {},
                                Ease ease = Ease::OutQuad);
  static Ref<Tween> DoLocalPath(Transform* transform, std::vector<Vector3> points, float duration,
                                PathType path_type = PathType::Linear, Action on_complete = {},
                                Ease ease = Ease::OutQuad);
  static Ref<Tween> DoLocalRotate(Transform* transform, Vector3 end_value, float duration, Action on_complete = {},
                                  Ease ease = Ease::Linear);

  static Ref<Tween> DoUiRotationY(Widget* widget, float y, float duration, Action on_complete = {},
                                  Ease ease = Ease::Linear);
  /// A widget is its own display object.
  static Ref<Tween> DoUiDisplayPosition(Widget* widget, Vector2 position, float duration, Action on_complete = {},
                                        Ease ease = Ease::OutQuad);
  static Ref<Tween> DoUiPosition(Widget* widget, Vector2 position, float duration, Action on_complete = {},
                                 Action on_update = {}, Ease ease = Ease::Linear);
  static Ref<Tween> DoUiScale(Widget* widget, Vector2 scale, float duration, Action on_complete = {},
                              Ease ease = Ease::OutQuad);

  /// With `sync` the tweens run together, otherwise one after another.
  static Ref<Tween> DoSequence(bool sync, const std::optional<std::vector<Ref<Tween>>>& tweens,
                               Action on_complete = {});
  static void DoKill(Tween* tween);
};

}  // namespace dusk::explore
