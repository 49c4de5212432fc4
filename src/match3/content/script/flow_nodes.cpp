/*
 * Runs the steps of a level's flow as routines that hand a field from node to node. The waiting
 * nodes take it from the arguments and push it on through the output port if it is still alive; if
 * it was killed meanwhile, they end without a push, and that branch stops. `BuildLevelNode` makes
 * the field, hands it to the next nodes and then starts it, so that they can subscribe first.
 */
#include "match3/content/script/flow_nodes.h"

#include "app/audio/audio_api.h"
#include "kit/base/text/serializator.h"
#include "kit/runtime/content/ui_refresh.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/space/screens.h"
#include "match3/board/turn/click_enable.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/level.h"
#include "match3/content/design/level_script.h"
#include "match3/content/script/field_waits.h"

namespace dusk::match3 {

using kit::NodeValues;

void FieldEventNode::OnPortPushed(const kit::Port& /*source*/, const kit::Port& target, const NodeValues& arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  if (target != events_port || !field) return;
  // Killed fields are dropped here, so the list does not grow with each level that is rebuilt.
  std::erase_if(registered_field_, [](const Weak<Field>& registered) { return !registered; });
  if (std::ranges::count(registered_field_, Weak<Field>(field)) > 0) return;
  registered_field_.emplace_back(field);
  RegisterEvent(*field);
}

void OnFieldStartNode::RegisterEvent(Field& field) {
  // The weak reference keeps the handler, which the field's own events hold, from keeping the
  // field alive.
  field.events->on_level_start.Add(*this, [this, started = Weak<Field>(field)] {
    if (started) Push(output_port, {Ref<Field>(started)});
  });
}

Routine BuildLevelNode::Logic(NodeValues arguments) {
  // One living field at a time: a trigger that comes while it stands is ignored, and after its
  // death the weak reference is empty and the node can build again.
  if (field) co_return;
  // Asked of the stored design, since a clone leaves out the cells that are there twice.
  const std::string fault = level ? level->FindFault() : Format("its build node {0} has no design", id);
  if (!fault.empty()) co_return LogUnplayable(context->GetArgument<LevelScriptBase>(), fault);
  if (const Ref<Field> previous = kit::FirstObjectOf<Field>(arguments)) {
    co_yield WaitTaskNode::Wait(previous);
    co_yield HidingAndKill(previous);
    // Another trigger may have got here first.
    if (field) co_return;
  }

  const Ref<PuzzleSpace> space = context->GetArgument<Space>().As<PuzzleSpace>();
  // The field plays on a clone, so the stored design stays as it was for the next build.
  const Ref<Field> built = New<Field>(kit::Clone(level), *space);
  // Set before the first yield of the build, so that another trigger finds it and leaves.
  field = built;
  space->AddItem(*built);
  co_yield built->BuildStage();
  // Why it cannot be played has been logged.
  if (!built || !built->IsBuilt()) co_return built->Kill();

  space->script_events->on_player_attention();
  co_yield built->Showing();
  if (!built) co_return;

  // This node's handler takes the place of those registered so far.
  built->events->on_level_failed.Clear();
  built->events->on_level_failed.Add(*this, &BuildLevelNode::OnLevelFailed);
  Push(output_port, {built});
  // The nodes reached by the push may have killed the field.
  if (built) built->Start();
  kit::UIRefresh::Invoke();
}

void BuildLevelNode::OnLevelFailed() {
  // Run by itself, so the sound and the page do not wait for the field to slide out.
  if (field) Run(HidingAndKill(field));
  app::PostAudio(app::GameEvent("LevelFailed"));
  ShowPage("LevelFailed");
}

std::optional<NodeValues> BuildLevelNode::OnPortPulled(const kit::Port& /*source*/, const kit::Port& target) {
  if (target != output_port) return {};
  return NodeValues{Ref<Field>(field)};
}

void BuildLevelNode::Serialize(Writer& writer) const {
  ActionNode::Serialize(writer);
  writer.Write("level", level);
}

void BuildLevelNode::Deserialize(const Reader& reader) {
  ActionNode::Deserialize(reader);
  reader.Read("level", level);
}

Routine ClearFieldNode::Logic(NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  if (!field) co_return;
  {
    const BoardAccess access(*field);
    co_yield access.Wait();
    if (!field) co_return;
    for (const Ref<Chip>& chip : field->GetContext()->GetAll<Chip>()) chip->HideAndKill();
    co_yield field->Time()->Wait(0.3f);
    if (!field) co_return;
    // Asked for while the access is still held; the end of this block then gives the board back.
    field->gameplay->NextTask<GravityTask>();
  }
  // The field takes several steps in a frame, so looking once a frame could miss a short fall.
  bool falling = false;
  const Listener listener(field->events, &LevelEvents::on_start_task, [&](Task& task) {
    if (dynamic_cast<GravityTask*>(&task)) falling = true;
  });
  while (field && !falling) co_yield {};
  // The fall has begun here, but need not be over.
  if (field) Push(output_port, {field});
}

Routine DestroyFieldNode::Logic(NodeValues arguments) {
  if (const Ref<Field> field = kit::FirstObjectOf<Field>(arguments)) field->Kill();
  Push(output_port);
  co_return;
}

Routine ClickEnableNode::Logic(NodeValues arguments) {
  ClickEnable() = true;
  Push(output_port, arguments);
  co_return;
}

Routine ClickDisableNode::Logic(NodeValues arguments) {
  ClickEnable() = false;
  Push(output_port, arguments);
  co_return;
}

Routine WaitTaskNode::Wait(Ref<Field> field) {
  while (field && !IsSettled(*field)) co_yield {};
}

Routine WaitTaskNode::Logic(NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  co_yield Wait(field);
  if (field) Push(output_port, {field});
}

Routine WaitGoalsReachedNode::Logic(NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  while (field && !field->gameplay->IsLevelComplete()) co_yield {};
  if (field) Push(output_port, {field});
}

// Counts moves from now on: with 2 turns, successes take the count to 1 and 0, and then it ends.
// Zero or fewer turns end at once. The handler changes this routine's own copy of the count, not
// `turns_count`.
Routine WaitTurnNode::Wait(int turns, Ref<Field> field) {
  if (!field || turns <= 0) co_return;
  const Listener listener(field->events, &LevelEvents::on_move_success, [&] { --turns; });
  while (field && turns > 0) co_yield {};
}

Routine WaitTurnNode::Logic(NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  co_yield Wait(turns_count, field);
  if (field) Push(output_port, {field});
}

void WaitTurnNode::Serialize(Writer& writer) const {
  ActionNode::Serialize(writer);
  writer.Write("count", turns_count);
}

void WaitTurnNode::Deserialize(const Reader& reader) {
  ActionNode::Deserialize(reader);
  reader.Read("count", turns_count);
}

}  // namespace dusk::match3
