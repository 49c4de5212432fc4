#pragma once
// The scene objects that a battle stands in. Each is made when it is missing.

#include "app/scene/scene_containers.h"

namespace dusk::battle {

/// A path of names under the top object `root`, such as "TEMP".
Transform& BattleNode(std::string_view path, std::string_view root = "BattleRoot");

/// The container whose pools hold the battle's models, effects and entities.
app::ExploreContainer& BattleContainer();
inline app::Spawner& BattleSpawner() { return *BattleContainer().GetSpawner(); }

}  // namespace dusk::battle
