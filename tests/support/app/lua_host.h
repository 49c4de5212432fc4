#pragma once
// The application's Lua host, started as the game starts it, for tests that run the game's scripts.

#include <string_view>

#include "app/base/main.h"
#include "app/lua/lua_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk {

/// A new "App" object with the application and its Lua service. The host is there after the next frame.
inline Ref<SceneObject> AddLuaHost() {
  const Ref<SceneObject> app = SceneObject::Create("App");
  app->SetActive(false);
  app->AddComponent<app::Main>();
  SceneObject::Create("Lua", app->GetTransform())->AddComponent<app::LuaServiceProvider>();
  app->SetActive(true);
  return app;
}

/// Runs a chunk in the host's Lua state and gives its result. Throws `ScriptError`.
inline Value Game(std::string_view source) { return Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(source); }

}  // namespace dusk
