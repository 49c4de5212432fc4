#include "world/lod/lod_manager.h"

#include <algorithm>

#include "app/base/singleton.h"
#include "engine/core/types/value.h"
#include "world/camera/world_camera.h"

namespace dusk::world {

void EventDispatcher::Add(const Object* owner, const void* method, Action call) {
  // An owner that has ended may have left its address to a new one, which is not the same owner.
  const auto same = [&](const Handler& handler) {
    return handler.owner_key == owner && handler.method == method && (!owner || handler.owner);
  };
  if (std::ranges::any_of(handlers_, same)) return;
  handlers_.push_back({owner ? Weak<Object>(const_cast<Object*>(owner)) : Weak<Object>(), owner, method, call});
  call();
}

void EventDispatcher::Remove(const void* owner, const void* method) {
  std::erase_if(handlers_,
                [&](const Handler& handler) { return handler.owner_key == owner && handler.method == method; });
}

void EventDispatcher::AddHandler(const Function& handler) {
  if (!handler) throw BadValue("a function", Value(handler));
  Add(nullptr, handler.Identity(), [handler] { handler.Call({}); });
}

void EventDispatcher::RemoveHandler(const Function& handler) { Remove(nullptr, handler.Identity()); }

void EventDispatcher::Dispatch() {
  std::erase_if(handlers_, [](const Handler& handler) { return handler.owner_key && !handler.owner; });
  // A snapshot of its own, so that a handler which dispatches again cannot pull the list from under this one.
  const std::vector<Handler> snapshot = handlers_;
  for (const Handler& handler : snapshot) {
    if (!handler.owner_key || handler.owner) handler.call();
  }
}

void EventDispatcher::Clear() { handlers_.clear(); }

LodManager::LodManager() {
  // The detail levels follow the world camera alone, which raises this only for itself.
  WorldCamera::SetDxfChanged([] { Instance().UpdateLod(); });
}

LodManager& LodManager::Instance() { return app::Singleton<LodManager>::Instance(); }

void LodManager::UpdateLod() {
  const Ref<WorldCamera> camera = WorldCamera::Instance();
  if (!camera || !camera->camera_lod_setting) {
    // The detail levels follow the world camera.
    throw BadValue::Must("the world camera", "have a table of detail levels", camera ? "one without" : "none");
  }
  const auto [percent, segment] = camera->camera_lod_setting->GetPercentByDxF(camera->CameraDxF());
  lod_update_ = {camera->CameraDxF(), camera->Distance(), percent, segment};
  const int level = camera->CurrentLodLevel();
  const bool changed = level != prev_lod_level_;
  if (changed) lod_change_ = {prev_lod_level_, level};
  prev_lod_level_ = level;
  update_dispatcher_->Dispatch();
  if (changed) change_dispatcher_->Dispatch();
}

void LodServiceProvider::Register(Container& container) {
  container.Singleton<ILodSystem, LodSystem>()
      .OnRelease([](LodSystem& service) { service.LodChangeDispatcher().Clear(); })
      .OnRelease([](LodSystem& service) { service.LodUpdateDispatcher().Clear(); });
}

}  // namespace dusk::world
