#include "match3/content/script/level_script_node.h"

namespace dusk::match3 {

void LevelScriptNode::Run(Routine logic) const {
  // A level that was closed in the middle of a push starts nothing more.
  if (!context.IsEmpty() && !context) return;
  const Ref<Space> space = context ? context->GetArgument<Space>() : nullptr;
  kit::Run(std::move(logic), space ? space->scheduler : nullptr);
}

void TriggeredNode::OnPortPushed(const kit::Port& /*source*/, const kit::Port& target,
                                 const kit::NodeValues& arguments) {
  if (target == trigger_port) OnTrigger(arguments);
}

}  // namespace dusk::match3
