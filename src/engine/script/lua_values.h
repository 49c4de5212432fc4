#pragma once
// Moving values on and off the Lua stack. Internal to this folder.

#include "engine/core/types/value.h"
#include "engine/script/lua_state.h"

namespace dusk::lua {

/// Tables and functions are held, not copied. What has no form as a value, such as a coroutine, reads as nil.
Value ReadAny(lua_State* L, int index);
/// Integers, the commonest arguments, are read without a call.
inline Value Read(lua_State* L, int index) {
  return lua_isinteger(L, index) ? Value(static_cast<int64_t>(lua_tointeger(L, index))) : ReadAny(L, index);
}
/// Needs one free slot on the stack. A table that is not this interpreter's own is copied.
void PushAny(lua_State* L, const Value& value);
/// Integers, the commonest results, are pushed without a call.
inline void Push(lua_State* L, const Value& value) {
  if (const auto* integer = value.If<int64_t>()) return lua_pushinteger(L, *integer);
  PushAny(L, value);
}

/// Calls `use` with the values from `first` to the top of the stack. Up to three of them cost no allocation.
template <class F>
int WithArguments(lua_State* L, int first, F use) {
  switch (const int last = lua_gettop(L); std::max(last - first + 1, 0)) {
    case 0: return use({});
    case 1: return use(std::array{Read(L, first)});
    case 2: return use(std::array{Read(L, first), Read(L, last)});
    case 3: return use(std::array{Read(L, first), Read(L, first + 1), Read(L, last)});
    default:
      std::vector<Value> arguments;
      for (int index = first; index <= last; ++index) arguments.push_back(Read(L, index));
      return use(arguments);
  }
}

}  // namespace dusk::lua
