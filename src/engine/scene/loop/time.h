#pragma once
// Game time, in seconds. Apart from `RealtimeSinceStartup` it stands still within a frame.

#include "engine/core/system/clock.h"

namespace dusk {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxTimeScale = 100;

  /// Scaled time since the world began.
  static float Now();
  static double PreciseNow();
  static float UnscaledNow();
  /// Read from the current clock at each call.
  static float RealtimeSinceStartup();

  /// The scaled length of this frame; inside a fixed step, of that step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  /// 0 before the first frame.
  static int FrameCount();

  static float TimeScale();
  /// Holds from the next frame, within 0 and `kMaxTimeScale`.
  static void SetTimeScale(float scale);
  /// Forgets the time that waits for a fixed step, so that what begins now takes the same fixed steps in its frames
  /// whatever ran before it. Fixed steps already due in this frame are not taken.
  static void RestartFixedSteps();
};

/// What `Time` reads. Only the frame loop moves it.
class FrameClock {
 public:
  void BeginFrame(float seconds);
  /// Enters the next fixed step that is due; false, and back in the frame, when there is none.
  bool NextFixedStep();

 private:
  friend class Time;

  double real_start_ = Clock::Current().RealSeconds();
  double now_ = 0;
  double unscaled_now_ = 0;
  double unstepped_ = 0;
  float delta_ = 0;
  float unscaled_delta_ = 0;
  float scale_ = 1;
  int frame_ = 0;
  bool in_fixed_step_ = false;
};

}  // namespace dusk
