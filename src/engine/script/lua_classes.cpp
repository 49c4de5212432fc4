#include "engine/script/lua_classes.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/script/lua_values.h"

namespace dusk::lua {
namespace {

// Only their addresses matter: as keys in the registry and in tables of ours, and as the mark of our own userdata.
char objects_key;
char classes_key;
char metatables_key;
char lookup_key;
char box_mark;

/// An object or a class. A script's finaliser may still meet the box of an object after it has been emptied.
struct Box {
  const void* mark = &box_mark;
  const TypeInfo* type;
  bool is_class;
  Ref<Object> object;
};

Box* BoxAt(lua_State* L, int index) {
  auto* box = static_cast<Box*>(lua_touserdata(L, index));
  return box && lua_rawlen(L, index) == sizeof(Box) && box->mark == &box_mark ? box : nullptr;
}

template <class T>
const T& PointedAt(lua_State* L, int index) {
  return *static_cast<const T*>(lua_touserdata(L, index));
}

void PushPointer(lua_State* L, const void* pointer) { lua_pushlightuserdata(L, const_cast<void*>(pointer)); }

[[noreturn]] void ThrowDestroyed(const MemberInfo& member) {
  const std::string_view owner = member.owner->ShortName();
  throw BadValue::Must("the object", Format("be a live {0}", owner), Format("a destroyed {0}", owner));
}

[[noreturn]] void ThrowBadSelf(lua_State* L, int index, const MemberInfo& member) {
  const Box* box = BoxAt(L, index);
  if (box && !box->is_class && box->type->IsA(*member.owner)) ThrowDestroyed(member);
  throw BadValue(BadValue(WithArticle(member.owner->ShortName()), Read(L, index)).Named("the object before the colon"));
}

/// The object in the box when `member` may be used on it, otherwise null.
Object* UsableSelf(const Box* box, const MemberInfo& member) {
  Object* self = box ? box->object.Identity() : nullptr;
  // Most calls are to a member of the object's own class, which needs no walk through its bases.
  const bool fits = self && (box->type == member.owner || box->type->IsA(*member.owner));
  return fits && (!self->IsEnded() || member.works_when_ended) ? self : nullptr;
}

/// The object at `index`, or null for a static member.
[[gnu::always_inline]] inline Object* SelfFor(lua_State* L, int index, const MemberInfo& member) {
  if (member.is_static) return nullptr;
  Object* self = UsableSelf(BoxAt(L, index), member);
  if (!self) ThrowBadSelf(L, index, member);
  return self;
}

std::string PlaceOf(const MemberInfo& member) { return Format("{0}.{1}: ", member.owner->ShortName(), member.name); }

/// A value that reads as an empty reference in a member: nil, or an object that has ended.
bool IsEmptyReference(const Value& value) {
  const auto* object = value.If<Ref<Object>>();
  return value.IsNil() || (object && !*object);
}

/// What a member that used an empty reference says. Where it was given one, that argument or value was it (named as its
/// domain names it, or by its place); otherwise it was one that the object holds.
[[noreturn]] void RefuseEmpty(const Invoker* overload, std::span<const Value> given) {
  std::vector<std::string> empty;
  std::string got;
  for (size_t i = 0; i < given.size(); ++i) {
    if (!IsEmptyReference(given[i])) continue;
    std::string name = Format("argument {0}", i + 1);
    for (const ParameterDomain& parameter : overload ? overload->domains : std::vector<ParameterDomain>()) {
      if (parameter.index == i) name = parameter.name;
    }
    empty.push_back(std::move(name));
    got = given[i].Description();
  }
  if (empty.empty())
    throw BadValue::Must("the object", "hold every part that the member uses", "one with an empty part");
  throw BadValue::Must(Join(empty, " or "), "be a live object", got);
}

template <class Body>
[[gnu::always_inline]] inline int UseMember(lua_State* L, int self, const MemberInfo& member, Body body) {
  return Shielded(
      L,
      [&]() __attribute__((always_inline)) {
        try {
          return body(SelfFor(L, self, member));
        } catch (const NullReference&) {
          // Where an argument or a value given was empty, the body has named it.
          RefuseEmpty(nullptr, {});
        }
      },
      [&] { return PlaceOf(member); });
}

int PushSeveral(lua_State* L, const Table& results) {
  const int count = static_cast<int>(results.Length());
  luaL_checkstack(L, count, nullptr);
  for (const Value& result : results.Items()) Push(L, result);
  return count;
}

/// Calls the overload that the arguments choose and pushes what it gives. An empty reference that escapes the call is
/// named after the argument that was empty, where one was.
[[gnu::always_inline]] inline int CallChosen(lua_State* L, const MethodInfo& method, Object* self,
                                             std::span<const Value> arguments) {
  const Invoker& overload = method.Choose(arguments);
  ValueRoom<1> room;
  try {
    room.Add([&]() __attribute__((always_inline)) { return MethodInfo::Call(overload, self, arguments); });
  } catch (const NullReference&) {
    RefuseEmpty(&overload, arguments);
  }
  const Value& result = room.Values().front();
  if (overload.spreads) [[unlikely]]
    return PushSeveral(L, *result.If<Table>());
  Push(L, result);
  return overload.returns_value ? 1 : 0;
}

/// Inline in both its callers: a call of a method then costs no call of ours but the invoker's. Each call into a
/// function, ours or Lua's, costs more than its instructions, and they are most of what a call does.
[[gnu::always_inline]] inline int Invoke(lua_State* L, const MethodInfo& method, int first_argument) {
  return UseMember(L, 1, method, [&](Object* self) __attribute__((always_inline)) {
    // Which overload is called is known before its arguments are read only where there is one.
    const uint32_t lent = method.overloads.size() == 1 ? method.overloads.front().lent_tables : 0;
    return WithArguments(
        L, first_argument,
        [&](std::span<const Value> arguments)
            __attribute__((always_inline)) { return CallChosen(L, method, self, arguments); },
        lent);
  });
}

int CallMethod(lua_State* L) {
  const auto& method = PointedAt<MethodInfo>(L, lua_upvalueindex(1));
  return Invoke(L, method, method.is_static ? 1 : 2);
}

[[gnu::noinline]] int CallAnyway(lua_State* L, const MethodInfo& method) { return Invoke(L, method, 2); }

/// Whether a call of `method` on an object with `count` arguments has nothing to choose or complete: one overload that
/// takes exactly that many, with no defaults, giving one result or none.
bool IsPlainCall(const MethodInfo& method, size_t count) {
  if (method.is_static || method.overloads.size() != 1) return false;
  const Invoker& only = method.overloads.front();
  return only.parameters.size() == count && only.defaults.empty() && !only.spreads;
}

/// Most calls are of an object's method that has one overload, given as many arguments as it has parameters. Such a
/// method's function knows that count, so its arguments are read without a loop and the call is made without choosing
/// an overload or completing the arguments; any other call of it goes the general way. All of it is one function: a
/// call of ours costs more than its instructions, and the code that a call runs stays together wherever it is placed.
template <size_t kCount>
[[gnu::always_inline]] inline int CallPlain(lua_State* L, const MethodInfo& method) {
  if (lua_gettop(L) != static_cast<int>(kCount) + 1 || !IsPlainCall(method, kCount)) [[unlikely]]
    return CallAnyway(L, method);
  return UseMember(L, 1, method, [&](Object* self) __attribute__((always_inline)) {
    const Invoker& overload = method.overloads.front();
    std::optional<LentTable> tables[std::max<size_t>(kCount, 1)];
    const ValueRow<kCount> arguments([&](size_t i) __attribute__((always_inline)) {
      return ReadArgument(L, static_cast<int>(i) + 2, overload.lent_tables, i, tables[i]);
    });
    const ValueRow<1> result([&](size_t) __attribute__((always_inline)) {
      try {
        return MethodInfo::Call(overload, self, arguments.Values());
      } catch (const NullReference&) {
        RefuseEmpty(&overload, arguments.Values());
      }
    });
    Push(L, result.Values().front());
    return overload.returns_value ? 1 : 0;
  });
}

/// The same as a closure whose upvalue is the method.
template <size_t kCount>
int CallPlainClosure(lua_State* L) {
  return CallPlain<kCount>(L, PointedAt<MethodInfo>(L, lua_upvalueindex(1)));
}

/// A plain method in one of a fixed number of places, each with a function of its own that scripts call: that function
/// finds its method in its place, where a closure would ask Lua for its upvalue, a call into Lua that costs as much as
/// the rest of ours. Places are taken as methods are first pushed, and never given back; methods beyond them are
/// closures.
struct PlainPlace {
  const MethodInfo* method;
  int (*call)(lua_State* L, const MethodInfo& method);
};
constexpr size_t kPlainPlaces = 2048;
PlainPlace plain_places[kPlainPlaces];

template <size_t kPlace>
int CallPlainAt(lua_State* L) {
  const PlainPlace& place = plain_places[kPlace];
  return place.call(L, *place.method);
}

template <size_t... kPlace>
constexpr std::array<lua_CFunction, sizeof...(kPlace)> PlainCallers(std::index_sequence<kPlace...>) {
  return {&CallPlainAt<kPlace>...};
}

/// The function of a place of its own for `method`, called with `count` arguments; null once every place is taken.
lua_CFunction PlacedCaller(const MethodInfo& method, size_t count) {
  static constexpr int (*kCalls[])(lua_State*, const MethodInfo&) = {CallPlain<0>, CallPlain<1>, CallPlain<2>,
                                                                     CallPlain<3>};
  static constexpr auto kCallers = PlainCallers(std::make_index_sequence<kPlainPlaces>());
  // Interpreters on other threads push their classes too.
  static std::mutex mutex;
  static std::unordered_map<const MethodInfo*, size_t> places;
  const std::scoped_lock lock(mutex);
  auto found = places.find(&method);
  if (found == places.end()) {
    if (places.size() == kPlainPlaces) return nullptr;
    plain_places[places.size()] = {&method, kCalls[count]};
    found = places.emplace(&method, places.size()).first;
  }
  return kCallers[found->second];
}

/// Pushes the function that scripts call for `method`.
void PushCaller(lua_State* L, const MethodInfo& method) {
  static constexpr lua_CFunction kClosures[] = {CallPlainClosure<0>, CallPlainClosure<1>, CallPlainClosure<2>,
                                                CallPlainClosure<3>};
  lua_CFunction closure = CallMethod;
  for (size_t count = 0; count < std::size(kClosures); ++count) {
    if (!IsPlainCall(method, count)) continue;
    if (const lua_CFunction placed = PlacedCaller(method, count)) return lua_pushcfunction(L, placed);
    closure = kClosures[count];
  }
  PushPointer(L, &method);
  lua_pushcclosure(L, closure, 1);
}

int Construct(lua_State* L) {
  const auto& type = PointedAt<TypeInfo>(L, lua_upvalueindex(2));
  if (type.Constructor().overloads.empty()) return Raise(L, type.ShortName() + " has no constructor for scripts");
  return Invoke(L, type.Constructor(), 2);
}

// The metamethods below have the table of members as their first upvalue and the type as their second. In that table a
// property is a light userdata, and anything else stands for itself.

/// A misspelt member is an error at the spot, on a class as on an object, rather than a nil that fails further on.
int RaiseNoMember(lua_State* L, int key) {
  const auto& type = PointedAt<TypeInfo>(L, lua_upvalueindex(2));
  return Raise(L, Format("{0} has no member {1}", type.ShortName(), Read(L, key)));
}

int Index(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  const int kind = lua_rawget(L, lua_upvalueindex(1));
  if (kind == LUA_TNIL) return RaiseNoMember(L, 2);
  if (kind != LUA_TLIGHTUSERDATA) return 1;
  const auto& property = PointedAt<PropertyInfo>(L, -1);
  return UseMember(L, 1, property, [&](Object* self) {
    ValueRoom<1> room;
    Push(L, room.Add([&] { return property.Get(self); }));
    return 1;
  });
}

/// Behind an object's table of methods, which Lua passes with the key: a method goes into that table, where Lua finds
/// it itself from then on, and a property is read from the object whose box is the third upvalue. Each object has its
/// own, so that finding the object costs no lookup.
int IndexMissing(lua_State* L) {
  // What the key stands for stays on top, whatever else the caller passed.
  lua_pushvalue(L, 2);
  const int kind = lua_rawget(L, lua_upvalueindex(1));
  if (kind == LUA_TNIL) return RaiseNoMember(L, 2);
  if (kind != LUA_TLIGHTUSERDATA) {
    // Through the debug library the function may be handed something other than the table of methods.
    if (lua_type(L, 1) == LUA_TTABLE) {
      lua_pushvalue(L, 2);
      lua_pushvalue(L, -2);
      lua_rawset(L, 1);
    }
    return 1;
  }
  const auto& property = PointedAt<PropertyInfo>(L, -1);
  const auto& box = PointedAt<Box>(L, lua_upvalueindex(3));
  return Shielded(
      L,
      [&]() __attribute__((always_inline)) {
        // A box is emptied when it is collected; a finaliser or the debug library may still reach its table.
        Object* self = UsableSelf(&box, property);
        if (!self) ThrowDestroyed(property);
        ValueRoom<1> room;
        try {
          Push(L, room.Add([&] { return property.Get(self); }));
        } catch (const NullReference&) {
          RefuseEmpty(nullptr, {});
        }
        return 1;
      },
      [&] { return PlaceOf(property); });
}

int NewIndex(lua_State* L) {
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) {
    const auto& type = PointedAt<TypeInfo>(L, lua_upvalueindex(2));
    return Raise(L, Format("{0} has no property {1}", type.ShortName(), Read(L, 2)));
  }
  const auto& property = PointedAt<PropertyInfo>(L, -1);
  return UseMember(L, 1, property, [&](Object* self) {
    std::optional<LentTable> lent;
    const Value value = ReadArgument(L, 3, property.setter.lent_tables, 0, lent);
    try {
      property.Set(self, value);
    } catch (const NullReference&) {
      if (IsEmptyReference(value)) throw BadValue::Must(property.name, "be a live object", value.Description());
      throw;
    }
    return 0;
  });
}

int Describe(lua_State* L) {
  const Box* box = BoxAt(L, 1);
  const Object* object = box ? box->object.Get() : nullptr;
  const auto& type = PointedAt<TypeInfo>(L, lua_upvalueindex(2));
  Push(L, object ? Format("{0}: {1}", type.ShortName(), object->InstanceId()) : type.Name());
  return 1;
}

int Collect(lua_State* L) {
  Box* box = BoxAt(L, 1);
  if (!box) return 0;
  box->object = nullptr;
  return 0;
}

void PushNamespace(lua_State* L, const std::string& prefix);

/// The class or namespace of that name, or nil.
void PushNamed(lua_State* L, const std::string& name) {
  const TypeInfo* type = Types().Find(name);
  if (type && (type->Name() == name || !Types().IsNamespace(name))) return PushClass(L, *type);
  if (Types().IsNamespace(name)) return PushNamespace(L, name + ".");
  lua_pushnil(L);
}

/// Fills a table on demand, with what is named by its key after the prefix in the upvalue.
int FindNamed(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  if (lua_type(L, 2) != LUA_TSTRING) return 0;
  const std::string prefix(TextAt(L, lua_upvalueindex(1)));
  PushNamed(L, Format("{0}{1}", prefix, TextAt(L, 2)));
  // A type nested in one that is not described is named "Outer+Inner".
  if (lua_isnil(L, -1) && !prefix.empty()) {
    lua_pop(L, 1);
    PushNamed(L, Format("{0}+{1}", std::string_view(prefix).substr(0, prefix.size() - 1), TextAt(L, 2)));
  }
  lua_pushvalue(L, 2);
  lua_pushvalue(L, -2);
  lua_rawset(L, 1);
  return 1;
}

void PushNamespace(lua_State* L, const std::string& prefix) {
  lua_newtable(L);
  lua_newtable(L);
  Push(L, prefix);
  lua_pushcclosure(L, FindNamed, 1);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
}

/// A class also leads to its nested types, and to a namespace that has its name.
int IndexClass(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL || lua_type(L, 2) != LUA_TSTRING) {
    lua_pop(L, 1);
    return Index(L);
  }
  const std::string& name = PointedAt<TypeInfo>(L, lua_upvalueindex(2)).Name();
  PushNamed(L, Format("{0}+{1}", name, TextAt(L, 2)));
  if (lua_isnil(L, -1)) PushNamed(L, Format("{0}.{1}", name, TextAt(L, 2)));
  return lua_isnil(L, -1) ? RaiseNoMember(L, 2) : 1;
}

