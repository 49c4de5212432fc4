#pragma once
// Objects, classes and namespaces as scripts see them. Internal to this folder.

#include "engine/core/types/value.h"
#include "engine/script/lua_state.h"

namespace dusk::lua {

/// Makes the global `Native`.
void OpenNative(lua_State* L);

/// One object, or one class, is always the same Lua value.
void PushObject(lua_State* L, Object& object);
void PushClass(lua_State* L, const TypeInfo& type);
/// The object or class at `index`; nil for another library's userdata.
Value ReadUserdata(lua_State* L, int index);

}  // namespace dusk::lua
