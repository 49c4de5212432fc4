#pragma once
// Describing a class, once, for scripts, scene files, cloning and JSON. Include this only from a `*_types.cpp`.
//
//   types.Class<Lamp, Component, ISwitch>("Game.Lamp")
//       .Field("color", &Lamp::color)                       // stored, and open to scripts
//       .Field("Range", &Lamp::Range, &Lamp::SetRange)      // the same through accessors
//       .Property("IsLit", &Lamp::IsLit)                    // for scripts only; a data member can also be written
//       .Property("OnBroken", &Lamp::on_broken)             // a Callback or an Event; emptied when the object ends
//       .Method("Blink", &Lamp::Blink).Defaults(1, 0.5f)    // describing a name again adds an overload
//       .Method("Dim", [](Lamp& lamp, float by) { ... })    // a function whose first parameter is the object
//       .Static("Count", &Lamp::Count);
//
// A `std::tuple` or `std::pair` result is several results. To describe private members, give the class a
// `static void Describe(TypeRegistry&)` and define it in the `*_types.cpp`.

#include <cstring>
#include <tuple>

#include "engine/core/event.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"

namespace dusk {

/// Picks one overload by its parameters: `Overload<int, float>(&Class::Method)`.
template <class... Args>
struct OverloadPicker {
  template <class R>
  constexpr auto operator()(R (*function)(Args...)) const {
    return function;
  }
  template <class R, class C>
  constexpr auto operator()(R (C::*method)(Args...)) const {
    return method;
  }
  template <class R, class C>
  constexpr auto operator()(R (C::*method)(Args...) const) const {
    return method;
  }
};
template <class... Args>
inline constexpr OverloadPicker<Args...> Overload{};

/// An event as a script holds it.
class ScriptEvent : public Object {
 public:
  using Adder = void (*)(EventBase&, const Function&);
  ScriptEvent(Object* holder, EventBase& event, Adder add) : holder_(holder), event_(event), add_(add) {}

  void Add(const Function& handler) {
    if (!handler) throw BadValue("a function", Value(handler));
    add_(event_, handler);
  }
  void Remove(const Function& handler) { event_.RemoveKeyed(handler.Identity()); }
  void Clear() { event_.Clear(); }

