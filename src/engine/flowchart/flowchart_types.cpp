/*
 * Tells a type registry how the story flowchart, its blocks and commands, and the dialog box look
 * from outside: which members exist and under which names. Each description ties a string to a
 * member pointer, so the string is independent of the C++ name and stays as it is when the member
 * is renamed. RegisterFlowchartTypes is the way in: it includes the audio and interface types and
 * then runs the three helpers in turn. Their order puts FlowCommand and ISkip ahead of the
 * commands that build on them.
 */
#include "engine/core/types/describe.h"
#include "engine/flowchart/commands.h"
#include "engine/ui/ui.h"

namespace dusk {
namespace {

void DescribeFlowchart(TypeRegistry& types) {
  // Records are given without a base, unlike the classes below, which name Component or another
  // type after their own.
  types.Record<BattleBloodProgressData>("BattleBloodProgressData")
      .Field("Time", &BattleBloodProgressData::time)
      .Field("Percent", &BattleBloodProgressData::percent);
  types.Record<BattleBloodData>("BattleBloodData").Field("ProgressDatas", &BattleBloodData::progress_datas);
  // Variables is bound to a getter and a setter, so a write goes through SetVariables, while
  // StartBlock points straight at its member. The last eight methods and the eight On properties
  // stand in the same order, from SetSkipBtnEnable and OnSkipBtnEnable to Close and OnStoryClose,
  // which lets the two lists be checked against each other.
  types.Class<Flowchart, Component>("Engine.Flowchart")
      .Field("StartBlock", &Flowchart::start_block)
      .Field("Variables", &Flowchart::Variables, &Flowchart::SetVariables)
      .Property("ExecutingBlocks", &Flowchart::ExecutingBlocks)
      .Method("GetVariable", &Flowchart::GetVariable)
      .Method("SetVariable", &Flowchart::SetVariable)
      .Method("FindBlock", &Flowchart::FindBlock)
      .Method("ExecuteBlock", &Flowchart::ExecuteBlock)
      .Method("StopAllBlocks", &Flowchart::StopAllBlocks)
      .Method("SetSkipBtnEnable", &Flowchart::SetSkipBtnEnable)
      .Method("ShowSkipTip", &Flowchart::ShowSkipTip)
      .Method("IsTouchOnUI", &Flowchart::IsTouchOnUI)
      .Method("AddFlowchart", &Flowchart::AddFlowchart)
      .Method("ShowBattleInfo", &Flowchart::ShowBattleInfo)
      .Method("OnSetTimeScale", &Flowchart::OnSetTimeScale)
      .Method("LoadStoryUI", &Flowchart::LoadStoryUI)
      .Method("Close", &Flowchart::Close)
      .Property("OnSkipBtnEnable", &Flowchart::on_skip_btn_enable)
      .Property("OnSkipTip", &Flowchart::on_skip_tip)
      .Property("OnIsTouchOnUI", &Flowchart::on_is_touch_on_ui)
      .Property("OnAddFlowchart", &Flowchart::on_add_flowchart)
      .Property("OnShowBattleInfo", &Flowchart::on_show_battle_info)
      .Property("OnTimeScale", &Flowchart::on_time_scale)
      .Property("OnStoryLoadUI", &Flowchart::on_story_load_ui)
      .Property("OnStoryClose", &Flowchart::on_story_close);
  types.Class<FlowBlock, Component>("Engine.FlowBlock")
      .Field("BlockName", &FlowBlock::block_name)
      .Property("Commands", &FlowBlock::Commands)
      .Property("IsExecuting", &FlowBlock::IsExecuting)
      .Property("ActiveCommand", &FlowBlock::ActiveCommand)
      .Method("Execute", &FlowBlock::Execute)
      .Method("Stop", &FlowBlock::Stop);
  types.Interface<ISkip>("ISkip").Method("Skip", &ISkip::Skip);
  // Names go in letter for letter, so isSkipStop starts in lower case although BlockName above
  // does not. Code that looks a field up by its string has to use the spelling given here.
  types.Class<FlowCommand, Component>("Engine.FlowCommand")
      .Field("isSkipStop", &FlowCommand::is_skip_stop)
      .Field("isCanSkip", &FlowCommand::is_can_skip)
      .Field("isSkiped", &FlowCommand::is_skiped)
      .Method("GetFlowchart", &FlowCommand::GetFlowchart)
      .Method("Continue", &FlowCommand::Continue)
      .Method("GetSummary", &FlowCommand::GetSummary)
      .Method("GetButtonColor", &FlowCommand::GetButtonColor)
      .Method("HasReference", &FlowCommand::HasReference);
}

// IsBusy has no entry of its own. As the writer has just three states, a reader gets the same
// answer from IsWriting or IsWaitingForInput being true.
void DescribeDialog(TypeRegistry& types) {
  types.Class<DialogWriter, Component>("Engine.DialogWriter")
      .Field("Label", &DialogWriter::label)
      .Field("CharactersPerSecond", &DialogWriter::characters_per_second)
      .Field("ContinueMark", &DialogWriter::continue_mark)
      .Property("IsWriting", &DialogWriter::IsWriting)
      .Property("IsWaitingForInput", &DialogWriter::IsWaitingForInput);
  // Click only sets a flag that the input's LateUpdate hands on, so a caller who reads IsWriting
  // right after it still sees the state from before the click.
  types.Class<DialogInput, Component>("Engine.DialogInput").Method("Click", &DialogInput::Click);
  types.Class<SayDialog, UiElement>("Engine.SayDialog")
      .Field("NameLabel", &SayDialog::name_label)
      .Field("Portrait", &SayDialog::portrait)
      .Field("FadeSeconds", &SayDialog::fade_seconds);
}

void DescribeCommands(TypeRegistry& types) {
  // Adds no members; it is here so that the say, wait and wait-for-flag commands can name it as
  // their base, and it states ISkip once for all three.
  types.Class<PausingCommand, FlowCommand, ISkip>("Engine.PausingCommand");
  types.Class<SayCommand, PausingCommand>("Engine.SayCommand")
      .Field("Speaker", &SayCommand::speaker)
      .Field("Text", &SayCommand::text)
      .Field("Portrait", &SayCommand::portrait)
      .Field("WaitForClick", &SayCommand::wait_for_click)
      .Field("Dialog", &SayCommand::dialog);
  types.Class<WaitCommand, PausingCommand>("Engine.WaitCommand").Field("Seconds", &WaitCommand::seconds);
  types.Class<WaitForFlagCommand, PausingCommand>("Engine.WaitForFlagCommand")
      .Field("Variable", &WaitForFlagCommand::variable);
  types.Class<SetFlagCommand, FlowCommand>("Engine.SetFlagCommand")
      .Field("Variable", &SetFlagCommand::variable)
      .Field("Value", &SetFlagCommand::value);
  types.Class<SetActiveCommand, FlowCommand>("Engine.SetActiveCommand")
      .Field("Target", &SetActiveCommand::target)
      .Field("Active", &SetActiveCommand::active);
  types.Class<CallBlockCommand, FlowCommand>("Engine.CallBlockCommand")
      .Field("Block", &CallBlockCommand::block)
      .Field("Condition", &CallBlockCommand::condition)
      .Field("WaitUntilFinished", &CallBlockCommand::wait_until_finished);

  using enum PlaySoundCommand::Channel;
  // The registered name differs from the C++ one, PlaySoundCommand::Channel. The list is written
  // by hand, so a new channel has to be added here as well before it can be found by name.
  types.Enum<PlaySoundCommand::Channel>("Engine.StoryChannel",
                                        {{"SoundEffect", SoundEffect}, {"Music", Music}, {"Ambiance", Ambiance}});
  types.Class<PlaySoundCommand, FlowCommand>("Engine.PlaySoundCommand")
      .Field("Clip", &PlaySoundCommand::clip)
      .Field("Channel", &PlaySoundCommand::channel)
      .Field("Volume", &PlaySoundCommand::volume);
  // Placement is described once, here; SpawnCommand below names this class as its base and adds
  // only the object to copy from.
  types.Class<PlacingCommand, FlowCommand>("Engine.PlacingCommand")
      .Field("_parentTransform", &PlacingCommand::parent_transform)
      .Field("_spawnAtSelf", &PlacingCommand::spawn_at_self)
      .Field("_spawnPosition", &PlacingCommand::spawn_position)
      .Field("_spawnRotation", &PlacingCommand::spawn_rotation)
      .Field("_newlySpawnedObject", &PlacingCommand::newly_spawned_object);
  types.Class<SpawnCommand, PlacingCommand>("Engine.SpawnCommand").Field("_sourceObject", &SpawnCommand::source_object);
}

}  // namespace

void RegisterFlowchartTypes(TypeRegistry& types) {
  // Passes the function itself instead of calling it, which leaves it to the registry when to run
  // it.
  types.Include(RegisterAudioTypes);
  types.Include(RegisterUiTypes);
  DescribeFlowchart(types);
  DescribeDialog(types);
  DescribeCommands(types);
}

}  // namespace dusk
