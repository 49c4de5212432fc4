/*
 * Advances a space's clock by the capped, scaled frame time. With the default cap, a 0.2 s frame
 * at scale 0.5 adds 0.025.
 */
#include "kit/runtime/spaces/space_time.h"

#include "engine/scene/loop/time.h"
#include "kit/base/util/routines.h"

namespace dusk::kit {

void SpaceTime::Update() {
  real_delta_ = std::min(Time::DeltaTime(), max_delta);
  delta_ = real_delta_ * scale_;
  absolute_time_ += delta_;
}

Routine SpaceTime::Wait(float seconds) {
  // Measured on the scaled clock, so at scale 0 the wait does not end.
  const float end = absolute_time_ + seconds;
  while (end > absolute_time_) co_yield StillWaiting();
}

void SpaceTime::SetScale(float scale) {
  if (std::exchange(scale_, scale) != scale) on_scale_changed(scale);
}

}  // namespace dusk::kit
