#pragma once
// An authored sequence: named tracks of clips on one time line. A `SequenceDirector` plays it.
//
//   {"type": "SequenceAsset", "Tracks": [
//     {"$type": "SequenceTrack", "Name": "Door", "Path": "Gate/Door", "Clips": [
//       {"$type": "SequenceAnimationClip", "Start": 0.5, "Clip": {"$asset": "Doors/Open"}}]}]}

#include "engine/animation/clip/animation_clip.h"

namespace dusk {

class SequenceDirector;

/// What a clip does during one playing of its sequence.
class SequenceBehaviour : public Object {
 public:
  /// The time has entered the clip. A clip that a step passes over whole is still played, shown at its end and stopped.
  virtual void OnPlay() {}
  /// `seconds` count from the clip's start.
  virtual void OnFrame(float /*seconds*/) {}
  /// The time has left the clip, or the sequence was stopped.
  virtual void OnStop() {}
};

/// Derive from it for a new kind of clip. By itself it only takes up time.
class SequenceClip : public Object {
 public:
  float Duration() const { return duration > 0 ? duration : DefaultDuration(); }
  /// `target` is the track's object, and may be empty. An empty result does nothing.
  virtual Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const;

  float start = 0;
  /// 0 for the clip's default.
  float duration = 0;

 protected:
  virtual float DefaultDuration() const { return 5; }
};

class SequenceTrack : public Object {
 public:
  std::string name;
  /// The track's object, from the director's, unless the director binds another one to `name`.
  std::string path;
  std::vector<Ref<SequenceClip>> clips;
};

class SequenceAsset final : public Asset {
 public:
  /// Up to the end of the last clip.
  float Duration() const;

  std::vector<Ref<SequenceTrack>> tracks;
};

/// Plays a keyframed clip, with its events, on the track's object.
class SequenceAnimationClip final : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;

  Ref<AnimationClip> clip;

 private:
  float DefaultDuration() const override { return clip ? clip->Length() : 0; }
};

/// Keeps an object active only during the clip, and its particle systems in step with the sequence.
class SequenceControlClip : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;

  /// A name among the director's references; empty for the track's object.
  std::string source;
};

}  // namespace dusk
