/*
 * Moves the world's clock once a frame and deals out fixed steps from the scaled time that has
 * built up. `BeginFrame` comes first; then `NextFixedStep` must be called until it gives false, or
 * `DeltaTime` would keep giving the length of a fixed step.
 */
#include "engine/scene/loop/time.h"

#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

/// Fixed steps beyond this many seconds in one frame are skipped, or a stall could never be caught up with.
constexpr double kMostCatchUp = 60;

FrameClock& Frames() { return WorldLocal<FrameClock>(); }

}  // namespace

float Time::Now() { return static_cast<float>(Frames().now_); }
double Time::PreciseNow() { return Frames().now_; }
float Time::UnscaledNow() { return static_cast<float>(Frames().unscaled_now_); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Clock::Current().RealSeconds() - Frames().real_start_); }
float Time::DeltaTime() { return Frames().in_fixed_step_ ? kFixedDeltaTime : Frames().delta_; }
float Time::UnscaledDeltaTime() { return Frames().unscaled_delta_; }
int Time::FrameCount() { return Frames().frame_; }
float Time::TimeScale() { return Frames().scale_; }
void Time::SetTimeScale(float scale) { Frames().scale_ = scale > 0 ? std::fmin(scale, kMaxTimeScale) : 0; }
void Time::RestartFixedSteps() { Frames().unstepped_ = 0; }

void FrameClock::BeginFrame(float seconds) {
  ++frame_;
  // A single NaN or infinity would otherwise stay in the running sums for good.
  unscaled_delta_ = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
  delta_ = unscaled_delta_ * scale_;
  unscaled_now_ += unscaled_delta_;
  now_ += delta_;
  unstepped_ = std::fmin(unstepped_ + delta_, kMostCatchUp);
}

bool FrameClock::NextFixedStep() {
  in_fixed_step_ = unstepped_ >= Time::kFixedDeltaTime;
  // The rest carries over: from nothing, a frame of 0.05 seconds gives two steps of 0.02 and
  // leaves about 0.01.
  if (in_fixed_step_) unstepped_ -= Time::kFixedDeltaTime;
  return in_fixed_step_;
}

}  // namespace dusk
