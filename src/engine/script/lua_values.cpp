#include "engine/script/lua_values.h"

#include <algorithm>

#include "engine/script/lua_classes.h"

namespace dusk::lua {
namespace {

constexpr int kPushSlots = 8;
constexpr lua_Integer kMostItems = 1 << 24;

/// Keeps a Lua value from the collector.
class Held {
 public:
  Held(lua_State* L, int index) : state_(State::Of(L).shared_from_this()), identity_(lua_topointer(L, index)) {
    luaL_checkstack(L, 2, nullptr);
    lua_pushvalue(L, index);
    reference_ = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (state_->main && lua_checkstack(state_->main, 1)) luaL_unref(state_->main, LUA_REGISTRYINDEX, reference_);
  }

  /// False when it belongs to another interpreter.
  bool PushTo(lua_State* L) const {
    if (&State::Of(L) != state_.get()) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference_);
    return true;
  }

 protected:
  /// Runs `work` with the value at index 1.
  template <class F>
  void With(F work) const {
    state_->Protected([&](lua_State* L) {
      PushTo(L);
      work(L);
    });
  }

  std::shared_ptr<State> state_;
  const void* identity_;
  int reference_;
};

/// Numbers in ascending order, then texts, then the rest as they came.
int KeyRank(const Value& key) { return key.If<int64_t>() || key.If<double>() ? 0 : key.If<std::string>() ? 1 : 2; }
bool KeyBefore(const TableEntry& a, const TableEntry& b) {
  const auto rank = [](const Value& key) {
    const auto* integer = key.If<int64_t>();
    const auto* number = key.If<double>();
    const auto* text = key.If<std::string>();
    return std::tuple(KeyRank(key),
                      integer  ? static_cast<long double>(*integer)
                      : number ? *number
                               : 0,
                      text ? std::string_view(*text) : std::string_view());
  };
  return rank(a.key) < rank(b.key);
}

/// `raw` where the entries come straight from a table, whose numbers and texts are each a key once (Lua keeps 1.0 as 1
/// and -0.0 as 0), so that only the rest can tie: without them an unstable sort, which needs no room of its own, gives
/// the same order. An iterator of a script's own may give any keys, equal ones among them.
void SortEntries(std::vector<TableEntry>& entries, bool raw) {
  const bool ties =
      !raw || std::ranges::any_of(entries, [](const TableEntry& entry) { return KeyRank(entry.key) == 2; });
  if (ties) {
    std::stable_sort(entries.begin(), entries.end(), KeyBefore);
  } else {
    std::sort(entries.begin(), entries.end(), KeyBefore);
  }
}

bool IsListOf(const std::vector<TableEntry>& entries) {
  int64_t next = 1;
  return std::ranges::all_of(entries, [&](const TableEntry& entry) { return entry.key == Value(next++); });
}

// What a table at `table` on the stack gives, read as a script would, through metamethods; each leaves the stack as
// it was.

Value GetIn(lua_State* L, int table, const Value& key) {
  luaL_checkstack(L, 2, nullptr);
  Push(L, key);
  lua_gettable(L, table);
  Value value = Read(L, -1);
  lua_pop(L, 1);
  return value;
}

void SetIn(lua_State* L, int table, const Value& key, const Value& value) {
  luaL_checkstack(L, 2, nullptr);
  Push(L, key);
  Push(L, value);
  lua_settable(L, table);
}

size_t LengthIn(lua_State* L, int table) {
  const lua_Integer length = luaL_len(L, table);
  // Callers make room for as many items, and a few keys far apart are enough to give a table a huge length.
  if (length > kMostItems) throw BadValue("the list is too long");
  return static_cast<size_t>(std::max<lua_Integer>(length, 0));
}

/// The entries of a table without `__pairs`, unsorted. Counting them first allocates nothing, and they then take one
/// block of their size.
void ReadPairs(lua_State* L, int table, std::vector<TableEntry>& entries) {
  luaL_checkstack(L, 3, nullptr);
  size_t count = 0;
  for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) ++count;
  entries.reserve(count);
  for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) entries.push_back({Read(L, -2), Read(L, -1)});
}

/// Reads and writes as a script would, through metamethods, so that a read-only proxy serves as well as a table.
class LuaTable final : public Table::Storage, public Held {
 public:
  using Held::Held;

  Value Get(const Value& key) const override {
    Value value;
    With([&](lua_State* L) { value = GetIn(L, 1, key); });
    return value;
  }

  void Set(const Value& key, Value value) override {
    With([&](lua_State* L) { SetIn(L, 1, key, value); });
  }

  size_t Length() const override {
    size_t length = 0;
    With([&](lua_State* L) { length = LengthIn(L, 1); });
    return length;
  }

  std::vector<TableEntry> Entries() const override {
    std::vector<TableEntry> entries;
    bool raw = false;
    With([&](lua_State* L) {
      raw = luaL_getmetafield(L, 1, "__pairs") == LUA_TNIL;
      if (raw) return ReadPairs(L, 1, entries);
      lua_pushvalue(L, 1);
      lua_call(L, 1, 3);
      for (; NextPair(L); lua_pop(L, 1)) entries.push_back({Read(L, -2), Read(L, -1)});
    });
    SortEntries(entries, raw);
    return entries;
  }

