#include "engine/core/describe.h"
#include "match3/content/script/level_script_node.h"
#include "match3/content/script/level_script_pipeline.h"

namespace dusk::match3 {

void DescribeScript(TypeRegistry& types) {
  types.Class<LevelScriptPipeline, kit::GameEntity>("QMatchThree.Core.LevelScriptPipeline");
  types.Class<LevelScriptNode, kit::Node>("QMatchThree.Core.LevelScriptNode");
}

}  // namespace dusk::match3
