#pragma once
// The Lua host: it owns the application's one interpreter, drives the scripts each frame, and calls into them by name.

#include "engine/container/framework.h"
#include "engine/core/types/convert.h"
#include "engine/script/interpreter.h"

namespace dusk::app {

class ILuaSystem {
 public:
  virtual ~ILuaSystem() = default;

  /// Kept for the scripts; at least 1000.
  virtual int GCFrequency() const = 0;
  virtual void SetGCFrequency(int frequency) = 0;
  /// The scripts update on frames whose count is a multiple of it; 0 is every frame.
  virtual int FrameFrequency() const = 0;
  virtual void SetFrameFrequency(int frequency) = 0;
  /// Empty before it is made and after it is disposed.
  virtual const Ref<Interpreter>& LuaEnv() const = 0;

  /// Globals that the interface calls. Each is kept once it has been found, and is absent until then.
  virtual Function OnButtonClick() = 0;
  virtual Function OnDispose() = 0;
  virtual Function OnEvent() = 0;
  virtual Function OnLoadComponent() = 0;

  /// These two log a script's error instead of throwing it.
  virtual void DoString(std::string_view source) = 0;
  virtual void DoFile(std::string_view module) = 0;

  /// The global table for "", otherwise the one global of exactly that name. Absent when that is no table.
  virtual Table GetLuaTableByPath(std::string_view key) const = 0;
  /// A missing table is logged and a missing function passed over. An error in the function is thrown.
  virtual void CallWithValues(std::string_view key, std::string_view function, std::span<const Value> arguments) = 0;
  template <class... Args>
  void CallLuaFunction(std::string_view key, std::string_view function, const Args&... arguments) {
    CallWithValues(key, function, std::array<Value, sizeof...(Args)>{ToValue(arguments)...});
  }
};

/// `GetLuaTableByPath` of the application's Lua host; absent while there is none.
Table FindScriptTable(std::string_view key);
/// Absent when the table has no function of that name.
Function FunctionIn(const Table& table, std::string_view name);

class LuaSystem final : public Service, public ILuaSystem, public IUpdate {
 public:
  LuaSystem(int frame_frequency, int gc_frequency);

  int GCFrequency() const override { return gc_frequency_; }
  void SetGCFrequency(int frequency) override;
  int FrameFrequency() const override { return frame_frequency_; }
  void SetFrameFrequency(int frequency) override;
  const Ref<Interpreter>& LuaEnv() const override { return lua_env_; }

  Function GameMainUpdate() { return Cached(cache_.update, "OnUpdate"); }
  Function GameMainLateUpdate() { return Cached(cache_.late_update, "OnLateUpdate"); }
  Function GameMainWaitEndOfFrame() { return Cached(cache_.wait_end_of_frame, "WaitEndOfFrame"); }
  Function OnButtonClick() override { return Cached(cache_.on_button_click, "OnButtonClick"); }
  Function OnDispose() override { return Cached(cache_.on_dispose, "OnDispose"); }
  Function OnEvent() override { return Cached(cache_.on_event, "OnEvent"); }
  Function OnLoadComponent() override { return Cached(cache_.on_load_component, "OnLoadComponent"); }

  void DoString(std::string_view source) override;
  void DoFile(std::string_view module) override;
  Table GetLuaTableByPath(std::string_view key) const override;
  void CallWithValues(std::string_view key, std::string_view function, std::span<const Value> arguments) override;

  /// Makes the interpreter, in place of any earlier one.
  void InitLuaEnv();
  /// Adds a loader of unsigned scripts from a developer's server. Only a debug build has it.
  void AddHttpDebug(const std::string& address);
  void AddEditorLuaLoader() {}
  void OnUpdate() override;
  /// Disposes of the interpreter.
  void OnDestroy();

 private:
  struct CachedGlobals {
    Function update, late_update, wait_end_of_frame, on_button_click, on_dispose, on_event, on_load_component;
    /// Where they are looked for, in every frame until a script defines them.
    Table globals;
  };

  void AddLoaders();
  Function Cached(Function& slot, std::string_view name);

  int gc_frequency_ = 0;
  int frame_frequency_ = 0;
  int frame_count_ = -1;
  Ref<Interpreter> lua_env_;
  CachedGlobals cache_;
};

/// Also hands the application's events, and the engine's log, to the scripts.
class LuaServiceProvider final : public Component, public IServiceProvider {
 public:
  static void UnloadUnusedPackageAssets();

  void Register(Container& container) override;
  void Init(Container& container) override;
  /// Whether the entry script has been run, well or not.
  bool HasRunEntry() const { return has_run_entry_; }

  int frame_frequency = 0;
  int gc_frequency = 0;
  /// The module that a provider runs first unless its `luaEntry` names another.
  static constexpr std::string_view kDefaultEntry = "GameMain";

  std::string lua_entry{kDefaultEntry};

 private:
  void OnApplicationPause(bool paused) override { CallGlobal(paused ? "OnPause" : "OnResume"); }
  void OnApplicationQuit() override { CallGlobal("OnApplicationQuit"); }
  void OnDestroy() override { log_hook_.reset(); }

  void Connect(LuaSystem& lua);
  void CallGlobal(std::string_view function);

  Weak<LuaSystem> resolved_;
  std::optional<LogHook> log_hook_;
  bool has_run_entry_ = false;
};

/// A piece of Lua source in a scene.
class ExecuteLua final : public Component {
 public:
  void Execute() const;

  std::string body;
};

void RegisterLuaTypes(TypeRegistry& types);

}  // namespace dusk::app
