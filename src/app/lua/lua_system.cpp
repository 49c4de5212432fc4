/*
 * Makes and disposes of the interpreter, steps it each frame and passes application events to
 * global Lua functions. Resolving the host that LuaServiceProvider registers runs Connect, which
 * creates the interpreter and then hooks up the log, the frame update, low memory and scene loads.
 * The entry script waits until the resources report success. OnUpdate finds its per-frame
 * functions through Cached, whose slots last until OnDestroy. Log messages can come from any
 * thread and reach the scripts through the dispatcher's inbox.
 */
#include "app/lua/lua_system.h"

#include "app/base/dispatcher.h"
#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/base/main.h"
#include "app/lua/script_loaders.h"
#include "app/resource/resource_system.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene.h"

namespace dusk::app {
namespace {

constexpr int kLeastGCFrequency = 1000;

/// Runs on whichever thread has logged.
void LogMessageReceived(const std::weak_ptr<MainThreadDispatcher::Inbox>& dispatcher, const LogMessage& message) {
  const auto inbox = dispatcher.lock();
  if (!inbox || (!TessalLogger::EnableLog() && message.type != LogType::Error)) return;
  // The message is copied because the call runs later, and the host is looked up only then, since
  // it may have gone in the meantime.
  inbox->Dispatch([message] {
    const auto lua = Facade<ILuaSystem>::That();
    if (lua && lua->LuaEnv())
      lua->CallLuaFunction("", "logMessageReceived", message.text, message.type, message.stack_trace);
  });
}

}  // namespace

Function FunctionIn(const Table& table, std::string_view name) {
  const Value value = table.Get(name);
  return value.If<Function>() ? *value.If<Function>() : Function();
}

Table FindScriptTable(std::string_view key) {
  const Ref<ILuaSystem> lua = Facade<ILuaSystem>::That();
  return lua ? lua->GetLuaTableByPath(key) : Table();
}

LuaSystem::LuaSystem(int frame_frequency, int gc_frequency) {
  SetFrameFrequency(frame_frequency);
  SetGCFrequency(gc_frequency);
}

void LuaSystem::SetGCFrequency(int frequency) { gc_frequency_ = std::max(kLeastGCFrequency, frequency); }
void LuaSystem::SetFrameFrequency(int frequency) { frame_frequency_ = std::max(0, frequency); }

// An empty source returns before the interpreter is touched; any other needs one to exist.
void LuaSystem::DoString(std::string_view source) {
  try {
    if (!source.empty()) lua_env_->DoString(source, "chunk");
  } catch (const std::exception& error) {
    LogError(error.what());
  }
}

void LuaSystem::DoFile(std::string_view module) {
  if (module.empty()) return;
  if (!lua_env_) return LogError("FIX ME  lua env is null");
  try {
    lua_env_->Require(module);
  } catch (const std::exception& error) {
    LogError(error.what());
  }
}

Table LuaSystem::GetLuaTableByPath(std::string_view key) const {
  Table globals = lua_env_ ? lua_env_->Globals() : Table();
  if (key.empty()) return globals;
  const Value value = globals.Get(key);
  return value.If<Table>() ? *value.If<Table>() : Table();
}

void LuaSystem::CallWithValues(std::string_view key, std::string_view function, std::span<const Value> arguments) {
  const Table table = GetLuaTableByPath(key);
  if (!table) return LogError(Format("luaTable is null ,{0}", key));
  FunctionIn(table, function).Call(arguments);
}

void LuaSystem::InitLuaEnv() {
  // The old interpreter and the functions cached from it go first, as a slot that stayed filled
  // would still refer to the disposed one.
  OnDestroy();
  lua_env_ = New<Interpreter>();
  AddLoaders();
  lua_env_->AddBuiltinModules();
  DoString("ENGINE_ANDROID = true");
}

void LuaSystem::AddLoaders() {
  using enum AssetPlayMode;
  const AssetPlayMode mode = Container::Current()->ValueOr(EditorSimulate);
  const std::string debug_address = DUSK_DEBUG_BUILD ? FileUtils::GetData("http_server_uri") : "";
  if (!debug_address.empty()) {
    AddHttpDebug(debug_address);
  } else if (mode != EditorSimulate && mode != OfflineWithoutLua && mode != HostWithoutLua) {
    // It gives a script or an error, so no later loader would ever be asked.
    return lua_env_->AddLoader(SignatureLoader(Resources::LoadText(kPublicKeyResource), LoadFromPackage));
  }
  // With a debug address this loader comes second, so the developer's server is asked first. In
  // the three modes named above, and when no mode is registered, it is the only one.
  lua_env_->AddLoader(LoadShippedScript);
}

void LuaSystem::AddHttpDebug([[maybe_unused]] const std::string& address) {
#if DUSK_DEBUG_BUILD
  lua_env_->AddLoader(DebugLoader(address));
#else
  LogError("Only a debug build loads unsigned scripts");
#endif
}

void LuaSystem::OnUpdate() {
  if (!lua_env_) return;
  // Keeps the interpreter object alive to the end of this call, even if a script makes the host
  // let go of it.
  const Ref<Interpreter> lua_env = lua_env_;
  const int frame = Time::FrameCount();
  if (Input::KeyWentDown("escape")) FunctionIn(lua_env->Globals(), "OnEscape")();
  // Runs once per frame number, however often OnUpdate is called within that frame.
  if (std::exchange(frame_count_, frame) != frame) GameMainWaitEndOfFrame()();
  lua_env->Tick();
  // With a frequency of 3 the scripts update on frames 0, 3 and 6, while the escape key,
  // WaitEndOfFrame and the tick above are served on the frames between as well.
  if (frame_frequency_ != 0 && frame % frame_frequency_ != 0) return;
  LoggingErrors(GameMainUpdate());
  LoggingErrors(GameMainLateUpdate());
}

// The cached handles are dropped while their interpreter still exists. The exchange then empties
// `lua_env_` before Dispose, so code that runs during disposal finds no interpreter, and a second
// call does nothing.
void LuaSystem::OnDestroy() {
  cache_ = {};
  if (const Ref<Interpreter> lua_env = std::exchange(lua_env_, nullptr)) lua_env->Dispose();
}

// A slot is filled by the first lookup that succeeds and then returned as it is, so a script that
// redefines the global later goes unnoticed until InitLuaEnv or OnDestroy clears the cache.
Function LuaSystem::Cached(Function& slot, std::string_view name) {
  if (slot || !lua_env_) return slot;
  if (!cache_.globals) cache_.globals = lua_env_->Globals();
  slot = FunctionIn(cache_.globals, name);
  return slot;
}

void LuaServiceProvider::UnloadUnusedPackageAssets() {
  if (const auto package = Assets::FindPackage()) package->UnloadUnusedAssets();
}

void LuaServiceProvider::Register(Container& container) {
  container.Singleton<IDecryptionServices, GameDecryptionServices>();
  container.Singleton<IQueryServices, GameQueryServices>();
  const Ref<LuaServiceProvider> self = this;
  container
      .Singleton<ILuaSystem, LuaSystem>([self] { return New<LuaSystem>(self->frame_frequency, self->gc_frequency); })
      .OnAfterResolving([self](LuaSystem& lua) { self->Connect(lua); })
      .OnRelease([self](LuaSystem& lua) {
        // The handlers hold the host by reference, so they are removed before it is disposed of.
        World::Current().on_low_memory.Remove(lua);
        SceneManager::OnSceneLoaded().Remove(lua);
        self->log_hook_.reset();
        lua.OnDestroy();
      });
}

void LuaServiceProvider::Connect(LuaSystem& lua) {
  lua.InitLuaEnv();
  if (const auto dispatcher = MainThreadDispatcher::Instance(); dispatcher && !IsEnded()) {
    log_hook_.emplace(
        [inbox = dispatcher->GetInbox()](const LogMessage& message) { LogMessageReceived(inbox, message); });
  }
  Framework::Instance()->AddUpdate(lua);
  // If no script defines OnLowMemory, the resulting Lua error is logged by DoString.
  World::Current().on_low_memory.Add(lua, [&lua] { lua.DoString("_G.OnLowMemory()"); });
  // What the scripts held of the scenes that a load put away is garbage from then on: it is collected in the frame
  // that loads, rather than by a later step of the collector in some settled frame of the new scene.
  SceneManager::OnSceneLoaded().Add(lua, [&lua](Scene&, LoadSceneMode mode) {
    const Ref<Interpreter> env = lua.LuaEnv();
    if (mode == LoadSceneMode::Single && env && !env->IsTearingDown()) env->CollectGarbage();
  });
  resolved_ = lua;
}

void LuaServiceProvider::Init(Container& container) {
  // This runs Connect, which sets `resolved_`; the callbacks below rely on it.
  container.Resolve<ILuaSystem>();
  if (const auto main = Main::Instance()) {
    main->on_before_destroy = [lua = resolved_] {
      if (lua && lua->LuaEnv()) lua->LuaEnv()->BeginTeardown();
    };
  }
  container.Listen(ResourceEvents::OnInitializeSuccess, *this, [this] {
    // A restart has overtaken this start. The script would run with none of its callbacks answered.
    if (resolved_->LuaEnv()->IsTearingDown()) return;
    resolved_->DoFile(lua_entry);
    has_run_entry_ = true;
  });
}

void LuaServiceProvider::CallGlobal(std::string_view function) {
  // When the host outlives its interpreter, the global table is absent and the call ends in a log
  // entry.
  if (resolved_) resolved_->CallLuaFunction("", function);
}

void ExecuteLua::Execute() const {
  if (const auto lua = Facade<ILuaSystem>::That()) lua->DoString(std::string(body));
}

}  // namespace dusk::app
