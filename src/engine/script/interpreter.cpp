#include "engine/script/interpreter.h"

#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/script/lua_classes.h"
#include "engine/script/lua_values.h"
#include "engine/script/protobuf_module.h"

extern "C" int luaopen_lpeg(lua_State* L);

namespace dusk {
namespace {

int Print(lua_State* L) {
  std::vector<std::string> pieces;
  for (int i = 1, count = lua_gettop(L); i <= count; ++i) {
    luaL_tolstring(L, i, nullptr);
    pieces.emplace_back(lua::TextAt(L, -1));
    lua_pop(L, 1);
  }
  LogInfo(Join(pieces, "\t"));
  return 0;
}

/// One of `package.searchers`; its upvalue is a function that gives {bytes, name} or nil.
int Search(lua_State* L) {
  const char* module = luaL_checkstring(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  if (lua_isnil(L, -1)) return 0;
  lua_rawgeti(L, -1, 1);
  lua_rawgeti(L, -2, 2);
  const std::string_view bytes = lua::TextAt(L, -2);
  if (luaL_loadbuffer(L, bytes.data(), bytes.size(), lua_pushfstring(L, "@%s", lua_tostring(L, -1))) != LUA_OK) {
    return luaL_error(L, "error loading module '%s': %s", module, lua_tostring(L, -1));
  }
  return 1;
}

void PushSearchers(lua_State* L) {
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_getfield(L, -1, LUA_LOADLIBNAME);
  lua_getfield(L, -1, "searchers");
}

/// Leaves only the searcher of preloaded modules: the others would run whatever lies in the file system.
void DropFileSearchers(lua_State* L) {
  PushSearchers(L);
  for (lua_Integer i = luaL_len(L, -1); i > 1; --i) {
    lua_pushnil(L);
    lua_rawseti(L, -2, i);
  }
  lua_pushnil(L);
  lua_setfield(L, -3, "loadlib");
}

}  // namespace

Interpreter::Interpreter() : state_(std::make_shared<lua::State>()) {
  state_->Protected([](lua_State* L) {
    luaL_openlibs(L);
    DropFileSearchers(L);
    lua_register(L, "print", Print);
    lua::OpenNative(L);
  });
  // Scripts may hold the very objects that own the interpreter.
  if (World::Exists()) World::Current().on_closing.Add(*this, &Interpreter::Dispose);
}

Interpreter::~Interpreter() { state_->Dispose(); }

Value Interpreter::DoString(std::string_view source, std::string_view chunk_name) {
  if (IsEnded()) throw ScriptError("the interpreter is disposed");
  Value result;
  state_->Protected([&](lua_State* L) {
    if (luaL_loadbufferx(L, source.data(), source.size(), Format("={0}", chunk_name).c_str(), "t")) lua_error(L);
    lua_call(L, 0, 1);
    result = lua::Read(L, -1);
  });
  return result;
}

Value Interpreter::Require(std::string_view module) {
  if (IsEnded()) throw ScriptError("the interpreter is disposed");
  Value result;
  state_->Protected([&](lua_State* L) {
    lua_getglobal(L, "require");
    lua::Push(L, module);
    lua_call(L, 1, 1);
    result = lua::Read(L, -1);
  });
  return result;
}

Table Interpreter::Globals() const {
  Table globals;
  if (IsEnded()) return globals;
  state_->Protected([&](lua_State* L) {
    lua_pushglobaltable(L);
    globals = *lua::Read(L, -1).If<Table>();
  });
  return globals;
}

void Interpreter::AddLoader(Loader loader) {
  const Function load = Function::Native([loader = std::move(loader)](std::span<const Value> arguments) -> Value {
    auto chunk = arguments.empty() ? std::nullopt : loader(ToText(arguments.front()));
    return chunk ? Table::List({std::move(chunk->bytes), std::move(chunk->name)}) : Table();
  });
  state_->Protected([&](lua_State* L) {
    PushSearchers(L);
    lua::Push(L, load);
    lua_pushcclosure(L, Search, 1);
    lua_seti(L, -2, luaL_len(L, -2) + 1);
  });
}

void Interpreter::AddModule(std::string_view name, const Value& module) {
  state_->Protected([&](lua_State* L) {
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua::Push(L, name);
    lua::Push(L, module);
    lua_rawset(L, -3);
  });
}

void Interpreter::AddNativeModule(std::string_view name, Opener open) {
  state_->Protected([&](lua_State* L) {
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua::Push(L, name);
    lua_pushcfunction(L, open);
    lua_rawset(L, -3);
  });
}

void Interpreter::AddBuiltinModules() {
  AddModule("pb", MakeProtobufModule());
  AddNativeModule("lpeg", luaopen_lpeg);
}

void Interpreter::Tick() {
  // The collector is already paced by what the scripts allocate; a frame adds a step only once the heap has grown by a
  // step's worth since the last, so that a heap that holds still is not walked over and over for nothing.
  constexpr size_t kStepBytes = 1024;
  const size_t heap = BytesInUse();
  paced_from_ = std::min(paced_from_, heap);
  if (heap - paced_from_ < kStepBytes) return;
  state_->Protected([](lua_State* L) {
    if (lua_gc(L, LUA_GCISRUNNING)) lua_gc(L, LUA_GCSTEP, 1);
  });
  paced_from_ = BytesInUse();
}

void Interpreter::CollectGarbage() {
  // Twice, since what a finaliser lets go of is only found by the next cycle.
  state_->Protected([](lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT);
    lua_gc(L, LUA_GCCOLLECT);
  });
}

size_t Interpreter::BytesInUse() const {
  lua_State* L = state_->main;
  return L ? static_cast<size_t>(lua_gc(L, LUA_GCCOUNT)) * 1024 + static_cast<size_t>(lua_gc(L, LUA_GCCOUNTB)) : 0;
}

void Interpreter::BeginTeardown() { state_->inert = true; }
bool Interpreter::IsTearingDown() const { return state_->inert; }

void Interpreter::Dispose() {
  MarkEnded();
  state_->Dispose();
}

}  // namespace dusk
