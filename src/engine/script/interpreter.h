#pragma once
// A Lua interpreter in which every described class is reachable under `Native`.

#include <optional>

#include "engine/core/types/value.h"

struct lua_State;

namespace dusk {

namespace lua {
struct State;
}

/// An error in a script. The text ends with its traceback.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Its functions and tables are held as `Function` and `Table`, which may outlive it: they then do nothing and read as
/// empty. `require` finds only what the loaders and modules added here give it, and `print` writes to the log.
class Interpreter final : public Object {
 public:
  struct Chunk {
    std::string bytes;
    /// Shown in tracebacks.
    std::string name;
  };
  /// Gives nothing for a module that it does not have.
  using Loader = Callback<std::optional<Chunk>(const std::string& module)>;

  Interpreter();
  ~Interpreter() override;

  /// Runs source text and gives its first result. Throws `ScriptError`.
  Value DoString(std::string_view source, std::string_view chunk_name = "chunk");
  Value Require(std::string_view module);
  /// Absent once disposed.
  Table Globals() const;

  /// Loaders are asked in the order added.
  void AddLoader(Loader loader);
  /// Makes `require(name)` give `module`.
  void AddModule(std::string_view name, const Value& module);
  /// Makes `require(name)` give what `open` leaves on the stack, as a library written in C against Lua itself does.
  using Opener = int (*)(lua_State* L);
  void AddNativeModule(std::string_view name, Opener open);
  /// Adds "pb" and "lpeg".
  void AddBuiltinModules();

  /// The housekeeping of one frame: a step of the garbage collector once the heap has grown since the last.
  void Tick();
  void CollectGarbage();
  size_t BytesInUse() const;

  /// From here on its functions return at once when they are called from C++.
  void BeginTeardown();
  bool IsTearingDown() const;
  /// Ends it. From inside one of its own calls, the state itself closes when that call has returned.
  void Dispose();

 private:
  std::shared_ptr<lua::State> state_;
  /// The heap's size after the last step, or the least it has been since.
  size_t paced_from_ = 0;
};

}  // namespace dusk