 private:
  Ref<Object> holder_;
  EventBase& event_;
  Adder add_;
};

namespace detail {

template <class... T>
struct TypeList {};

template <class R, class... A>
TypeList<A...> ParametersOf(R (*)(A...));
template <class R, class C, class... A>
TypeList<C&, A...> ParametersOf(R (C::*)(A...));
template <class R, class C, class... A>
TypeList<C&, A...> ParametersOf(R (C::*)(A...) const);
template <class T, class C>
  requires(!std::is_function_v<T>)
TypeList<C&> ParametersOf(T C::*);
template <class T>
  requires(!std::is_function_v<T>)
TypeList<> ParametersOf(T*);

template <class First, class... Rest>
TypeList<Rest...> WithoutFirst(TypeList<First, Rest...>);

/// A lambda becomes a function pointer, so that all functions of one signature share their glue.
template <class F>
auto AsPointer(F function) {
  if constexpr (std::is_class_v<F>) {
    return +function;
  } else {
    return function;
  }
}

template <class T>
T& SelfAs(void* self) {
  if constexpr (!std::is_polymorphic_v<T>) {
    return *static_cast<T*>(self);
  } else if constexpr (requires(Object* object) { static_cast<T*>(object); }) {
    return *static_cast<T*>(static_cast<Object*>(self));
  } else {
    return dynamic_cast<T&>(*static_cast<Object*>(self));
  }
}

/// An invoker keeps the function, member or object pointer itself: its own size is meant.
template <class F>
constexpr size_t kTargetSize = sizeof(F);  // NOLINT(bugprone-sizeof-expression)

/// Calls or reads what an invoker points at. `Self` is void for a static member.
template <class Self, class F, class... Args>
decltype(auto) Reach(const Invoker& invoker, void* self, Args&&... arguments) {
  F target;
  std::memcpy(static_cast<void*>(&target), invoker.target.data(), kTargetSize<F>);
  if constexpr (std::is_member_function_pointer_v<F>) {
    return (SelfAs<Self>(self).*target)(std::forward<Args>(arguments)...);
  } else if constexpr (std::is_member_object_pointer_v<F>) {
    return (SelfAs<Self>(self).*target);
  } else if constexpr (!std::is_function_v<std::remove_pointer_t<F>>) {
    return (*target);
  } else if constexpr (std::is_void_v<Self>) {
    return target(std::forward<Args>(arguments)...);
  } else {
    return target(SelfAs<Self>(self), std::forward<Args>(arguments)...);
  }
}

template <class Self, class F>
using Reached = decltype(Reach<Self, F>(std::declval<const Invoker&>(), nullptr));

template <class T>
constexpr bool kIsSeveral = false;
template <class... T>
constexpr bool kIsSeveral<std::tuple<T...>> = true;
template <class A, class B>
constexpr bool kIsSeveral<std::pair<A, B>> = true;

template <class T>
constexpr bool kIsCallback = std::is_same_v<T, Function>;
template <class Signature>
constexpr bool kIsCallback<Callback<Signature>> = true;

template <class... Args>
Value EventForScripts(void* holder, Event<Args...>& event) {
  return New<ScriptEvent>(static_cast<Object*>(holder), event, [](EventBase& target, const Function& handler) {
    static_cast<Event<Args...>&>(target).AddKeyed(handler.Identity(), Value(handler).As<Callback<void(Args...)>>());
  });
}

template <class R>
Value ResultValue(void* self, R&& result) {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (kIsSeveral<Plain>) {
    return std::apply([](const auto&... each) { return Table::List({ToValue(each)...}); }, result);
  } else if constexpr (std::is_base_of_v<EventBase, Plain>) {
    return EventForScripts(self, result);
  } else {
    return Convert<Plain>::To(result);
  }
}

template <class F>
Invoker InvokerFor(F target, decltype(Invoker::call) call, std::span<const Invoker::Accepts> parameters = {}) {
  static_assert(kTargetSize<F> <= sizeof Invoker::target);
  Invoker invoker;
  invoker.call = call;
  invoker.parameters = parameters;
  std::memcpy(invoker.target.data(), static_cast<const void*>(&target), kTargetSize<F>);
  return invoker;
}

/// How an argument reaches a member, or a value a data member: as its `Convert` reads it, except that a `Ref` is
/// refused an object that has ended, which it would otherwise be used as if it were live. Nil stays nil, for the member
/// to judge.
template <class T>
struct ArgumentConvert : Convert<T> {};
template <class T>
struct ArgumentConvert<Ref<T>> : Convert<Ref<T>> {
  static Ref<T> From(const Value& value) {
    Ref<T> object = Convert<Ref<T>>::From(value);
    if (!object && !object.IsEmpty()) throw BadValue("a live object", value);
    return object;
  }
};

/// Whether a value of `T` holds references, in a list, a map or an optional: their elements are read as arguments
/// too, so that an ended one is refused under its key ("trafficTemplates.3 must be a live object, …").
template <class T>
constexpr bool kHoldsReferences = false;
template <class T>
constexpr bool kHoldsReferences<Ref<T>> = true;
template <class T>
constexpr bool kHoldsReferences<std::optional<T>> = kHoldsReferences<T>;
template <class T>
constexpr bool kHoldsReferences<std::vector<T>> = kHoldsReferences<T>;
template <class T>
  requires requires { typename T::mapped_type; }
constexpr bool kHoldsReferences<T> = kHoldsReferences<typename T::mapped_type>;

template <class T>
  requires kHoldsReferences<T>
struct ArgumentConvert<std::optional<T>> : Convert<std::optional<T>> {
  static std::optional<T> From(const Value& value) {
    return value.IsNil() ? std::nullopt : std::optional<T>(ArgumentConvert<T>::From(value));
  }
};
template <class T>
  requires kHoldsReferences<T>
struct ArgumentConvert<std::vector<T>> : Convert<std::vector<T>> {
  static std::vector<T> From(const Value& value) { return ReadList<T, ArgumentConvert<T>>(value); }
};
template <class Map>
  requires requires { typename Map::mapped_type; } && kHoldsReferences<typename Map::mapped_type>
struct ArgumentConvert<Map> : Convert<Map> {
  static Map From(const Value& value) { return ReadMap<Map, ArgumentConvert<typename Map::mapped_type>>(value); }
};

template <class... Args>
constexpr std::array<Invoker::Accepts, sizeof...(Args)> kAccepts = {&ArgumentConvert<Args>::Accepts...};

/// Whether a `T` is made from a table by reading it, without keeping the table.
template <class T>
constexpr bool kReadsTableOnce = requires { requires ArgumentConvert<T>::kReadsTableOnce; };
template <class... Args>
constexpr uint32_t kLentTables = [] {
  static_assert(sizeof...(Args) <= 32);
  uint32_t mask = 0;
  uint32_t bit = 1;
  ((mask |= kReadsTableOnce<Args> ? bit : 0, bit <<= 1), ...);
  return mask;
}();

template <class T>
constexpr bool kIsEnumeration = std::is_enum_v<T>;
template <class T>
constexpr bool kIsEnumeration<std::optional<T>> = kIsEnumeration<T>;
template <class T>
constexpr bool kIsPlainNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <class T>
constexpr bool kIsPlainNumber<std::optional<T>> = kIsPlainNumber<T>;
/// Bit i for each parameter i that is of a kind `Is` names.
template <template <class> class Is, class... Args>
constexpr uint32_t kParametersWhere = [] {
  static_assert(sizeof...(Args) <= 32);
  uint32_t mask = 0;
  uint32_t bit = 1;
  ((mask |= Is<Args>::value ? bit : 0, bit <<= 1), ...);
  return mask;
}();
template <class T>
struct IsEnumeration : std::bool_constant<kIsEnumeration<T>> {};
template <class T>
struct IsPlainNumber : std::bool_constant<kIsPlainNumber<T>> {};

template <class T>
void Converts(const Value& value) {
  [[maybe_unused]] const auto& converted = ArgumentConvert<T>::From(value);
}
template <class... Args>
constexpr std::array<Invoker::Converts, sizeof...(Args)> kConversions = {&Converts<Args>...};

template <class T>
constexpr const std::type_info* kTypeOf = &typeid(T);
template <class T>
constexpr const std::type_info* kTypeOf<std::optional<T>> = kTypeOf<T>;
template <class... Args>
constexpr std::array<const std::type_info*, sizeof...(Args)> kTypes = {kTypeOf<Args>...};
template <class T>
constexpr const std::type_info* kItemOf = nullptr;
template <class T>
constexpr const std::type_info* kItemOf<std::vector<T>> = kTypeOf<T>;
template <class T>
constexpr const std::type_info* kItemOf<std::optional<T>> = kItemOf<T>;
template <class... Args>
constexpr std::array<const std::type_info*, sizeof...(Args)> kItemTypes = {kItemOf<Args>...};

/// A converted argument as a domain reads it: a number, or nothing for what is not one (or is nil).
template <class T>
std::optional<double> NumberIn(const T& converted) {
  if constexpr (std::is_arithmetic_v<T>) {
    return static_cast<double>(converted);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<double>(static_cast<std::underlying_type_t<T>>(converted));
  } else if constexpr (requires { converted.has_value(); }) {
    if (converted.has_value()) return NumberIn(*converted);
    return std::nullopt;
  } else {
    return std::nullopt;
  }
}

template <class T>
constexpr bool kIsNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;
template <class T>
constexpr bool kIsNumber<std::optional<T>> = kIsNumber<T>;

/// The number that a value becomes as a `T`, for a domain; nothing where it becomes none or is refused, which the
/// conversion itself then says.
template <class T>
std::optional<double> ConvertedNumber(const Value& value) {
  try {
    return NumberIn(ArgumentConvert<T>::From(value));
  } catch (const BadValue&) {
    return std::nullopt;
  }
}
template <class T>
constexpr std::optional<double> (*kConvertedNumber)(const Value&) = nullptr;
template <class T>
  requires kIsNumber<T>
constexpr std::optional<double> (*kConvertedNumber<T>)(const Value&) = &ConvertedNumber<T>;

template <class Self, class F, class Indices, class... Args>
struct Glue;
template <class Self, class F, size_t... I, class... Args>
struct Glue<Self, F, std::index_sequence<I...>, Args...> {
  using Result =
      decltype(Reach<Self, F>(std::declval<const Invoker&>(), nullptr, ArgumentConvert<Args>::From(Value())...));

