#pragma once
// Components that play and hold animation clips by sampling them on their own scene object.

#include <optional>

#include "engine/animation/clip/animation_clip.h"
#include "kit/runtime/content/behaviour.h"
#include "kit/runtime/presentation/clip_component.h"
#include "kit/runtime/spaces/space_time.h"

namespace dusk::kit {

/// A component at or under an animator that must react when a clip has written its values.
class IOnAnimateHandler {
 public:
  virtual ~IOnAnimateHandler() = default;
  virtual void OnAnimate() = 0;
};

/// Plays one named clip at a time, by the clock of its item's space when it has one. Unknown names do nothing.
class ContentAnimator final : public BaseBehaviour, public IClipComponent, public SpaceTime::ISensitiveComponent {
 public:
  struct Clip {
    std::string name;
    Ref<AnimationClip> clip;
    bool reverse = false;
  };

  /// Replaces what plays. The first sample is taken in the next update.
  void Play(std::string_view name) override;
  /// `time_offset` is a share of the length, repeated into 0 to 1.
  void Play(std::string_view name, WrapMode mode, float time_scale = 1, float time_offset = 0);
  /// Plays at once and gives `WaitPlaying`; no routine for an unknown name.
  Routine PlayAndWait(std::string_view name);
  Routine WaitPlaying();

  bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
  bool IsPlaying() const { return state_.has_value(); }
  bool IsPlaying(std::string_view name) const { return state_ && state_->clip.name == name; }
  void Stop() { state_.reset(); }
  void Stop(std::string_view name);
  /// Lets it end with its current pass.
  void Complete(std::string_view name);
  /// The same, and then plays it again.
  void CompleteAndPlay(std::string_view name);
  /// Show the first or the last frame now, and leave the animator idle.
  void Rewind(std::string_view name) { Hold(name, 0); }
  void RewindEnd(std::string_view name) { Hold(name, 1); }

  void OnChangeTime(const Ref<SpaceTime>& time) override { time_ = time; }
  /// Tells the handlers that values have changed.
  void OnAnimate();

  std::vector<Clip> clips;
  /// Only without the clock of a space.
  bool ignore_time_scale = false;

 private:
  struct State {
    State(Clip played, WrapMode wrap_mode, float scale, float normalized_time);
    /// Moves on by `delta`, and gives the time to sample if there is one.
    std::optional<float> Step(float delta);

    Clip clip;
    WrapMode mode;
    float time_scale;
    float length;
    /// Seconds into the clip.
    float time;
    bool complete = false;
  };

  void Update() override { Sample(); }
  void LateUpdate() override;

  const Clip* Find(std::string_view name) const;
  void Hold(std::string_view name, float normalized_time);
  void Sample();
  Routine PlayWhenIdle(std::string name);

  std::optional<State> state_;
  Weak<SpaceTime> time_;
  /// Kept while something plays.
  std::optional<std::vector<Weak<IOnAnimateHandler>>> handlers_;
  bool announcing_ = false;
};

/// Holds its object at one moment of a clip.
class AnimationSampler final : public BaseBehaviour {
 public:
  /// From 0 to 1.
  float Time() const { return time_; }
  void SetTime(float time);
  /// In seconds.
  float RealTime() const { return time_ * Length(); }
  void SetRealTime(float seconds) { SetTime(Length() > 0 ? seconds / Length() : 0); }
  float Length() const { return clip ? clip->Length() : 0; }

  Ref<AnimationClip> clip;

 private:
  float time_ = 0;
};

}  // namespace dusk::kit
