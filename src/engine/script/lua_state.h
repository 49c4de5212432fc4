#pragma once
// The Lua state behind an interpreter, shared with the tables and functions that C++ holds. Internal to this folder.

#include <lua.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace dusk::lua {

struct State : std::enable_shared_from_this<State> {
  State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  static State& Of(lua_State* L) { return **static_cast<State**>(lua_getextraspace(L)); }

  /// Runs `work(L)` on an empty stack frame, and throws what goes wrong in it as a `ScriptError`.
  /// Does nothing once closed.
  template <class F>
  void Protected(F work) {
    Run(&work, [](void* context, lua_State* L) { (*static_cast<F*>(context))(L); });
  }
  void Dispose();

  /// Null once closed.
  lua_State* main;
  bool inert = false;

 private:
  void Run(void* context, void (*work)(void* context, lua_State* L));
  void CloseIfDue();

  int running_calls_ = 0;
  bool disposed_ = false;
};

inline std::string_view TextAt(lua_State* L, int index) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return text ? std::string_view(text, length) : std::string_view();
}

/// Raises a Lua error that starts with the caller's file and line.
int Raise(lua_State* L, const std::string& message);

/// Runs the body of a function that Lua calls, and turns a C++ error into a Lua error after `place()`.
template <class Body, class Place>
[[gnu::always_inline]] inline int Shielded(lua_State* L, Body body, Place place) {
  try {
    return body();
  } catch (const std::exception& error) {
    return Raise(L, place() + error.what());
  }
}

template <class Body>
int Shielded(lua_State* L, Body body) {
  return Shielded(L, body, [] { return std::string(); });
}

}  // namespace dusk::lua
