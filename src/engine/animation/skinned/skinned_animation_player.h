#pragma once
// Plays named clips on the bones of a skinned figure, fades between them, and tells the events of the playing clip.

#include "engine/animation/animated_component.h"
#include "engine/animation/clip/animation_clip.h"
#include "engine/core/event.h"

namespace dusk {

/// A clip is named by its asset name, and its tracks are paths below this object, as in "Hips/Spine:LocalRotation".
/// A clip that loops tells its events on every lap.
class SkinnedAnimationPlayer final : public AnimatedComponent {
 public:
  /// Looks the clips up by name, and starts `default_clip` when there is one. Playing does this first.
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  /// From its start. An unknown name is a warning, and changes nothing.
  void Play(const std::string& clip);
  /// Blends from what plays to the clip, from its start, over `seconds`.
  void CrossFade(const std::string& clip, float seconds);
  /// Empty before anything plays.
  const std::string& CurrentClip() const { return current_.name; }
  /// Lengths of the current clip played so far.
  float NormalizedTime() const;
  /// One step by hand, on top of the frame's own: the pose, then the events.
  void Advance(float seconds);

  std::vector<Ref<AnimationClip>> clips;
  std::string default_clip;
  float speed = 1;
  /// For each event that the playing clip passes: the player and the event's id, its argument as a whole number.
  Event<SkinnedAnimationPlayer&, int> on_animation_event;

 private:
  struct Playback {
    std::string name;
    Ref<AnimationClip> clip;
    double seconds = 0;
  };

  void Animate(float seconds) override { Advance(seconds); }
  Ref<AnimationClip> Find(const std::string& name) const;
  void Begin(const std::string& name, float fade);
  float Sample(const Playback& playback, float weight);
  void Tell(const AnimationClip& clip, double from, double to);

  bool initialized_ = false;
  Playback current_;
  Playback fading_;
  float fade_length_ = 0;
  float fade_elapsed_ = 0;
};

}  // namespace dusk
