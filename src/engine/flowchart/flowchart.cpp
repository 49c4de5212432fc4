/*
 * Keeps a story's variables and runs its blocks. ExecuteBlock finds a block by name, and its
 * Execute starts Run, a routine that enters the commands in turn and waits while the current one
 * holds the block. The counter runs_ ties Stop to Run: a run whose number is out of date ends
 * itself.
 */
#include "engine/flowchart/flowchart.h"

#include "engine/core/text.h"
#include "engine/core/types/convert.h"

namespace dusk {

Value Flowchart::GetVariable(const std::string& name) const {
  const Variable* variable = variables_.Find(name);
  if (!variable) return {};
  // An entry made for an object has a nil plain value, so once the object is gone the variable
  // reads as nil.
  return variable->object ? Value(variable->object) : variable->plain;
}

void Flowchart::SetVariable(const std::string& name, const Value& value) {
  if (const auto* object = value.If<Ref<Object>>()) {
    variables_[name] = {.object = *object};
  } else if (value.If<Table>() || value.If<Function>()) {
    // Of tables only vectors are taken, and the conversion throws for others. The variable gets a
    // value built from the vector, not the caller's own table.
    variables_[name] = {.plain = ToValue(value.As<Vector3>())};
  } else {
    variables_[name] = {.plain = value};
  }
}

Table Flowchart::Variables() const {
  const Table table = Table::Map();
  for (const auto& entry : variables_) table.Set(entry.first, GetVariable(entry.first));
  return table;
}

void Flowchart::SetVariables(const Table& variables) {
  // Replaces rather than merges: a name that the table lacks is unset afterwards.
  variables_.clear();
  for (const auto& [name, value] : variables.Entries()) SetVariable(ToText(name), value);
}

Ref<FlowBlock> Flowchart::FindBlock(std::string_view name) const {
  // If two blocks share a name, the first in component order is found.
  for (const Ref<FlowBlock>& block : GetComponents<FlowBlock>()) {
    if (block->block_name == name) return block;
  }
  return {};
}

bool Flowchart::ExecuteBlock(std::string_view name) {
  const Ref<FlowBlock> block = FindBlock(name);
  if (!block) LogError(Format("The flowchart \"{0}\" has no block \"{1}\"", Name(), name));
  return block && block->Execute();
}

std::vector<Ref<FlowBlock>> Flowchart::ExecutingBlocks() const {
  std::vector<Ref<FlowBlock>> blocks = GetComponents<FlowBlock>();
  std::erase_if(blocks, [](const Ref<FlowBlock>& block) { return !block->IsExecuting(); });
  return blocks;
}

void Flowchart::StopAllBlocks() {
  // Goes through a list made beforehand, so blocks that stop do not disturb the loop.
  for (const Ref<FlowBlock>& block : ExecutingBlocks()) block->Stop();
}

void Flowchart::Start() {
  if (!start_block.empty()) ExecuteBlock(start_block);
}

std::vector<Ref<FlowCommand>> FlowBlock::Commands() const {
  std::vector<Ref<FlowCommand>> commands;
  bool inside = false;
  for (const Ref<Component>& component : GetSceneObject().Components()) {
    // Every block switches this on or off. With components A, c1, c2, B, c3, block A gets c1 and
    // c2, and B gets c3; a command ahead of the first block belongs to none.
    if (component.As<FlowBlock>()) inside = component == this;
    if (const auto command = component.As<FlowCommand>(); inside && command) commands.push_back(command);
  }
  return commands;
}

bool FlowBlock::Execute() {
  if (IsExecuting() || IsEnded() || !GetSceneObject().ActiveInHierarchy()) return false;
  // Stored before it starts, since the first commands run within StartRoutine: IsExecuting must be
  // true by then, or one of them could start this block again.
  run_ = Run(++runs_);
  StartRoutine(Routine(run_));
  return true;
}

void FlowBlock::Stop() {
  // Counted up first, so that a run stopped by its own command notices. If run 1 is stopped and
  // the block started again, runs_ is 3 and the old run still compares 1.
  ++runs_;
  StopRoutine(std::exchange(run_, {}));
}

Routine FlowBlock::Run(uint64_t run) {
  for (const Ref<FlowCommand>& command : Commands()) {
    if (!command || !command->Enabled()) continue;
    active_ = command;
    // Must come before OnEnter: set afterwards, it would undo a Continue made inside, and the
    // block would wait forever.
    command->holds_block_ = true;
    // Calls OnExit however the turn ends. It is guarded because an error must not leave a scope's
    // exit.
    const ScopeExit leave([&command] { Guarded([&] { command->OnExit(); }); });
    if (!Guarded([&] { command->OnEnter(); })) command->Continue();
    // A routine that is stopped from inside runs on to its next yield.
    if (run != runs_ || !GetSceneObject().ActiveInHierarchy()) co_return;
    while (command && command->holds_block_) co_yield {};
  }
}

}  // namespace dusk