  static Value Call(const Invoker& invoker, void* self, [[maybe_unused]] const Value* arguments) {
    if constexpr (std::is_void_v<Result>) {
      Reach<Self, F>(invoker, self, ArgumentConvert<Args>::From(arguments[I])...);
      return {};
    } else {
      return ResultValue(self, Reach<Self, F>(invoker, self, ArgumentConvert<Args>::From(arguments[I])...));
    }
  }

  /// The same, with the domains of `invoker` checked on the arguments once they are converted.
  static Value CallChecked(const Invoker& invoker, void* self, [[maybe_unused]] const Value* arguments) {
    // A table is checked before it is converted, so that a domain that bounds its length spares converting a long one.
    for (const ParameterDomain& parameter : invoker.domains) {
      const Value& argument = arguments[parameter.index];
      if (argument.If<Table>()) parameter.domain.Check(parameter.name, argument);
    }
    std::tuple<decltype(ArgumentConvert<Args>::From(arguments[I]))...> converted{
        ArgumentConvert<Args>::From(arguments[I])...};
    if constexpr (sizeof...(Args) > 0) {
      const std::array<std::optional<double>, sizeof...(Args)> numbers{NumberIn(std::get<I>(converted))...};
      for (const ParameterDomain& parameter : invoker.domains) {
        const Value& argument = arguments[parameter.index];
        if (const auto& number = numbers[parameter.index]) {
          parameter.domain.CheckNumber(parameter.name, *number, argument);
        } else if (!argument.If<Table>()) {
          parameter.domain.Check(parameter.name, argument);
        }
      }
    }
    if constexpr (std::is_void_v<Result>) {
      Reach<Self, F>(invoker, self, std::get<I>(std::move(converted))...);
      return {};
    } else {
      return ResultValue(self, Reach<Self, F>(invoker, self, std::get<I>(std::move(converted))...));
    }
  }
};

template <class Self, class F, class... Args>
Invoker MakeInvoker(F target, TypeList<Args...>) {
  using Made = Glue<Self, F, std::index_sequence_for<Args...>, std::remove_cvref_t<Args>...>;
  Invoker invoker = InvokerFor(target, &Made::Call, kAccepts<std::remove_cvref_t<Args>...>);
  invoker.conversions = kConversions<std::remove_cvref_t<Args>...>;
  invoker.types = kTypes<std::remove_cvref_t<Args>...>;
  invoker.items = kItemTypes<std::remove_cvref_t<Args>...>;
  invoker.lent_tables = kLentTables<std::remove_cvref_t<Args>...>;
  invoker.enumerations = kParametersWhere<IsEnumeration, std::remove_cvref_t<Args>...>;
  invoker.numbers = kParametersWhere<IsPlainNumber, std::remove_cvref_t<Args>...>;
  invoker.checked = &Made::CallChecked;
  if constexpr (sizeof...(Args) == 1) invoker.converted_number = kConvertedNumber<std::remove_cvref_t<Args>...>;
  invoker.returns_value = !std::is_void_v<typename Made::Result>;
  invoker.spreads = kIsSeveral<std::remove_cvref_t<typename Made::Result>>;
  return invoker;
}

template <class Self, class F>
Invoker MakeInvoker(F function) {
  const auto target = AsPointer(function);
  if constexpr (std::is_void_v<Self>) {
    return MakeInvoker<Self>(target, decltype(ParametersOf(target))());
  } else {
    return MakeInvoker<Self>(target, decltype(WithoutFirst(ParametersOf(target)))());
  }
}

template <class Self, class F>
Value Assign(const Invoker& invoker, void* self, const Value* value) {
  Reach<Self, F>(invoker, self) = ArgumentConvert<std::remove_cvref_t<Reached<Self, F>>>::From(*value);
  return {};
}

template <class Self, class F>
Value Drop(const Invoker& invoker, void* self, const Value*) {
  Reach<Self, F>(invoker, self) = {};
  return {};
}

template <class T, class... Args>
Ref<T> Construct(Args&&... arguments) {
  return New<T>(std::forward<Args>(arguments)...);
}

}  // namespace detail

/// The part of a description that needs no template.
class TypeBuilder {
 protected:
  TypeBuilder(TypeRegistry& registry, TypeInfo& type) : registry_(registry), type_(type) {}