void PushMembers(lua_State* L, const TypeInfo& type, bool statics) {
  lua_newtable(L);
  // The farthest base first, so that nearer members replace its own.
  for (auto ancestor = type.Lineage().rbegin(); ancestor != type.Lineage().rend(); ++ancestor) {
    for (const auto& method : (*ancestor)->Methods()) {
      if (method->is_static != statics) continue;
      PushCaller(L, *method);
      lua_setfield(L, -2, method->name.c_str());
    }
    for (const auto& property : (*ancestor)->Properties()) {
      if (property->is_static != statics) continue;
      PushPointer(L, property.get());
      lua_setfield(L, -2, property->name.c_str());
    }
  }
  for (const auto& [name, value] : type.Enumerators()) {
    lua_pushinteger(L, value);
    lua_setfield(L, -2, name.c_str());
  }
}

void SetNames(lua_State* L, const TypeInfo& type) {
  for (const char* key : {"__name", "__metatable"}) {
    Push(L, type.ShortName());
    lua_setfield(L, -2, key);
  }
}

void PushClassMetatable(lua_State* L, const TypeInfo& type) {
  static constexpr luaL_Reg kOfClasses[] = {
      {"__index", IndexClass}, {"__newindex", NewIndex}, {"__tostring", Describe}, {"__call", Construct}, {}};
  luaL_checkstack(L, LUA_MINSTACK, nullptr);
  lua_newtable(L);
  PushMembers(L, type, true);
  PushPointer(L, &type);
  luaL_setfuncs(L, kOfClasses, 2);
  SetNames(L, type);
}

