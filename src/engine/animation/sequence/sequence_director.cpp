/*
 * Turns the clips of a sequence into a list of timed cues, and calls their behaviours as the
 * playback time moves over them. Play builds the list, Advance and SetPlaybackTime move the time
 * and pass it to Show, and ShowCue decides which calls a cue is due. Behaviours may call back into
 * the director while this goes on, so the running and showing flags are set before they are
 * called, and the running flag is checked again afterwards.
 */
#include "engine/animation/sequence/sequence_director.h"

#include <algorithm>

#include "engine/core/text.h"

namespace dusk {

void SequenceDirector::SetSequence(Ref<SequenceAsset> sequence) {
  Stop();
  sequence_ = std::move(sequence);
}

void SequenceDirector::SetPlaybackTime(float seconds) {
  time_ = SaneStep(seconds);
  if (running_) Show(PlaybackTime());
}

void SequenceDirector::OnEnable() {
  AnimatedComponent::OnEnable();
  if (play_on_awake) Play();
}

void SequenceDirector::Play() {
  paused_ = false;
  // While it runs, paused or not, another call just lifts the pause and keeps the cues.
  if (running_ || !sequence_ || IsEnded()) return;
  // Set before the cues are built, since BuildCues keeps its list only while this holds.
  running_ = true;
  BuildCues();
}

void SequenceDirector::Stop() {
  if (!std::exchange(running_, false)) return;
  time_ = 0;
  // The list is moved out first, so a behaviour that calls back finds no cues left to stop twice.
  for (const Cue& cue : std::exchange(cues_, {})) {
    if (cue.entered) Guarded([&] { cue.behaviour->OnStop(); });
  }
  on_stopped.RaiseGuarded();
}

void SequenceDirector::Advance(float seconds) {
  if (!IsPlaying() || showing_) return;
  // Taken before Show, where a behaviour may change the sequence.
  const float duration = Duration();
  time_ += SaneStep(seconds);
  Show(PlaybackTime());
  if (!running_ || PlaybackTime() < duration) return;
  // A duration of 0 cannot loop, as fmod by 0 gives no number.
  if (!loop || duration == 0) return Stop();
  time_ = std::fmod(PlaybackTime(), duration);
  // With a duration of 2, a time of 2.2 has become 0.2. A clip from 0 to 0.1 is already behind
  // that, and is shown in the new lap only because its mark is taken away here.
  for (Cue& cue : cues_) cue.passed = false;
  Show(PlaybackTime());
}

bool SequenceDirector::BindTrack(const std::string& track_name, Object* target) {
  if (!BindFirstTrack(track_name, target)) return false;
  bindings[track_name] = first_bindings_[track_name];
  // TargetOf would prefer this entry to the shared one for the first track of the name.
  first_bindings_.erase(track_name);
  return true;
}

bool SequenceDirector::BindFirstTrack(const std::string& track_name, Object* target) {
  if (!FirstTrack(track_name)) return false;
  auto* component = dynamic_cast<Component*>(target);
  first_bindings_[track_name] = component ? &component->GetSceneObject() : dynamic_cast<SceneObject*>(target);
  return true;
}

const SequenceTrack* SequenceDirector::FirstTrack(const std::string& name) const {
  if (!sequence_) return nullptr;
  for (const Ref<SequenceTrack>& track : sequence_->tracks) {
    if (track && track->name == name) return track.Get();
  }
  return nullptr;
}

Ref<SceneObject> SequenceDirector::GetReference(const std::string& name) const {
  const auto* object = references.Find(name);
  return object ? object->Live() : nullptr;
}

Ref<SceneObject> SequenceDirector::TargetOf(const SequenceTrack& track) const {
  const auto* first = first_bindings_.Find(track.name);
  if (first && FirstTrack(track.name) == &track) return first->Live();
  if (const auto* bound = bindings.Find(track.name)) return bound->Live();
  if (const Ref<Transform> found = GetTransform().Find(track.path)) return found->GetSceneObject();
  LogError(
      Format("The sequence \"{0}\" on \"{1}\": there is no object \"{2}\"", sequence_->Name(), Name(), track.path));
  return {};
}

/// Making a behaviour may run callbacks, which may stop the director or change the sequence.
void SequenceDirector::BuildCues() {
  std::vector<Cue> cues;
  // Both lists are copied, so a callback that changes the asset does not disturb the loops.
  for (const Ref<SequenceTrack>& track : std::vector(sequence_->tracks)) {
    if (!track || !sequence_) continue;
    const Ref<SceneObject> target = TargetOf(*track);
    for (const Ref<SequenceClip>& clip : std::vector(track->clips)) {
      Ref<SequenceBehaviour> behaviour;
      if (clip) Guarded([&] { behaviour = clip->CreateBehaviour(*this, target); });
      if (behaviour) cues.push_back({behaviour, SaneStep(clip->start), SaneStep(clip->start + clip->Duration())});
    }
  }
  // Stable, so cues that start together keep the order of their tracks and clips.
  std::ranges::stable_sort(cues, {}, &Cue::start);
  if (running_) cues_ = std::move(cues);
}

void SequenceDirector::Show(float time) {
  if (std::exchange(showing_, true)) return;
  // By index against the current size, because a behaviour may stop the director and empty the
  // list.
  for (size_t i = 0; i < cues_.size(); ++i) Guarded([&] { ShowCue(i, time); });
  showing_ = false;
}

void SequenceDirector::ShowCue(size_t index, float time) {
  Cue& cue = cues_[index];
  const Cue before = cue;
  cue.passed = time >= cue.end;
  cue.entered = time >= cue.start && !cue.passed;
  const bool stays = cue.entered;
  // A clip from 1 to 3 that a step from 0.9 to 3.2 jumps over is still shown: OnPlay, OnFrame with
  // 2, then OnStop.
  const bool shown = stays || (cue.passed && !before.passed);

  // From here on `cue` may be gone.
  if (shown && !before.entered) before.behaviour->OnPlay();
  if (shown && running_) before.behaviour->OnFrame(std::min(time, before.end) - before.start);
  // If a call above stopped the director, Stop has already called OnStop for a cue marked as
  // entered, so one that stays is left out here.
  if (!stays && (shown || before.entered)) before.behaviour->OnStop();
}

}  // namespace dusk
