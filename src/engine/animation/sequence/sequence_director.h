#pragma once
// Plays an authored sequence on the objects of a scene.

#include "engine/animation/animated_component.h"
#include "engine/animation/sequence/sequence.h"
#include "engine/core/event.h"

namespace dusk {

class SequenceDirector final : public AnimatedComponent {
 public:
  const Ref<SequenceAsset>& Sequence() const { return sequence_; }
  /// Stops what is playing.
  void SetSequence(Ref<SequenceAsset> sequence);
  float Duration() const { return sequence_ ? sequence_->Duration() : 0; }
  float PlaybackTime() const { return static_cast<float>(time_); }
  /// While playing, what lies before the new time is shown at once. Before `Play`, it is where playing starts.
  void SetPlaybackTime(float seconds);

  /// From the current time. Without a sequence nothing happens.
  void Play();
  void Pause() { paused_ = true; }
  /// Leaves the objects as they are, and rewinds. Reaching the end and being disabled stop it too.
  void Stop();
  /// From `Play` until it stops, paused or not.
  bool IsRunning() const { return running_; }
  bool IsPlaying() const { return running_ && !paused_; }
  void Advance(float seconds);

  /// Gives every track of that name a scene object, or a component's; it holds from the next `Play`. False when
  /// there is no such track.
  bool BindTrack(const std::string& track_name, Object* target);
  /// The same for only the first track of that name.
  bool BindFirstTrack(const std::string& track_name, Object* target);
  Ref<SceneObject> GetReference(const std::string& name) const;

  bool play_on_awake = false;
  bool loop = false;
  /// By the name of a track.
  OrderedMap<std::string, Weak<SceneObject>> bindings;
  /// Objects of the scene that clips ask for by name.
  OrderedMap<std::string, Weak<SceneObject>> references;
  Event<> on_stopped;

 private:
  struct Cue {
    Ref<SequenceBehaviour> behaviour;
    float start;
    float end;
    bool entered = false;
    bool passed = false;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Animate(float seconds) override { Advance(seconds); }

  const SequenceTrack* FirstTrack(const std::string& name) const;
  Ref<SceneObject> TargetOf(const SequenceTrack& track) const;
  void BuildCues();
  void Show(float time);
  void ShowCue(size_t index, float time);

  Ref<SequenceAsset> sequence_;
  /// By the name of a track; for the first of that name they hold over `bindings`.
  OrderedMap<std::string, Weak<SceneObject>> first_bindings_;
  std::vector<Cue> cues_;
  double time_ = 0;
  bool running_ = false;
  bool paused_ = false;
  bool showing_ = false;
};

}  // namespace dusk
