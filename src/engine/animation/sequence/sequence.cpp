/*
 * Supplies what the built-in sequence clips do while they play, and measures how long a sequence
 * lasts. Each `CreateBehaviour` returns an object holding the state of one playing, or nothing
 * when its target is lacking. The behaviours hold their targets weakly and test them at each call,
 * since an object may go away in mid-sequence.
 */
#include "engine/animation/sequence/sequence.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/animation/sequence/sequence_director.h"

namespace dusk {
namespace {

class ClipPlayback final : public SequenceBehaviour {
 public:
  ClipPlayback(Ref<AnimationClip> clip, SceneObject& target) : clip_(std::move(clip)), target_(target) {}

  void OnPlay() override { fired_until_ = 0; }
  void OnFrame(float seconds) override {
    if (!target_ || !clip_) return;
    // The pose uses the wrapped time, but the events below get the running time, which tells one
    // pass from the next.
    clip_->Sample(*target_, clip_->WrappedTime(seconds));
    // Up to and including this moment: an event on the last frame has no later one to fire in.
    const double until = std::nextafter(seconds, kInfinity);
    // The new bound is stored before the call, and the next range starts there, so successive
    // frames leave no gap or overlap.
    clip_->FireEvents(*target_, std::exchange(fired_until_, until), until);
  }

 private:
  Ref<AnimationClip> clip_;
  Weak<SceneObject> target_;
  double fired_until_ = 0;
};

class ObjectControl final : public SequenceBehaviour {
 public:
  // Hidden from creation on, not just from the first `OnStop`, so the object stays out of sight
  // until its clip begins.
  explicit ObjectControl(SceneObject& target) : target_(target) { target.SetActive(false); }

  void OnPlay() override {
    shown_ = 0;
    if (target_) target_->SetActive(true);
  }
  void OnFrame(float seconds) override {
    if (!target_) return;
    const bool rewinds = seconds < shown_;
    for (const auto& particles : target_->GetComponentsInChildren<ParticleSystem>()) {
      // Going from 1.0 to 1.2 steps by 0.2; going back to 0.4 restarts and steps 0.4 from the
      // beginning. The loop already visits the systems below, so children are excluded here.
      particles->Simulate(rewinds ? seconds : seconds - shown_, false, rewinds);
    }
    shown_ = seconds;
  }
  void OnStop() override {
    if (target_) target_->SetActive(false);
  }

 private:
  Weak<SceneObject> target_;
  float shown_ = 0;
};

}  // namespace

Ref<SequenceBehaviour> SequenceClip::CreateBehaviour(SequenceDirector&, const Ref<SceneObject>&) const { return {}; }

float SequenceAsset::Duration() const {
  float end = 0;
  for (const Ref<SequenceTrack>& track : tracks) {
    if (!track) continue;
    for (const Ref<SequenceClip>& clip : track->clips) {
      // Clips may overlap or be listed in any order: one at 0.5 lasting 2 and one at 1 lasting 1
      // give 2.5.
      if (clip) end = std::fmax(end, SaneStep(clip->start + clip->Duration()));
    }
  }
  return end;
}

Ref<SequenceBehaviour> SequenceAnimationClip::CreateBehaviour(SequenceDirector&, const Ref<SceneObject>& target) const {
  if (!clip || !target) return {};
  return New<ClipPlayback>(clip, *target);
}

Ref<SequenceBehaviour> SequenceControlClip::CreateBehaviour(SequenceDirector& director,
                                                            const Ref<SceneObject>& target) const {
  // A named source that yields no object does not fall back to the track's object.
  const Ref<SceneObject> object = source.empty() ? target : director.GetReference(source);
  // Switching off the director itself would end the sequence.
  if (!object || director.GetTransform().IsChildOf(object->GetTransform())) return {};
  return New<ObjectControl>(*object);
}

}  // namespace dusk