  void AddMethod(std::string_view name, bool is_static, Invoker invoker);
  void AddConstructor(Invoker invoker);
  void AddProperty(std::string_view name, bool is_static, Invoker getter, Invoker setter, Invoker dropper = {});
  void AddMarker(std::any marker) { type_.markers_.push_back(std::move(marker)); }
  void AddAlias(const std::string& name) { registry_.AddName(name, type_); }
  void StoreLastProperty();
  void MakeLastPropertyReadOnly() { type_.properties_.back()->setter = {}; }
  void BoundLastProperty(Domain domain);
  void BoundLastParameter(size_t index, std::string name, Domain domain);

  Invoker* last_overload_ = nullptr;
  MemberInfo* last_member_ = nullptr;

 private:
  TypeRegistry& registry_;
  TypeInfo& type_;
};

template <class T>
class Description : TypeBuilder {
 public:
  Description(TypeRegistry& registry, TypeInfo& type) : TypeBuilder(registry, type) {}

  /// Lets scripts make one: `Native.Class(...)`.
  template <class... Args>
  Description& Constructor() {
    AddConstructor(detail::MakeInvoker<void>(&detail::Construct<T, Args...>));
    return *this;
  }
  /// The same through a function that gives the new object.
  template <class F>
  Description& Constructor(F factory) {
    AddConstructor(detail::MakeInvoker<void>(factory));
    return *this;
  }