/// What the objects of a class share: the metamethods that each object's metatable copies, and under `lookup_key` the
/// table of members, for the function behind each object's table of methods.
void PushObjectTemplate(lua_State* L, const TypeInfo& type) {
  static constexpr luaL_Reg kOfObjects[] = {{"__newindex", NewIndex}, {"__tostring", Describe}, {"__gc", Collect}, {}};
  luaL_checkstack(L, LUA_MINSTACK, nullptr);
  lua_newtable(L);
  PushMembers(L, type, false);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, -3, &lookup_key);
  PushPointer(L, &type);
  luaL_setfuncs(L, kOfObjects, 2);
  SetNames(L, type);
}

/// Pushes what the registry's table under `cache` has for `key`, after making it if need be.
template <class Make>
void PushCached(lua_State* L, const char& cache, const void* key, Make make) {
  lua_rawgetp(L, LUA_REGISTRYINDEX, &cache);
  if (lua_rawgetp(L, -1, key) == LUA_TNIL) {
    lua_pop(L, 1);
    make();
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, key);
  }
  lua_remove(L, -2);
}

Box& PushBox(lua_State* L, const TypeInfo& type, bool is_class) {
  return *new (lua_newuserdatauv(L, sizeof(Box), 0)) Box{.type = &type, .is_class = is_class};
}

