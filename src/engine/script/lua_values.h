#pragma once
// Moving values on and off the Lua stack. Internal to this folder.

#include "engine/core/value.h"
#include "engine/script/lua_state.h"

namespace dusk::lua {

/// Tables and functions are held, not copied. What has no form as a value, such as a coroutine, reads as nil.
Value Read(lua_State* L, int index);
/// A table that is not this interpreter's own is copied.
void Push(lua_State* L, const Value& value);

/// The values from `first` to the top of the stack. A few of them cost no allocation.
class Arguments {
 public:
  Arguments(lua_State* L, int first) {
    const int count = std::max(lua_gettop(L) - first + 1, 0);
    if (count > kFew) many_.resize(count);
    values_ = {count > kFew ? many_.data() : few_.data(), static_cast<size_t>(count)};
    for (Value& value : values_) {
      std::destroy_at(&value);
      ReadInto(value, L, first++);
    }
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  operator std::span<const Value>() const { return values_; }

 private:
  static constexpr int kFew = 3;

  static void ReadInto(Value& nil, lua_State* L, int index) {
    if (lua_isinteger(L, index)) {
      std::construct_at(&nil, lua_tointeger(L, index));
    } else {
      *std::construct_at(&nil) = Read(L, index);
    }
  }

  std::array<Value, kFew> few_;
  std::vector<Value> many_;
  std::span<Value> values_;
};

}  // namespace dusk::lua
