/*
 * Keeps one current clip and, during a fade, the one it replaces, and poses the scene object from
 * both. Starting a clip goes through `Begin`, which shows its first pose at once; `Advance` then
 * moves the clocks, samples the poses and last of all raises the events passed. Clocks run on
 * without wrapping, and are wrapped only when a pose is sampled.
 */
#include "engine/animation/skinned/skinned_animation_player.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"

namespace dusk {
namespace {

bool Loops(const AnimationClip& clip) { return clip.wrap_mode == WrapMode::Loop; }

}  // namespace

void SkinnedAnimationPlayer::Initialize() {
  // The flag is set before `Play`, because `Play` comes back here through `Begin` and would
  // otherwise never return.
  if (std::exchange(initialized_, true)) return;
  if (!default_clip.empty()) Play(default_clip);
}

Ref<AnimationClip> SkinnedAnimationPlayer::Find(const std::string& name) const {
  for (const Ref<AnimationClip>& clip : clips) {
    if (clip && clip->Name() == name) return clip;
  }
  return nullptr;
}

void SkinnedAnimationPlayer::Play(const std::string& clip) { Begin(clip, 0); }

void SkinnedAnimationPlayer::CrossFade(const std::string& clip, float seconds) { Begin(clip, SaneStep(seconds)); }

void SkinnedAnimationPlayer::Begin(const std::string& name, float fade) {
  // Runs before the lookup, so a first `CrossFade` can fade from the default clip.
  Initialize();
  Ref<AnimationClip> clip = Find(name);
  if (!clip) return LogWarning(Format("\"{0}\" has no clip \"{1}\"", GetSceneObject().Name(), name));
  // Without a fade, or with nothing playing, the old playback is dropped and the new clip gets
  // full weight at once.
  fading_ = fade > 0 && current_.clip ? std::exchange(current_, {}) : Playback{};
  current_ = {name, std::move(clip), 0};
  fade_length_ = fade;
  fade_elapsed_ = 0;
  Sample(current_, fading_.clip ? 0 : 1);
}

// Not wrapped: 3 seconds into a clip of 2 seconds gives 1.5.
float SkinnedAnimationPlayer::NormalizedTime() const {
  const float length = current_.clip ? current_.clip->Length() : 0;
  return length > 0 ? static_cast<float>(current_.seconds / length) : 0;
}

float SkinnedAnimationPlayer::Sample(const Playback& playback, float weight) {
  const float time = playback.clip->WrappedTime(playback.seconds);
  playback.clip->Sample(GetSceneObject(), time, weight);
  return time;
}

void SkinnedAnimationPlayer::Advance(float seconds) {
  if (!current_.clip || IsEnded()) return;
  seconds = SaneStep(seconds * speed);
  const double from = current_.seconds;
  current_.seconds += seconds;
  fade_elapsed_ += seconds;
  // With a fade of 0.5 seconds, 0.1 seconds in gives a weight of 0.2. A fade length of 0 takes the
  // other branch, so nothing is divided by zero.
  const float weight = fade_elapsed_ < fade_length_ ? fade_elapsed_ / fade_length_ : 1;
  if (weight < 1 && fading_.clip) {
    fading_.seconds += seconds;
    // The old clip is laid down in full first, and the new one is then blended over it by its
    // weight. The order matters.
    Sample(fading_, 1);
  } else {
    fading_ = {};
  }
  Sample(current_, weight);
  // Held, so that a handler that plays another clip does not take this one's events away.
  const Ref<AnimationClip> clip = current_.clip;
  Tell(*clip, from, current_.seconds);
}

void SkinnedAnimationPlayer::Tell(const AnimationClip& clip, double from, double to) {
  const float lap = Loops(clip) ? clip.Length() : 0;
  std::vector<std::pair<double, int>> due;
  for (const ClipEvent& event : clip.Events()) {
    const int id = Convert<int>::Accepts(event.argument) ? event.argument.As<int>() : 0;
    ForEachCrossing(event.time, lap, from, to, [&](double time) { due.emplace_back(time, id); });
  }
  // Events are visited in the clip's order and may be crossed on more than one lap, so their times
  // are gathered and sorted before any handler runs. Events at the same time keep the clip's
  // order.
  std::ranges::stable_sort(due, {}, [](const auto& each) { return each.first; });
  for (const auto& [time, id] : due) on_animation_event.RaiseGuarded(*this, id);
}

}  // namespace dusk
