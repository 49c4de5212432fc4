#include "engine/script/lua_state.h"

#include "engine/core/text.h"
#include "engine/script/interpreter.h"

namespace dusk::lua {
namespace {

struct Work {
  void* context;
  void (*run)(void* context, lua_State* L);
};

int RunWork(lua_State* L) {
  const Work work = *static_cast<Work*>(lua_touserdata(L, 1));
  lua_pop(L, 1);
  return Shielded(L, [&] {
    work.run(work.context, L);
    return 0;
  });
}

int AddTraceback(lua_State* L) {
  const char* message = luaL_tolstring(L, 1, nullptr);
  // An error that has crossed C++ on its way up has the traceback of where it began.
  if (!Contains(message, "\nstack traceback:")) luaL_traceback(L, L, message, 1);
  return 1;
}

}  // namespace

State::State() : main(luaL_newstate()) {
  if (!main) throw std::bad_alloc();
  *static_cast<State**>(lua_getextraspace(main)) = this;
}

void State::Run(void* context, void (*run)(void*, lua_State*)) {
  lua_State* L = main;
  if (!L) return;
  if (!lua_checkstack(L, 3)) throw ScriptError("the script's stack is full");
  const auto self = shared_from_this();
  Work work{context, run};
  const int top = lua_gettop(L);
  lua_pushcfunction(L, AddTraceback);
  lua_pushcfunction(L, RunWork);
  lua_pushlightuserdata(L, &work);

  ++running_calls_;
  const bool failed = lua_pcall(L, 1, 0, top + 1) != LUA_OK;
  --running_calls_;
  const std::string message(failed ? TextAt(L, -1) : "");
  lua_settop(L, top);
  CloseIfDue();
  if (failed) throw ScriptError(message);
}

void State::Dispose() {
  inert = disposed_ = true;
  CloseIfDue();
}

void State::CloseIfDue() {
  if (disposed_ && main && running_calls_ == 0) lua_close(std::exchange(main, nullptr));
}

int Raise(lua_State* L, const std::string& message) {
  luaL_checkstack(L, 2, nullptr);
  luaL_where(L, 1);
  lua_pushlstring(L, message.data(), message.size());
  lua_concat(L, 2);
  return lua_error(L);
}

}  // namespace dusk::lua
