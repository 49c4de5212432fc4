#include "engine/core/types/describe.h"
#include "match3/content/script/flow_nodes.h"
#include "match3/content/script/layers_controller_node.h"
#include "match3/content/script/level_complete_node.h"
#include "match3/content/script/level_script_pipeline.h"

namespace dusk::match3 {

void DescribeScript(TypeRegistry& types) {
  types.Class<LevelScriptPipeline, kit::GameEntity>("QMatchThree.Core.LevelScriptPipeline");

  types.Class<LevelScriptNode, kit::Node>("QMatchThree.Core.LevelScriptNode");
  types.Class<OnLaunchNode, LevelScriptNode>("QMatchThree.Core.OnLaunchNode");
  types.Class<LevelStartNode, OnLaunchNode>("QMatchThree.Core.LevelStartNode");
  types.Class<FieldEventNode, LevelScriptNode>("QMatchThree.Core.FieldEventNode");
  types.Class<OnFieldStartNode, FieldEventNode>("QMatchThree.Core.OnFieldStartNode");
  types.Class<LevelFinalNode, LevelScriptNode>("QMatchThree.Core.LevelFinalNode");
  types.Class<LevelCompleteNode, LevelFinalNode>("QMatchThree.Core.LevelCompleteNode");

  types.Class<ActionNode, LevelScriptNode>("QMatchThree.Core.ActionNode");
  types.Class<BuildLevelNode, ActionNode>("QMatchThree.Core.BuildLevelNode");
  types.Class<ClearFieldNode, ActionNode>("QMatchThree.Core.ClearFieldNode");
  types.Class<DestroyFieldNode, ActionNode>("QMatchThree.Core.DestroyFieldNode");
  types.Class<ClickEnableNode, ActionNode>("QMatchThree.Core.ClickEnableNode");
  types.Class<ClickDisableNode, ActionNode>("QMatchThree.Core.ClickDisableNode");
  types.Class<WaitTaskNode, ActionNode>("QMatchThree.Core.WaitTaskNode");
  types.Class<WaitGoalsReachedNode, ActionNode>("QMatchThree.Core.WaitGoalsReachedNode");
  types.Class<WaitTurnNode, ActionNode>("QMatchThree.Core.WaitTurnNode");
  types.Class<LayersControllerNode, ActionNode>("QMatchThree.Core.LayersControllerNode");
  types.Record<LayersControllerNode::LayerAction>("QMatchThree.Core.LayersControllerNode+LayerAction");
}

}  // namespace dusk::match3
