/*
 * Flies an effect to its target frame by frame, then lets its trails run out. Each frame Logic
 * asks the target provider for a position and the interpolator for the next step, in that order.
 * Arrival or a lost target ends the flight, and on_complete follows in both cases.
 */
#include "match3/content/effects/node_effect.h"

#include "engine/animation/particles/trail_renderer.h"
#include "engine/scene/loop/time.h"
#include "kit/base/util/engine_extensions.h"

namespace dusk::match3 {
namespace {

constexpr float kArrivalDistance = 1e-5f;

}  // namespace

void NodeEffectLinearInterpolator::OnFrame() {
  // With a range of 2 to 10 and an acceleration of 4, the speed is 6 after one second and stays at
  // 10 from the second on.
  speed_ = speed_range_.Clamp(speed_ + acceleration_ * Time::DeltaTime());
}

Vector2 NodeEffectLinearInterpolator::GetNextPosition(Vector2 current, Vector2 target) const {
  return MoveTowards(current, target, speed_ * Time::DeltaTime());
}

NodeEffectCurveInterpolator::NodeEffectCurveInterpolator(float duration, float offset, float angle)
    : duration_(duration), offset_(kit::Rotate({offset, 0}, angle)) {}

void NodeEffectCurveInterpolator::OnFrame() {
  // Counts down from 1 to 0; without a duration it lands on the first frame.
  time_ = duration_ > 0 ? Clamp01(time_ - Time::DeltaTime() / duration_) : 0;
}

Vector2 NodeEffectCurveInterpolator::GetNextPosition(Vector2 /*current*/, Vector2 target) const {
  // Starts at the initial position and ends on the target, even a moving one. Halfway it is the
  // midpoint plus a quarter of the offset.
  return Lerp(target + offset_ * time_, initial_position_, time_);
}

Routine NodeEffectLogicProvider::Logic(Ref<Effect> effect) {
  const auto* given = FindCallback<NodeCallback>(effect->callbacks);
  if (!given) co_return;
  const NodeCallback callback = *given;
  callback.interpolator->SetInitialPosition(effect->Position());

  while (callback.target_provider->HasTarget()) {
    const Vector2 target = callback.target_provider->GetPosition();
    callback.interpolator->OnFrame();
    const Vector2 position = callback.interpolator->GetNextPosition(effect->Position(), target);
    effect->SetPosition(position);
    if (glm::dot(target - position, target - position) < kArrivalDistance * kArrivalDistance) {
      // Whoever counts the nodes in flight must hear of this one, whatever happens at the target.
      Guarded([&] { callback.on_reach_target(*effect); });
      break;
    }
    co_yield {};
  }

  callback.on_complete();
  if (!effect->body) co_return;
  kit::ClipComponent::PlayClip(effect->body, "Destroying");
  float longest_trail = 0;
  for (const auto& trail : effect->body->GetComponentsInChildren<TrailRenderer>()) {
    longest_trail = std::max(longest_trail, trail->time);
  }
  // Keeps the effect alive until its longest trail has faded.
  if (longest_trail > 0) co_yield effect->Time()->Wait(longest_trail);
}

}  // namespace dusk::match3
