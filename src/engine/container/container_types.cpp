/*
 * Describes the container's debug level, provider interface, service base and owning component to
 * the type registry, after including the scene types.
 */
#include "engine/container/framework.h"
#include "engine/core/types/describe.h"
#include "engine/scene/loop/world.h"

namespace dusk {

void RegisterContainerTypes(TypeRegistry& types) {
  types.Include(RegisterSceneTypes);
  types.Enum<DebugLevel>("Engine.DebugLevel", {{"Production", DebugLevel::Production},
                                               {"Staging", DebugLevel::Staging},
                                               {"Development", DebugLevel::Development}});
  types.Interface<IServiceProvider>("Engine.IServiceProvider");
  types.Class<Service>("Engine.Service");
  // `OnBeforeDestroy` is virtual, so a call through this member pointer reaches the override of a
  // derived framework.
  types.Class<Framework, Component>("Engine.Framework")
      .Field("DebugLevel", &Framework::debug_level)
      .Property("IsInGame", &Framework::is_in_game)
      .Method("OnBeforeDestroy", &Framework::OnBeforeDestroy);
}

}  // namespace dusk