/// Each object has a metatable of its own, so that its `__index` can be a table: Lua then finds a method without
/// calling us, where a function would cost a call for each lookup. What that table lacks goes to a function of the
/// object's own, which holds its box at `box`.
void PushObjectMetatable(lua_State* L, const TypeInfo& type, int box) {
  luaL_checkstack(L, LUA_MINSTACK, nullptr);
  PushCached(L, metatables_key, &type, [&] { PushObjectTemplate(L, type); });
  lua_createtable(L, 0, 6);
  for (lua_pushnil(L); lua_next(L, -3);) {
    if (lua_type(L, -2) != LUA_TSTRING) {
      lua_pop(L, 1);
      continue;
    }
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, -4);
  }
  // The table of methods starts empty, and is filled as they are asked for.
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_rawgetp(L, -4, &lookup_key);
  PushPointer(L, &type);
  lua_pushvalue(L, box);
  lua_pushcclosure(L, IndexMissing, 3);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_setfield(L, -2, "__index");
  lua_remove(L, -2);
}

}  // namespace

void OpenNative(lua_State* L) {
  for (const char* key : {&classes_key, &metatables_key, &objects_key}) {
    lua_newtable(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
  }
  lua_rawgetp(L, LUA_REGISTRYINDEX, &objects_key);
  Push(L, Table::Map({{"__mode", "v"}}));
  lua_setmetatable(L, -2);

  PushNamespace(L, "");
  lua_setglobal(L, "Native");
}

void PushObject(lua_State* L, Object& object) {
  PushCached(L, objects_key, &object, [&] {
    const TypeInfo& type = object.Type();
    Box& box = PushBox(L, type, false);
    PushObjectMetatable(L, type, lua_absindex(L, -1));
    lua_setmetatable(L, -2);
    // While the state closes, nothing new is finalised any more.
    if (State::Of(L).main) box.object = object;
  });
}

void PushClass(lua_State* L, const TypeInfo& type) {
  PushCached(L, classes_key, &type, [&] {
    PushBox(L, type, true);
    PushClassMetatable(L, type);
    lua_setmetatable(L, -2);
  });
}

Value ReadUserdata(lua_State* L, int index) {
  const Box* box = BoxAt(L, index);
  if (!box) return {};
  return box->is_class ? Value(*box->type) : Value(box->object);
}

}  // namespace dusk::lua
