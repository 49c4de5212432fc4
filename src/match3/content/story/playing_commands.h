#pragma once
// The commands that set something going in a story. One that lacks its target continues at once.

#include "app/transition/base_transition.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/flowchart/flow_value.h"
#include "engine/ui/layer/ui_skeleton.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::match3 {

/// Plays an authored sequence, and may have the scripts show the result of a staged battle beside it.
class PlaySequence final : public FlowCommand, public ISkip {
 public:
  std::string GetSummary() const override;
  Color GetButtonColor() const override { return ButtonColor(235, 191, 255); }
  /// From then on it only shows the end of its sequence.
  bool Skip() override { return is_skiped = true; }

  void StartSequence(SequenceDirector& player, Action done) { StartRoutine(Play(player, std::move(done))); }

  Weak<SequenceDirector> sequence_player;
  FlowValue<float> start_time;
  bool wait_for_sequence_end = false;
  Weak<WidgetPanel> ui_panel;
  FlowValue<bool> is_success;
  std::vector<BattleBloodData> battle_blood_datas;

 private:
  void OnEnter() override;
  void OnExit() override { StopAllRoutines(); }
  Routine Play(Ref<SequenceDirector> player, Action done);
};

/// Plays the sequence of a named object, as a rule one inside something that the story has loaded.
class PlaySequenceByName final : public FlowCommand {
 public:
  std::string GetSummary() const override;
  Color GetButtonColor() const override { return ButtonColor(235, 191, 255); }

  void StartSequence(SequenceDirector& player, Action done) { StartRoutine(Play(player, std::move(done))); }

  FlowObject source_object;
  FlowText sequence_player_name;
  bool wait_for_sequence_end = false;

 private:
  void OnEnter() override;
  void OnExit() override { StopAllRoutines(); }
  Routine Play(Ref<SequenceDirector> player, Action done);
};

/// What the two commands that start a skeletal animation share.
class SkeletonCommand : public FlowCommand {
 public:
  Color GetButtonColor() const override { return ButtonColor(184, 221, 169); }

  std::string animation_name;
  float time_scale = 1;
  bool loop = false;
  /// An animation that loops is waited for once.
  bool wait_until_finished = true;
  /// Stored, and not used.
  bool flip = false;

 protected:
  void Apply(SkeletonPlayer& player) const;
};

/// Each turn also mirrors the figure.
class PlaySkeletonAnim final : public SkeletonCommand {
 public:
  std::string GetSummary() const override;

  Weak<SkeletonAnimation> skeleton_animation;

 private:
  void OnEnter() override;
  void OnExit() override;

  Weak<Skeleton> awaited_;
};

/// For a figure in the interface that may only be loaded while the story runs.
class PlayDynamicSkeletonAnim final : public SkeletonCommand {
 public:
  std::string GetSummary() const override;

  Weak<Transform> skeleton_parent_node;
  /// The one that was found last.
  Weak<SkeletonGraphic> skeleton_graphic;

 private:
  void OnEnter() override;
  void OnExit() override;

  Weak<TrackEntry> awaited_;
};

class StopSkeletonAnim final : public FlowCommand {
 public:
  std::string GetSummary() const override;
  Color GetButtonColor() const override { return ButtonColor(184, 221, 169); }

  Weak<SkeletonAnimation> skeleton_animation;

 private:
  void OnEnter() override;
};

class PlayAudio final : public FlowCommand {
 public:
  std::string GetSummary() const override;
  Color GetButtonColor() const override { return ButtonColor(235, 191, 0); }

  /// The key of an audio event.
  FlowText source_bundle_path;

 private:
  void OnEnter() override;
};

/// Continues once the transition has covered the screen.
class SceneTransition final : public FlowCommand {
 public:
  std::string GetSummary() const override { return transition ? transition->Name() : "empty"; }

  Ref<explore::BaseTransition> transition;

 private:
  void OnEnter() override;
};

}  // namespace dusk::match3
