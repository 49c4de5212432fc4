/*
 * Describes the Lua host, its provider and its scene component to the type registry. Each chain
 * ties a registered name to a C++ member, and the two can differ, as `luaEntry` does from
 * `lua_entry`, so a rename on one side does not carry over to the other. The application's base
 * types are included before the types here are described.
 */
#include "app/base/main.h"
#include "app/lua/lua_system.h"
#include "engine/core/types/describe.h"

namespace dusk::app {

void RegisterLuaTypes(TypeRegistry& types) {
  types.Include(RegisterAppBaseTypes);

  types.Class<Interpreter>("Engine.Interpreter")
      .Property("BytesInUse", &Interpreter::BytesInUse)
      .Property("IsTearingDown", &Interpreter::IsTearingDown);

  // The empty defaults suit the methods: DoString and DoFile return at once, and GetLuaTableByPath
  // gives the global table. CallLuaFunction is a template, so each argument count is registered
  // separately, here from none to three; a fourth argument needs another entry.
  types.Interface<ILuaSystem>("Tessal.Services.LuaService.Api.ILuaSystem")
      .Property("GCFrequency", &ILuaSystem::GCFrequency, &ILuaSystem::SetGCFrequency)
      .Property("FrameFrequency", &ILuaSystem::FrameFrequency, &ILuaSystem::SetFrameFrequency)
      .Property("LuaEnv", &ILuaSystem::LuaEnv)
      .Property("OnButtonClick", &ILuaSystem::OnButtonClick)
      .Method("DoString", &ILuaSystem::DoString)
      .Defaults("")
      .Method("DoFile", &ILuaSystem::DoFile)
      .Defaults("")
      .Method("GetLuaTableByPath", &ILuaSystem::GetLuaTableByPath)
      .Defaults("")
      .Method("CallLuaFunction", &ILuaSystem::CallLuaFunction<>)
      .Method("CallLuaFunction", &ILuaSystem::CallLuaFunction<Value>)
      .Method("CallLuaFunction", &ILuaSystem::CallLuaFunction<Value, Value>)
      .Method("CallLuaFunction", &ILuaSystem::CallLuaFunction<Value, Value, Value>);

  // OnDispose, OnEvent and OnLoadComponent are registered here rather than with the interface,
  // although it declares them.
  types.Class<LuaSystem, Service, ILuaSystem>("Tessal.Services.LuaService.LuaSystem")
      .Property("GameMainUpdate", &LuaSystem::GameMainUpdate)
      .Property("GameMainLateUpdate", &LuaSystem::GameMainLateUpdate)
      .Property("GameMainWaitEndOfFrame", &LuaSystem::GameMainWaitEndOfFrame)
      .Property("OnDispose", &LuaSystem::OnDispose)
      .Property("OnEvent", &LuaSystem::OnEvent)
      .Property("OnLoadComponent", &LuaSystem::OnLoadComponent)
      .Method("InitLuaEnv", &LuaSystem::InitLuaEnv)
      .Method("AddHttpDebug", &LuaSystem::AddHttpDebug)
      .Method("AddEditorLuaLoader", &LuaSystem::AddEditorLuaLoader)
      .Method("OnUpdate", &LuaSystem::OnUpdate)
      .Method("OnDestroy", &LuaSystem::OnDestroy);

  types.Statics("Tessal.Services.LuaService.Api.Facade.LuaSystem").StaticProperty("That", &Facade<ILuaSystem>::That);
  // The two frequencies are read when the host is made, so changing these fields later leaves an
  // existing host as it is.
  types.Class<LuaServiceProvider, Component, IServiceProvider>("Tessal.Services.LuaService.LuaServiceProvider")
      .Field("frameFrequency", &LuaServiceProvider::frame_frequency)
      .Field("gcFrequency", &LuaServiceProvider::gc_frequency)
      .Field("luaEntry", &LuaServiceProvider::lua_entry)
      .Static("UnloadUnusedPackageAssets", &LuaServiceProvider::UnloadUnusedPackageAssets);
  types.Class<ExecuteLua, Component>("Tessal.Services.LuaService.Api.ExecuteLua")
      .Field("body", &ExecuteLua::body)
      .Method("Execute", &ExecuteLua::Execute);
}

}  // namespace dusk::app
