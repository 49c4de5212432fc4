/*
 * Passes joining and leaving objects on to the current world's two events, after a `dynamic_cast`
 * that filters out those without `IUIRefresh`.
 */
#include "kit/runtime/content/refresh_hooks.h"

#include "engine/scene/world.h"

namespace dusk::kit {

RefreshHooks& RefreshHooks::Instance() { return WorldLocal<RefreshHooks>(); }

void RefreshHooks::Join(Object& object) {
  if (auto* item = dynamic_cast<IUIRefresh*>(&object)) Instance().on_join(*item);
}

void RefreshHooks::Leave(Object& object) {
  if (auto* item = dynamic_cast<IUIRefresh*>(&object)) Instance().on_leave(*item);
}

}  // namespace dusk::kit