  template <class F>
  Description& Method(std::string_view name, F method) {
    AddMethod(name, false, detail::MakeInvoker<T>(method));
    return *this;
  }
  template <class F>
  Description& Static(std::string_view name, F function) {
    AddMethod(name, true, detail::MakeInvoker<void>(function));
    return *this;
  }

  /// A data member, a getter, or a getter and a setter.
  template <class... F>
  Description& Property(std::string_view name, F... accessors) {
    return AddAccessors<T>(name, detail::AsPointer(accessors)...);
  }
  /// The address of a variable, a getter, or a getter and a setter.
  template <class... F>
  Description& StaticProperty(std::string_view name, F... accessors) {
    return AddAccessors<void>(name, detail::AsPointer(accessors)...);
  }
  /// A property that is also stored.
  template <class... F>
  Description& Field(std::string_view name, F... accessors) {
    Property(name, accessors...);
    StoreLastProperty();
    return *this;
  }

  /// Any copyable value that class listings can ask for.
  template <class M>
  Description& Marker(M marker) {
    AddMarker(std::move(marker));
    return *this;
  }
  /// A second full name under which the type is found.
  Description& Alias(const std::string& name) {
    AddAlias(name);
    return *this;
  }

  // These qualify the member described last.
  template <class... Values>
  Description& Defaults(const Values&... values) {
    last_overload_->defaults = {ToValue(values)...};
    return *this;
  }
  Description& ReadOnly() {
    MakeLastPropertyReadOnly();
    return *this;
  }
  /// The overload reads the tables it is given while it runs and keeps none of them.
  Description& ReadsTablesOnce() {
    last_overload_->lent_tables = ~0u;
    return *this;
  }
  Description& EvenWhenEnded() {
    last_member_->works_when_ended = true;
    return *this;
  }
  /// What the property may be set to: `.Field("edgeSize", &Fog::edge_size).Within(Domain::Range(0, 64))`.
  Description& Within(Domain domain) {
    BoundLastProperty(std::move(domain));
    return *this;
  }
  /// What a parameter of the overload may be given, counted from 0 without the object:
  /// `.Method("Init", &Fog::Init).Argument(0, "size", Domain::Range(1, 4096))`.
  Description& Argument(size_t index, std::string name, Domain domain) {
    BoundLastParameter(index, std::move(name), std::move(domain));
    return *this;
  }

