/*
 * Plays one clip at a time by sampling it on its own object. Playing a known name puts a new state
 * in place; Update then steps it, samples the clip and tells the handlers, and LateUpdate tells
 * them again while something plays. Stopping only drops the state, so the object keeps the values
 * last sampled.
 */
#include "kit/runtime/presentation/content_animator.h"

#include "engine/scene/loop/time.h"
#include "kit/base/util/routines.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {

// Length and time read the clip member, as the argument has been moved from, so clip must stay
// declared before them. A reversed clip of 2 seconds given 0 starts at (1 - 0) * 2 = 2 and runs
// down.
ContentAnimator::State::State(Clip played, WrapMode wrap_mode, float scale, float normalized_time)
    : clip(std::move(played)),
      mode(wrap_mode),
      time_scale(scale),
      length(clip.clip->Length()),
      time(Clamp01(clip.reverse ? 1 - normalized_time : normalized_time) * length) {}

// Being complete ends the playing with this sample, not before it: in Once with a length of 1, a
// step from 0.9 by 0.2 reaches 1.1, which completes it, and 1 is still sampled.
std::optional<float> ContentAnimator::State::Step(float delta) {
  time += (clip.reverse ? -delta : delta) * time_scale;
  complete = time_scale == 0 || !std::isfinite(time);
  switch (mode) {
    case WrapMode::Default:
    case WrapMode::Once: complete = complete || time < 0 || time > length; return time = Clamp(time, 0.0f, length);
    case WrapMode::Loop: return time = Repeat(time, length);
    // The stored time stays unfolded, since only it tells which way the swing is going.
    case WrapMode::PingPong: return PingPong(time, length);
    default: return {};
  }
}

const ContentAnimator::Clip* ContentAnimator::Find(std::string_view name) const {
  const auto found = std::ranges::find(clips, name, &Clip::name);
  return found != clips.end() && found->clip ? &*found : nullptr;
}

void ContentAnimator::Play(std::string_view name) {
  if (const Clip* found = Find(name)) Play(name, found->clip->wrap_mode);
}

void ContentAnimator::Play(std::string_view name, WrapMode mode, float time_scale, float time_offset) {
  if (const Clip* found = Find(name)) state_ = State(*found, mode, time_scale, Repeat(time_offset, 1));
}

Routine ContentAnimator::PlayAndWait(std::string_view name) {
  if (!HasClip(name)) return {};
  Play(name);
  return WaitPlaying();
}

Routine ContentAnimator::WaitPlaying() {
  while (IsPlaying() && !IsEnded()) co_yield StillWaiting();
}

void ContentAnimator::Stop(std::string_view name) {
  if (IsPlaying(name)) Stop();
}

void ContentAnimator::Complete(std::string_view name) {
  if (state_ && IsPlaying(name)) state_->mode = WrapMode::Once;
}

void ContentAnimator::CompleteAndPlay(std::string_view name) {
  if (!IsPlaying(name)) return Play(name);
  Complete(name);
  GlobalCoroutine::Run(PlayWhenIdle(std::string(name)));
}

Routine ContentAnimator::PlayWhenIdle(std::string name) {
  co_yield WaitPlaying();
  Play(name);
}

// Builds the state itself because Play would repeat a time of 1 into 0. Scale 0 completes it at
// its first step.
void ContentAnimator::Hold(std::string_view name, float normalized_time) {
  const Clip* found = Find(name);
  if (!found) return;
  // Not by the clip's own mode: a loop would wrap its last frame round to the first.
  state_ = State(*found, WrapMode::Once, 0, normalized_time);
  Sample();
}

void ContentAnimator::Sample() {
  if (!state_ || !Enabled() || IsEnded()) return;
  const float frame = ignore_time_scale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  const std::optional<float> moment = state_->Step(time_ ? time_->Delta() : frame);
  // The state is settled first: what the clip switches on may play another.
  const Ref<AnimationClip> clip = state_->clip.clip;
  if (state_->complete) state_.reset();
  if (moment && clip) clip->Sample(GetSceneObject(), *moment);
  OnAnimate();
}

void ContentAnimator::LateUpdate() {
  if (!state_) return handlers_.reset();
  if (!handlers_) {
    const auto found = GetComponentsInChildren<IOnAnimateHandler>(true);
    handlers_.emplace(found.begin(), found.end());
  }
  OnAnimate();
}

void ContentAnimator::OnAnimate() {
  // A handler that rewinds a clip from here gets its sample, but no nested round of announcements,
  // which could go on without end.
  if (std::exchange(announcing_, true)) return;
  const ScopeExit end([this] { announcing_ = false; });
  const auto announce = [](const auto& handlers) {
    for (const auto& handler : handlers) {
      if (handler) handler->OnAnimate();
    }
  };
  handlers_ ? announce(*handlers_) : announce(GetComponentsInChildren<IOnAnimateHandler>(true));
}

void AnimationSampler::SetTime(float time) {
  // Time 1 is stored as 1 but sampled just short of the end, at 1.9998 for 2 seconds.
  constexpr float kLastSample = 0.9999f;
  time = Clamp01(time);
  if (std::exchange(time_, time) != time && clip)
    clip->Sample(GetSceneObject(), std::min(time, kLastSample) * Length());
}

}  // namespace dusk::kit
