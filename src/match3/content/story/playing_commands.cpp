/*
 * Starts what a story command is set to play, be it a sequence, a skeletal animation, a sound or a
 * transition, and settles when the flowchart may go on. OnEnter looks for the target first and
 * then either calls Continue itself or leaves that to a routine or an event. The two skeleton
 * commands that can wait keep what they listen to in awaited_, and their OnExit takes the listener
 * off again.
 */
#include "match3/content/story/playing_commands.h"

#include "app/audio/audio_api.h"
#include "app/base/logger.h"

namespace dusk::match3 {
namespace {

constexpr const char* kNoPlayer = "Error: No sequence player set";
constexpr const char* kNoSkeleton = "Error: No skeleton animation selected";

}  // namespace

std::string PlaySequence::GetSummary() const { return sequence_player ? sequence_player->Name() : kNoPlayer; }

void PlaySequence::OnEnter() {
  const Ref<Flowchart> flowchart = GetFlowchart();
  if (!is_can_skip) flowchart->SetSkipBtnEnable(false);
  if (!sequence_player) return Continue();
  sequence_player->SetEnabled(true);
  StartSequence(*sequence_player, [this] { Continue(); });
  // A sequence that was skipped shows no battle result, even when a panel is set.
  if (!is_skiped && ui_panel) {
    flowchart->ShowBattleInfo(is_success.Get(*this), ui_panel->GetSceneObject(), battle_blood_datas);
  }
}

// The wait is counted from the start position: a sequence of 10 seconds entered at 2 holds the
// command for 8. Without wait_for_sequence_end, done runs in the same step as Play.
Routine PlaySequence::Play(Ref<SequenceDirector> player, Action done) {
  float from = 0;
  // If reading the value throws, from is still 0.
  Guarded([&] { from = start_time.Get(*this); });
  player->SetPlaybackTime(from);
  player->Play();
  if (is_skiped) {
    // After a skip the sequence jumps to its last moment and done follows without a wait.
    player->SetPlaybackTime(player->Duration());
  } else if (wait_for_sequence_end) {
    co_yield WaitForSeconds{player->Duration() - from};
  }
  done();
}

std::string PlaySequenceByName::GetSummary() const {
  const std::string source = ToText(source_object);
  const std::string name = sequence_player_name.Get(*this);
  if (source.empty()) return kNoPlayer;
  return name.empty() ? "Error: No sequence player name set" : Format("Play:{0} / {1}", source, name);
}

void PlaySequenceByName::OnEnter() {
  const Weak<SceneObject> source = source_object.Get(*this);
  if (!source) return Continue();
  const std::string name = sequence_player_name.Get(*this);
  // The first player with the name wins, and later ones of the same name are left alone. If none
  // matches, the loop falls through to Continue.
  for (const Ref<SequenceDirector>& player : source->GetComponentsInChildren<SequenceDirector>()) {
    if (player->Name() != name) continue;
    player->SetEnabled(true);
    return StartSequence(*player, [this] { Continue(); });
  }
  Continue();
}

Routine PlaySequenceByName::Play(Ref<SequenceDirector> player, Action done) {
  player->Play();
  if (wait_for_sequence_end) co_yield WaitForSeconds{player->Duration()};
  done();
}

void SkeletonCommand::Apply(SkeletonPlayer& player) const {
  player.time_scale = time_scale;
  player.loop = loop;
  player.SetAnimationName(animation_name);
}

std::string PlaySkeletonAnim::GetSummary() const { return skeleton_animation ? animation_name : kNoSkeleton; }

void PlaySkeletonAnim::OnEnter() {
  if (!skeleton_animation) return Continue();
  Skeleton& skeleton = skeleton_animation->GetSkeleton();
  Apply(*skeleton_animation);
  // The sign turns from whatever it is now and is not restored on exit: a scale of 1 becomes -1 on
  // the first entry and 1 again on the second.
  skeleton.scale.x = -skeleton.scale.x;
  const Ref<TrackEntry> playing = skeleton.GetCurrent(0);
  // With nothing on track 0, or an entry that is already over, there may be no completion left to
  // wait for.
  if (!wait_until_finished || !playing || playing->IsOver()) return Continue();
  awaited_ = skeleton;
  skeleton.on_complete.Add(*this, [this](TrackEntry&) { Continue(); });
}

void PlaySkeletonAnim::OnExit() {
  // Emptying awaited_ first makes a second exit harmless. Removing the listener keeps later rounds
  // of a looping animation from calling Continue again.
  if (awaited_) std::exchange(awaited_, {})->on_complete.Remove(*this);
}

std::string PlayDynamicSkeletonAnim::GetSummary() const {
  return skeleton_parent_node ? animation_name : "Error: No skeleton parent node selected";
}

void PlayDynamicSkeletonAnim::OnEnter() {
  skeleton_graphic = skeleton_parent_node ? skeleton_parent_node->GetComponentInChildren<SkeletonGraphic>() : nullptr;
  if (!skeleton_graphic) return Continue();
  try {
    Apply(*skeleton_graphic);
    // Listens to this one track entry, where PlaySkeletonAnim listens to the whole skeleton.
    awaited_ = skeleton_graphic->GetSkeleton().SetAnimation(0, animation_name, loop);
    if (wait_until_finished) return void(awaited_->on_complete.Add(*this, &FlowCommand::Continue));
  } catch (const std::exception& error) {
    // An error is only logged, and the Continue below still runs, so the story does not hang on
    // it.
    app::TessalLogger::LogError(error.what());
  }
  Continue();
}

void PlayDynamicSkeletonAnim::OnExit() {
  if (awaited_) std::exchange(awaited_, {})->on_complete.Remove(*this);
}

std::string StopSkeletonAnim::GetSummary() const {
  return skeleton_animation ? skeleton_animation->Name() : kNoSkeleton;
}

void StopSkeletonAnim::OnEnter() {
  if (skeleton_animation) skeleton_animation->SetAnimationName("");
  Continue();
}

std::string PlayAudio::GetSummary() const {
  const std::string key = source_bundle_path.Get(*this);
  return key.empty() ? "Error: No sourceBundlePath" : key;
}

void PlayAudio::OnEnter() {
  const std::string key = source_bundle_path.Get(*this);
  if (!key.empty()) app::PostAudio(key);
  Continue();
}

void SceneTransition::OnEnter() {
  if (!transition) return Continue();
  explore::TransitionDriver& driver = explore::TransitionDriver::Instance();
  // Added before the transition starts, so that a screen covered during that very call is not
  // missed.
  driver.on_screen_obscured.Add(*this, &FlowCommand::Continue);
  driver.TransitionWithDelegate(*transition);
}

}  // namespace dusk::match3
