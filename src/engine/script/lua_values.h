#pragma once
// Moving values on and off the Lua stack. Internal to this folder.

#include <memory>
#include <new>

#include "engine/core/types/value.h"
#include "engine/script/lua_state.h"

namespace dusk::lua {

/// A value that is not an integer. Tables and functions are held, not copied. What has no form as a value, such as a
/// coroutine, reads as nil.
Value ReadNonInteger(lua_State* L, int index);
/// Integers, the commonest arguments, are read without a call of ours.
inline Value Read(lua_State* L, int index) {
  return lua_isinteger(L, index) ? Value(static_cast<int64_t>(lua_tointeger(L, index))) : ReadNonInteger(L, index);
}
/// Needs one free slot on the stack. A table that is not this interpreter's own is copied.
void PushAny(lua_State* L, const Value& value);
/// Integers, the commonest results, are pushed without a call.
inline void Push(lua_State* L, const Value& value) {
  if (const auto* integer = value.If<int64_t>()) return lua_pushinteger(L, *integer);
  PushAny(L, value);
}

/// Ends values made in place. One that holds a number, a flag or nil is left: a variant's destructor does nothing for
/// those but costs a call through a table, and most arguments and results are such.
[[gnu::always_inline]] inline void DestroyMade(std::span<Value> made) {
  for (Value& value : made) {
    if (!value.IsNil() && !value.If<int64_t>() && !value.If<double>() && !value.If<bool>()) std::destroy_at(&value);
  }
}

/// Room for a few values made in place, destroyed by `DestroyMade`.
template <size_t N>
class ValueRoom {
 public:
  ValueRoom() {}
  ValueRoom(const ValueRoom&) = delete;
  ValueRoom& operator=(const ValueRoom&) = delete;
  ~ValueRoom() { DestroyMade(std::span(values_, made_)); }

  /// Makes the next value from what `make` returns, without moving it.
  template <class Make>
  [[gnu::always_inline]] const Value& Add(Make make) {
    new (&values_[made_]) Value(make());
    return values_[made_++];
  }
  std::span<const Value> Values() const { return {values_, made_}; }

 private:
  union {
    Value values_[N];
  };
  size_t made_ = 0;
};

/// Exactly `N` values, all made at once by `make(i)`, and destroyed as a `ValueRoom`'s are. How many are made is known
/// to the compiler at every point, so nothing is counted or looped over at run time.
template <size_t N>
class ValueRow {
 public:
  template <class Make>
  [[gnu::always_inline]] explicit ValueRow(Make make) {
    size_t made = 0;
    try {
      for (; made < N; ++made) new (&values_[made]) Value(make(made));
    } catch (...) {
      Destroy(made);
      throw;
    }
  }
  ValueRow(const ValueRow&) = delete;
  ValueRow& operator=(const ValueRow&) = delete;
  ~ValueRow() { Destroy(N); }

  std::span<const Value, N> Values() const { return std::span<const Value, N>(values_, N); }

 private:
  [[gnu::always_inline]] void Destroy(size_t made) { DestroyMade(std::span(values_, made)); }

  union {
    Value values_[std::max<size_t>(N, 1)];
  };
};

/// Calls `use` with the values from `first` to the top of the stack. Up to three of them cost no allocation.
template <class F>
[[gnu::always_inline]] inline int WithArguments(lua_State* L, int first, F use) {
  constexpr int kFew = 3;
  const int count = std::max(lua_gettop(L) - first + 1, 0);
  if (count > kFew) [[unlikely]] {
    std::vector<Value> arguments;
    for (int index = first; index < first + count; ++index) arguments.push_back(Read(L, index));
    return use(arguments);
  }
  ValueRoom<kFew> arguments;
  for (int index = first; index < first + count; ++index) arguments.Add([&] { return Read(L, index); });
  return use(arguments.Values());
}

}  // namespace dusk::lua
