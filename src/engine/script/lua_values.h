#pragma once
// Moving values on and off the Lua stack. Internal to this folder.

#include <memory>
#include <new>
#include <optional>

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
/// A script's plain table (one without a metatable) lent to a member for one call, which reads it where it lies on the
/// stack: nothing is held for it, nor allocated. It must not outlive the call, nor any value that lends it.
class LentTable final : public Table::Storage {
 public:
  LentTable(lua_State* L, int index) : L_(L), index_(lua_absindex(L, index)) {}

  Value Get(const Value& key) const override;
  void Set(const Value& key, Value value) override;
  size_t Length() const override;
  std::vector<TableEntry> Entries() const override;
  bool IsList() const override;
  const void* Identity() const override { return lua_topointer(L_, index_); }

 private:
  lua_State* L_;
  int index_;
};
/// As `Read`, except that a plain table is lent through `room`, which must outlive what it gives.
Value ReadLending(lua_State* L, int index, std::optional<LentTable>& room);
/// As `Read` for a member's argument at `place`, lending a table where `lent` (bit `place` for each) allows.
inline Value ReadArgument(lua_State* L, int index, uint32_t lent, size_t place, std::optional<LentTable>& room) {
  return place < 32 && (lent >> place & 1) && lua_type(L, index) == LUA_TTABLE ? ReadLending(L, index, room)
                                                                               : Read(L, index);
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

/// Calls `use` with the values from `first` to the top of the stack. Up to three of them cost no allocation, and
/// neither do the plain tables among them that `lent` (bit i for the i-th) lends.
template <class F>
[[gnu::always_inline]] inline int WithArguments(lua_State* L, int first, F use, uint32_t lent = 0) {
  constexpr int kFew = 3;
  const int count = std::max(lua_gettop(L) - first + 1, 0);
  if (count > kFew) [[unlikely]] {
    std::vector<Value> arguments;
    for (int index = first; index < first + count; ++index) arguments.push_back(Read(L, index));
    return use(arguments);
  }
  std::optional<LentTable> tables[kFew];
  ValueRoom<kFew> arguments;
  for (int index = first; index < first + count; ++index) {
    const auto place = static_cast<size_t>(index - first);
    arguments.Add([&] { return ReadArgument(L, index, lent, place, tables[place]); });
  }
  return use(arguments.Values());
}

}  // namespace dusk::lua
