#pragma once
// Easing curves. Scripts and content know them by these numbers.

namespace dusk {

// clang-format off
enum class Ease {
  Unset = 0,  ///< Out-quad, as is any number outside this list.
  Linear = 1,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  /// The flashes go there, back, and there again.
  Flash = 32, InFlash, OutFlash, InOutFlash,
};
// clang-format on

/// Exactly 0 up to a `progress` of 0, and exactly 1 from 1 on. In between some curves overshoot.
float Eased(Ease ease, float progress);

}  // namespace dusk