  bool IsList() const override { return IsListOf(Entries()); }

  const void* Identity() const override { return identity_; }

 private:
  /// As `lua_next`, for an iterator and its state at the indexes 2 and 3.
  static bool NextPair(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rotate(L, -3, -1);
    lua_call(L, 2, 2);
    return !lua_isnil(L, -2);
  }
};

class LuaFunction final : public Function::Body, public Held {
 public:
  using Held::Held;

  Value Call(std::span<const Value> arguments) const override {
    Value result;
    With([&](lua_State* L) {
      luaL_checkstack(L, static_cast<int>(arguments.size()), nullptr);
      for (const Value& argument : arguments) Push(L, argument);
      lua_call(L, static_cast<int>(arguments.size()), 1);
      result = Read(L, -1);
    });
    return result;
  }

  bool IsInert() const override { return state_->inert; }
  const void* Identity() const override { return identity_; }
};

int CallNative(lua_State* L) {
  return Shielded(L, [L] {
    return WithArguments(L, 1, [L](std::span<const Value> arguments) {
      Push(L, static_cast<Function*>(lua_touserdata(L, lua_upvalueindex(1)))->Call(arguments));
      return 1;
    });
  });
}

int DropNative(lua_State* L) {
  *static_cast<Function*>(lua_touserdata(L, 1)) = {};
  return 0;
}

void PushFunction(lua_State* L, const Function& function) {
  if (const auto* held = dynamic_cast<const Held*>(function.Implementation()); held && held->PushTo(L)) return;
  Function& slot = *new (lua_newuserdatauv(L, sizeof(Function), 0)) Function;
  if (luaL_newmetatable(L, "NativeFunction")) {
    lua_pushcfunction(L, DropNative);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  if (State::Of(L).main) slot = function;  // While the state closes, nothing new is finalised any more.
  lua_pushcclosure(L, CallNative, 1);
}

void PushTable(lua_State* L, const Table& table) {
  if (const auto* held = dynamic_cast<const Held*>(table.Implementation()); held && held->PushTo(L)) return;
  const NestingGuard guard;
  lua_createtable(L, static_cast<int>(table.Length()), 0);
  for (const auto& [key, value] : table.Entries()) {
    Push(L, key);
    Push(L, value);
    lua_rawset(L, -3);
  }
}

void PushFloats(lua_State* L, const Floats& floats) {
  lua_createtable(L, 0, static_cast<int>(floats.names.size()));
  for (size_t i = 0; i < floats.names.size(); ++i) {
    lua_pushlstring(L, &floats.names[i], 1);
    lua_pushnumber(L, floats.values[i]);
    lua_rawset(L, -3);
  }
}

}  // namespace

Value LentTable::Get(const Value& key) const { return GetIn(L_, index_, key); }
void LentTable::Set(const Value& key, Value value) { SetIn(L_, index_, key, value); }
size_t LentTable::Length() const { return LengthIn(L_, index_); }
std::vector<TableEntry> LentTable::Entries() const {
  std::vector<TableEntry> entries;
  ReadPairs(L_, index_, entries);
  SortEntries(entries, true);
  return entries;
}
bool LentTable::IsList() const { return IsListOf(Entries()); }

Value ReadLending(lua_State* L, int index, std::optional<LentTable>& room) {
  index = lua_absindex(L, index);
  if (lua_type(L, index) != LUA_TTABLE) return Read(L, index);
  if (lua_getmetatable(L, index)) {
    lua_pop(L, 1);
    return Read(L, index);
  }
  // Owned by nothing: the table lives on the stack for as long as the call that it is lent to.
  return Table(std::shared_ptr<Table::Storage>(std::shared_ptr<void>(), &room.emplace(L, index)));
}

Value ReadNonInteger(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER: return lua_tonumber(L, index);
    case LUA_TSTRING: return TextAt(L, index);
    case LUA_TTABLE: return Table(std::make_shared<LuaTable>(L, index));
    case LUA_TFUNCTION: return Function(std::make_shared<LuaFunction>(L, index));
    case LUA_TUSERDATA: return ReadUserdata(L, index);
    default: return {};
  }
}

void PushAny(lua_State* L, const Value& value) {
  if (const auto* integer = value.If<int64_t>()) return lua_pushinteger(L, *integer);
  if (const auto* number = value.If<double>()) return lua_pushnumber(L, *number);
  if (const auto* flag = value.If<bool>()) return lua_pushboolean(L, *flag);
  luaL_checkstack(L, kPushSlots, nullptr);
  if (const auto* object = value.If<Ref<Object>>()) return PushObject(L, **object);
  if (const auto* floats = value.If<Floats>()) return PushFloats(L, *floats);
  if (const auto* table = value.If<Table>()) return PushTable(L, *table);
  if (const auto* function = value.If<Function>()) return PushFunction(L, *function);
  if (const auto* type = value.If<const TypeInfo*>()) return PushClass(L, **type);
  if (const auto* text = value.If<std::string>()) {
    lua_pushlstring(L, text->data(), text->size());
  } else {
    lua_pushnil(L);
  }
}

}  // namespace dusk::lua
