/*
 * Describes the story's commands and components to the type registry, under the names by which
 * content and scripts refer to them. RegisterStoryTypes is the way in: it includes the
 * registrations of other modules, then runs the local describing functions and those of
 * FlowchartSkip and EraseHandler. The strings are independent of the C++ names, so a member can be
 * renamed freely, while a changed string no longer matches content that uses the old one.
 */
#include "app/audio/audio_system.h"
#include "engine/core/types/describe.h"
#include "engine/ui/ui.h"
#include "match3/content/story/erase_handler.h"
#include "match3/content/story/flowchart_skip.h"
#include "match3/content/story/loading_commands.h"
#include "match3/content/story/playing_commands.h"
#include "match3/content/story/story.h"

namespace dusk::match3 {
namespace {

// Describes one slot of option_target_blocks as a field of its own: kOption 2 gives
// "option2TargetBlock", which reads and writes element 2. As a template argument the index needs
// no capture in the two lambdas.
template <size_t kOption>
void DescribeOption(Description<LoadUI>& type) {
  // An array element has no member pointer, so a getter and a setter stand in for it.
  type.Field(
      Format("option{0}TargetBlock", kOption), [](LoadUI& command) { return command.option_target_blocks[kOption]; },
      [](LoadUI& command, const std::string& block) { command.option_target_blocks[kOption] = block; });
}

void DescribeLoading(TypeRegistry& types) {
  types.Record<FlowchartVariable>("StoryCommands.FlowchartVariable")
      .Field("variableName", &FlowchartVariable::variable_name)
      .Field("object", &FlowchartVariable::object);
  types.Class<FlowchartBinds, Component>("StoryCommands.FlowchartBinds").Field("variables", &FlowchartBinds::variables);
  // No field is described, so the handle it holds is not reachable by name through this entry.
  types.Class<StoryAssetClaim, Component>("StoryCommands.StoryAssetClaim");
  types.Class<CallFlowchart, FlowCommand>("StoryCommands.CallFlowchart")
      .Field("_sourceBundlePath", &CallFlowchart::source_bundle_path);
  // The three names ending in OLD stay described so that older content can still fill them. The
  // private handle_ is left out.
  types.Class<LoadObjFromBundle, PlacingCommand, ISkip>("StoryCommands.LoadObjFromBundle")
      .Field("_sourceBundlePath", &LoadObjFromBundle::source_bundle_path)
      .Field("isDoAtSkip", &LoadObjFromBundle::is_do_at_skip)
      .Field("parentTransformOLD", &LoadObjFromBundle::parent_transform_old)
      .Field("spawnPositionOLD", &LoadObjFromBundle::spawn_position_old)
      .Field("spawnRotationOLD", &LoadObjFromBundle::spawn_rotation_old)
      .Property("loadedObject", &LoadObjFromBundle::loaded_object)
      .Method("Clear", &LoadObjFromBundle::Clear);
  // Describes just what LoadObj adds; SpawnCommand is named as its base.
  types.Class<LoadObj, SpawnCommand>("StoryCommands.LoadObj")
      .Field("_spawnInCity", &LoadObj::spawn_in_city)
      .Field("_mainCityStoryPath", &LoadObj::main_city_story_path);
  types.Class<LoadSprite, FlowCommand>("StoryCommands.LoadSprite")
      .Field("_sourceBundlePath", &LoadSprite::source_bundle_path)
      .Field("_targetImage", &LoadSprite::target_image);
  auto load_ui = types.Class<LoadUI, FlowCommand, ISkip>("StoryCommands.LoadUI");
  // IsFinished works as a call in the shape of a property: assigning an option number runs
  // SetIsFinished, and reading it gives an empty Value.
  load_ui.Field("uiName", &LoadUI::ui_name)
      .Property("IsFinished", [](LoadUI&) { return Value(); }, &LoadUI::SetIsFinished);
  // One call for each element of option_target_blocks. If the array grows, a line has to be added
  // here, or the new slot has no name in content.
  DescribeOption<0>(load_ui);
  DescribeOption<1>(load_ui);
  DescribeOption<2>(load_ui);
  DescribeOption<3>(load_ui);
  types.Class<Close, FlowCommand>("StoryCommands.Close");
}

/// Content knows these two, and some of their fields, under two names.
void DescribeSequences(TypeRegistry& types) {
  // Two field names that point to one member share its storage: content that sets
  // "sequenceDirector" and content that sets "sequencePlayer" both fill sequence_player. If both
  // are given, the one written last stays.
  types.Class<PlaySequence, FlowCommand, ISkip>("StoryCommands.PlaySequence")
      .Alias("StoryCommands.PlayTimeline")
      .Field("sequencePlayer", &PlaySequence::sequence_player)
      .Field("sequenceDirector", &PlaySequence::sequence_player)
      .Field("startTime", &PlaySequence::start_time)
      .Field("_waitForSequenceEnd", &PlaySequence::wait_for_sequence_end)
      .Field("_waitForTimelineEnd", &PlaySequence::wait_for_sequence_end)
      .Field("uiPanel", &PlaySequence::ui_panel)
      .Field("isSuccess", &PlaySequence::is_success)
      .Field("BattleBloodDatas", &PlaySequence::battle_blood_datas)
      .Method("StartSequence", &PlaySequence::StartSequence);
  // StartSequence is described for PlaySequence but not here, so this command's version is for C++
  // callers.
  types.Class<PlaySequenceByName, FlowCommand>("StoryCommands.PlaySequenceByName")
      .Alias("StoryCommands.PlayTimelineByName")
      .Field("_sourceObject", &PlaySequenceByName::source_object)
      .Field("_sequencePlayerName", &PlaySequenceByName::sequence_player_name)
      .Field("_sequenceDirectorName", &PlaySequenceByName::sequence_player_name)
      .Field("_waitForSequenceEnd", &PlaySequenceByName::wait_for_sequence_end)
      .Field("_waitForTimelineEnd", &PlaySequenceByName::wait_for_sequence_end);
}

// The shared settings are described once, on SkeletonCommand, and the two commands derived from it
// add just their targets. A new setting for both belongs in the first entry.
void DescribePlaying(TypeRegistry& types) {
  types.Class<SkeletonCommand, FlowCommand>("StoryCommands.SkeletonCommand")
      .Field("animationName", &SkeletonCommand::animation_name)
      .Field("timeScale", &SkeletonCommand::time_scale)
      .Field("loop", &SkeletonCommand::loop)
      .Field("waitUntilFinished", &SkeletonCommand::wait_until_finished)
      .Field("flip", &SkeletonCommand::flip);
  types.Class<PlaySkeletonAnim, SkeletonCommand>("StoryCommands.PlaySkeletonAnim")
      .Field("skeletonAnimation", &PlaySkeletonAnim::skeleton_animation);
  // skeletonGraphic is a result rather than a setting: OnEnter overwrites it each time, with null
  // when nothing is found.
  types.Class<PlayDynamicSkeletonAnim, SkeletonCommand>("StoryCommands.PlayDynamicSkeletonAnim")
      .Field("skeletonParentNode", &PlayDynamicSkeletonAnim::skeleton_parent_node)
      .Property("skeletonGraphic", &PlayDynamicSkeletonAnim::skeleton_graphic);
  // Derives from FlowCommand directly, so it has no animation name, loop or time scale.
  types.Class<StopSkeletonAnim, FlowCommand>("StoryCommands.StopSkeletonAnim")
      .Field("skeletonAnimation", &StopSkeletonAnim::skeleton_animation);
  types.Class<PlayAudio, FlowCommand>("StoryCommands.PlayAudio")
      .Field("_sourceBundlePath", &PlayAudio::source_bundle_path);
  types.Class<SceneTransition, FlowCommand>("StoryCommands.SceneTransition")
      .Field("transition", &SceneTransition::transition);
}

}  // namespace

// Being a member of the class, this function may name is_auto_ and is_can_speed_up_ whatever their
// access.
void FlowchartSkip::Describe(TypeRegistry& types) {
  types.Class<FlowchartSkip, Component>("FlowchartSkip")
      .Field("_isAuto", &FlowchartSkip::is_auto_)
      .Field("_isCanSpeedUp", &FlowchartSkip::is_can_speed_up_)
      .Method("Auto", &FlowchartSkip::Auto)
      .Method("SetIsCanSpeedUp", &FlowchartSkip::SetIsCanSpeedUp)
      .Method("Skip", &FlowchartSkip::Skip)
      .Method("GotoNextCommand", &FlowchartSkip::GotoNextCommand);
}

// ReadOnly() stands after the property that it qualifies, so a property inserted between such a
// pair would take the mark away from the one before it. The two events carry no such mark.
void EraseHandler::Describe(TypeRegistry& types) {
  types.Class<EraseHandler, Component>("EraseHandler")
      .Field("brushRadius", &EraseHandler::brush_radius)
      .Field("finishPercent", &EraseHandler::finish_percent)
      .Field("drawOffset", &EraseHandler::draw_offset)
      .Property("eraseProgressEvent", &EraseHandler::erase_progress_event)
      .Property("eraseStartEvent", &EraseHandler::erase_start_event)
      .Property("isFinish", &EraseHandler::is_finish_)
      .ReadOnly()
      .Property("isInit", &EraseHandler::is_init_)
      .ReadOnly()
      .Property("eraseLength", &EraseHandler::erase_length_)
      .ReadOnly()
      .Property("tempPercent", &EraseHandler::temp_percent_)
      .ReadOnly()
      .Method("Init", &EraseHandler::Init);
}

// The includes come first, ahead of the classes that build on other modules, such as the commands
// derived from FlowCommand. Include is handed the function itself and not the result of a call.
void RegisterStoryTypes(TypeRegistry& types) {
  types.Include(RegisterFlowchartTypes);
  types.Include(RegisterWidgetTypes);
  types.Include(app::RegisterAudioServiceTypes);
  types.Include(explore::RegisterTransitionTypes);
  types.Class<StoryServiceProvider, Component, IServiceProvider>("StoryServiceProvider");
  DescribeLoading(types);
  DescribeSequences(types);
  DescribePlaying(types);
  FlowchartSkip::Describe(types);
  EraseHandler::Describe(types);
}

}  // namespace dusk::match3