 private:
  template <class Self, class F>
  Description& AddAccessors(std::string_view name, F source) {
    using Held = std::remove_reference_t<detail::Reached<Self, F>>;
    constexpr bool kIsVariable = !std::is_member_function_pointer_v<F> && !std::is_function_v<std::remove_pointer_t<F>>;
    constexpr bool kIsEvent = std::is_base_of_v<EventBase, Held>;
    Invoker setter;
    Invoker dropper;
    if constexpr (kIsVariable && !kIsEvent && !std::is_const_v<Held>) {
      setter = detail::InvokerFor(source, &detail::Assign<Self, F>);
      setter.lent_tables = detail::kLentTables<std::remove_cv_t<Held>>;
      setter.converted_number = detail::kConvertedNumber<std::remove_cv_t<Held>>;
      setter.types = detail::kTypes<std::remove_cv_t<Held>>;
      setter.items = detail::kItemTypes<std::remove_cv_t<Held>>;
    }
    if constexpr (kIsVariable && !std::is_void_v<Self> && (kIsEvent || detail::kIsCallback<Held>)) {
      dropper = detail::InvokerFor(source, &detail::Drop<Self, F>);
    }
    AddProperty(name, std::is_void_v<Self>, detail::MakeInvoker<Self>(source), std::move(setter), std::move(dropper));
    return *this;
  }

  template <class Self, class Getter, class Setter>
  Description& AddAccessors(std::string_view name, Getter getter, Setter setter) {
    AddProperty(name, std::is_void_v<Self>, detail::MakeInvoker<Self>(getter), detail::MakeInvoker<Self>(setter));
    return *this;
  }
};

template <class T, class Base, class... Interfaces>
Description<T> TypeRegistry::Class(std::string name) {
  static_assert(std::is_base_of_v<Object, Base> && std::is_base_of_v<Base, T> &&
                (std::is_base_of_v<Interfaces, T> && ...));
  constexpr auto kKind = TypeInfo::Kind::Class;
  TypeInfo& type = std::is_same_v<T, Object>
                       ? Add(std::move(name), kKind, &typeid(T))
                       : Add(std::move(name), kKind, &typeid(T), {&typeid(Base), &typeid(Interfaces)...});
  type.is_instance_ = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
  if constexpr (std::is_default_constructible_v<T>) type.create_ = []() -> Object* { return new T(); };
  return {*this, type};
}

template <class T, class... Bases>
Description<T> TypeRegistry::Interface(std::string name) {
  TypeInfo& type = Add(std::move(name), TypeInfo::Kind::Interface, &typeid(T), {&typeid(Bases)...});
  type.is_instance_ = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
  return {*this, type};
}

template <class T>
Description<T> TypeRegistry::Record(std::string name) {
  static_assert(!std::is_polymorphic_v<T>, "A record is a plain value");
  return {*this, Add(std::move(name), TypeInfo::Kind::Record, &typeid(T))};
}

inline Description<void> TypeRegistry::Statics(std::string name) {
  return {*this, Add(std::move(name), TypeInfo::Kind::Statics, nullptr)};
}

template <class T>
TypeInfo& TypeRegistry::AddEnum(std::string name, std::initializer_list<std::pair<const char*, T>> enumerators) {
  static_assert(std::is_enum_v<T>);
  TypeInfo& type = Add(std::move(name), TypeInfo::Kind::Enum, &typeid(T));
  for (const auto& [label, value] : enumerators) type.enumerators_.push_back({label, static_cast<int64_t>(value)});
  return type;
}

template <class T>
void TypeRegistry::Enum(std::string name, std::initializer_list<std::pair<const char*, T>> enumerators) {
  AddEnum(std::move(name), enumerators);
}

template <class T>
void TypeRegistry::Flags(std::string name, std::initializer_list<std::pair<const char*, T>> bits) {
  AddEnum(std::move(name), bits).is_flags_ = true;
}

template <class T>
void TypeRegistry::OpenEnum(std::string name, std::initializer_list<std::pair<const char*, T>> enumerators) {
  AddEnum(std::move(name), enumerators).is_open_ = true;
}

}  // namespace dusk
