#pragma once
// The type registry as its readers see it: scripts, scene files, cloning, JSON and class listings.
// Descriptions are written with describe.h.

#include <any>
#include <functional>
#include <limits>
#include <optional>
#include <typeinfo>

#include "engine/core/types/value.h"

namespace dusk {

/// What a member or a parameter may hold beyond what its type says: a range of numbers, a table's invariant or a
/// text's form. A description says it once, and a script, a scene or template file and the packer are all refused by
/// it in the same words: "edgeSize must lie from 0 to 64, got -20". Nil passes: whether nil is allowed is the type's to
/// say. A range refuses infinity unless one of its ends is infinite.
class Domain {
 public:
  /// What is wrong with a value, to follow the member's name ("must hold two levels at least"); empty when it is fine.
  using Test = std::function<std::string(const Value&)>;

  static Domain Range(double least, double most);
  static Domain AtLeast(double least) { return Range(least, kUnbounded); }
  static Domain AtMost(double most) { return Range(-kUnbounded, most); }
  /// More than `least`, such as a number that something is divided by.
  static Domain Above(double least);
  /// A list of at most `most` entries.
  static Domain ListOfAtMost(size_t most);
  static Domain Where(Test test);
  /// This, then `test` too.
  Domain And(Test test) &&;

  explicit operator bool() const { return bounded_ || test_; }
  double Least() const { return least_; }
  double Most() const { return most_; }
  /// Throws `BadValue` when `value` lies outside.
  void Check(std::string_view member, const Value& value) const {
    if (*this) CheckBounded(member, value);
  }
  /// The same for a value already converted to `number`; `value` is what was given, for a test of its own.
  void CheckNumber(std::string_view member, double number, const Value& value) const;
  /// The message that `Check` would throw, or nothing.
  std::optional<std::string> Refusal(std::string_view member, const Value& value) const;
  std::optional<BadValue> Refused(std::string_view member, const Value& value) const;
  /// For an index into what an object holds now, which no description can bound: throws `BadValue` unless `index`
  /// is one of `count` ("index must lie from 0 to 5, got 7").
  static void CheckIndex(std::string_view member, int64_t index, size_t count);

 private:
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  void CheckBounded(std::string_view member, const Value& value) const;

  double least_ = -kUnbounded;
  double most_ = kUnbounded;
  bool bounded_ = false;
  bool least_excluded_ = false;
  Test test_;
};

/// The domain of one parameter of an overload; `index` counts the script's arguments from 0.
struct ParameterDomain {
  size_t index = 0;
  std::string name;
  Domain domain;
};

/// One C++ function, callable with values.
struct Invoker {
  using Accepts = bool (*)(const Value&);
  /// Converts a value as the parameter would, and throws `BadValue` when it cannot.
  using Converts = void (*)(const Value&);

  /// `self` is the `Object*` of an object, the address of a record, or null; `arguments` has one for each parameter.
  Value operator()(void* self, const Value* arguments) const { return call(*this, self, arguments); }
  explicit operator bool() const { return call != nullptr; }

  Value (*call)(const Invoker&, void* self, const Value* arguments) = nullptr;
  /// The function or member pointer that `call` reads back.
  alignas(void*) std::array<char, 2 * sizeof(void*)> target{};
  std::span<const Accepts> parameters;
  /// One for each parameter, to find which argument a refusal is about.
  std::span<const Converts> conversions;
  /// One for each parameter: its C++ type, or for an optional the type that it holds, for class listings to find the
  /// description of (an enumeration's values, say).
  std::span<const std::type_info* const> types;
  /// One for each parameter: for a list, the C++ type of its items (for an optional list, of the list's), else null.
  std::span<const std::type_info* const> items;
  /// Stand in for the last arguments where those are nil or left out.
  std::vector<Value> defaults;
  bool returns_value = false;
  /// The arguments (bit i for argument i) that, given as tables, are only read while the call runs, as a colour, a
  /// vector or a record is: a script's own table may be lent for the call rather than held.
  uint32_t lent_tables = 0;
  /// The parameters (bit i for parameter i) that are an enumeration, and those that are a number: a number given
  /// where one form takes an enumeration and another a number goes to the latter, whichever is declared first.
  uint32_t enumerations = 0;
  uint32_t numbers = 0;
  /// The result is a list of several results.
  bool spreads = false;
  /// Checked before the call, on the arguments as completed by the defaults and converted: `call` becomes `checked`
  /// once there is one, so that an overload without any pays nothing for them.
  std::vector<ParameterDomain> domains;
  Value (*checked)(const Invoker&, void* self, const Value* arguments) = nullptr;
  /// For one parameter, such as a setter's: the number that a value becomes once converted (the float 0 that 5e-324
  /// becomes), for a domain to judge; nothing where it is no number or the conversion refuses it.
  std::optional<double> (*converted_number)(const Value&) = nullptr;
};

struct MemberInfo {
  std::string name;
  const TypeInfo* owner = nullptr;
  bool is_static = false;
  /// Scripts may use it on an object that has ended.
  bool works_when_ended = false;
};

struct MethodInfo : MemberInfo {
  std::vector<Invoker> overloads;

  /// The first overload with as many parameters as there are arguments that takes them all; failing that, the first
  /// that takes them with nil or its defaults for the rest. Of two that take them, one that takes as a number each
  /// number that the other takes as an enumeration comes first. Throws `BadValue` when there is none.
  const Invoker& Choose(std::span<const Value> arguments) const {
    if (overloads.size() == 1 && arguments.size() <= overloads.front().parameters.size()) return overloads.front();
    return ChooseAmong(arguments);
  }
  /// Calls an overload; a refusal of an argument names it, what it may hold and what it was given.
  [[gnu::always_inline]] static Value Call(const Invoker& overload, void* self, std::span<const Value> arguments) {
    try {
      const bool is_complete = arguments.size() == overload.parameters.size() && overload.defaults.empty();
      return is_complete ? overload(self, arguments.data()) : CallCompleted(overload, self, arguments);
    } catch (const BadValue& error) {
      Refuse(overload, arguments, error);
    }
  }
  Value Invoke(Object* self, std::span<const Value> arguments) const {
    return Call(Choose(arguments), self, arguments);
  }

 private:
  const Invoker& ChooseAmong(std::span<const Value> arguments) const;
  static Value CallCompleted(const Invoker& overload, void* self, std::span<const Value> arguments);
  /// Says which argument was refused, where one was.
  [[noreturn]] static void Refuse(const Invoker& overload, std::span<const Value> arguments, const BadValue& error);
};

struct PropertyInfo : MemberInfo {
  Invoker getter;
  /// Absent when it can only be read.
  Invoker setter;
  /// Read from scene files and JSON, and copied by cloning.
  bool is_stored = false;
  /// Empties a callback or an event.
  Invoker dropper;
  /// What it may be set to.
  Domain domain;

  Value Get(Object* self) const { return getter(self, nullptr); }
  /// Through the setter, once the domain has allowed the value.
  void Set(Object* self, const Value& value) const;
  /// Throws `BadValue` when the domain refuses `value`, as `Set` would: a number as the setter would be handed it.
  void Check(const Value& value) const {
    if (domain) CheckBounded(value);
  }

 private:
  void CheckBounded(const Value& value) const;
};

class TypeInfo {
 public:
  enum class Kind { Class, Interface, Record, Enum, Statics };
  struct Enumerator {
    std::string name;
    int64_t value;
  };

  TypeInfo(std::string name, Kind kind);
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;
  ~TypeInfo();

  /// With its namespace, as stored: "Outer.Space.Class", or "Outer.Space.Class+Nested".
  const std::string& Name() const { return name_; }
  const std::string& ShortName() const { return short_name_; }
  Kind GetKind() const { return kind_; }

  /// The base class; null for `Object` and for whatever is not a class.
  const TypeInfo* Base() const;
  /// Itself, then every base and interface, nearest first.
  const std::vector<const TypeInfo*>& Lineage() const { return lineage_; }
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* ancestor : lineage_) {
      if (ancestor == &other) return true;
    }
    return false;
  }
  bool IsInstance(const Object& object) const { return is_instance_ && is_instance_(object); }

  /// Whether it is a concrete class with a public default constructor.
  bool CanCreate() const { return create_ != nullptr; }
  Ref<Object> Create() const;
  /// The constructors that scripts may call.
  const MethodInfo& Constructor() const { return constructor_; }

  /// The members that this type declares itself.
  const std::vector<std::unique_ptr<MethodInfo>>& Methods() const { return methods_; }
  const std::vector<std::unique_ptr<PropertyInfo>>& Properties() const { return properties_; }
  /// These also look in the bases, whose members are hidden by one of the same name.
  const MethodInfo* FindMethod(std::string_view name) const;
  const PropertyInfo* FindProperty(std::string_view name) const;
  /// Every stored property, those of the bases first.
  const std::vector<const PropertyInfo*>& Fields() const { return fields_; }
  /// Throws `BadValue` when the property `name`, here or on a base, would refuse `value`: for readers of content that
  /// do not set it through the registry, such as the packer.
  void CheckField(std::string_view name, const Value& value) const;
  void DropCallbacks(Object& object) const;

  /// The nearest marker of class `M` on this type or, unless `inherited` is false, on a base; null when there is none.
  template <class M>
  const M* FindMarker(bool inherited = true) const {
    return std::any_cast<M>(FindMarker(typeid(M), inherited));
  }
  const std::vector<std::any>& Markers() const { return markers_; }

  const std::vector<Enumerator>& Enumerators() const { return enumerators_; }
  std::optional<int64_t> EnumeratorValue(std::string_view name) const;
  /// The number as a text when it has no name.
  std::string EnumeratorName(int64_t value) const;
  /// An enumeration of bits, which are given combined.
  bool IsFlags() const { return is_flags_; }
  /// An enumeration that takes any value of its type.
  bool IsOpen() const { return is_open_; }
  /// Whether an enumeration may be given `value`: one of its values or, for flags, any combination of its bits; any
  /// value when it is open.
  bool Admits(int64_t value) const;
  /// What an enumeration may be given, to follow "must": "be one of the values of an AssetPlayMode (0 to 4)".
  std::string EnumeratorDomain() const;

 private:
  friend class TypeRegistry;
  friend class TypeBuilder;

  const std::any* FindMarker(const std::type_info& marker, bool inherited) const;

  std::string name_;
  std::string short_name_;
  Kind kind_;
  std::vector<const TypeInfo*> lineage_;
  bool (*is_instance_)(const Object&) = nullptr;
  Object* (*create_)() = nullptr;
  MethodInfo constructor_;
  std::vector<std::unique_ptr<MethodInfo>> methods_;
  std::vector<std::unique_ptr<PropertyInfo>> properties_;
  std::vector<const PropertyInfo*> fields_;
  std::vector<const PropertyInfo*> callbacks_;
  std::vector<std::any> markers_;
  std::vector<Enumerator> enumerators_;
  bool is_flags_ = false;
  bool is_open_ = false;
};

template <class T>
class Description;

/// Filled at start-up on the main thread; then any thread may read it, and `Of` learns each new kind under a lock.
class TypeRegistry {
 public:
  /// Runs a module's registration unless it has run already.
  void Include(void (*register_types)(TypeRegistry&));

  // Defined in describe.h. A base is described before what derives from it.
  template <class T, class Base = Object, class... Interfaces>
  Description<T> Class(std::string name);
  template <class T, class... Bases>
  Description<T> Interface(std::string name);
  /// A plain struct, seen as a table of its fields; a list gives them in the order described.
  template <class T>
  Description<T> Record(std::string name);
  /// A name for static members only.
  Description<void> Statics(std::string name);
  /// An enumeration takes only these values, whether a script, a scene or content gives it by number or by name.
  template <class T>
  void Enum(std::string name, std::initializer_list<std::pair<const char*, T>> enumerators);
  /// An enumeration of bits: it takes any combination of these and nothing else.
  template <class T>
  void Flags(std::string name, std::initializer_list<std::pair<const char*, T>> bits);
  /// An enumeration whose readers give every other whole number a meaning of its own (a default kind, a default
  /// place): it takes any value of its type, and its names stand for the values they name.
  template <class T>
  void OpenEnum(std::string name, std::initializer_list<std::pair<const char*, T>> enumerators);
  /// A second full name under which a described type is found, for one type that two namespaces share.
  template <class T>
  void Alias(const std::string& name) {
    AddName(name, Get(typeid(T)));
  }

  /// By full name, or by a short name that only one type has. Null when there is none.
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  /// Throws when `type` is not described.
  const TypeInfo& Get(const std::type_info& type) const;
  const TypeInfo& Of(const Object& object) const;
  /// In the order of registration.
  const std::vector<const TypeInfo*>& All() const;
  bool IsNamespace(std::string_view name) const;

 private:
  friend class TypeBuilder;
  friend TypeRegistry& Types();
  struct Index;

  TypeRegistry();
  ~TypeRegistry();

  TypeInfo& Add(std::string name, TypeInfo::Kind kind, const std::type_info* type,
                std::initializer_list<const std::type_info*> bases = {});
  void AddName(const std::string& name, const TypeInfo& type);
  template <class T>
  TypeInfo& AddEnum(std::string name, std::initializer_list<std::pair<const char*, T>> enumerators);

  std::unique_ptr<Index> index_;
};

TypeRegistry& Types();

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& type = Types().Get(typeid(T));
  return type;
}

template <class T>
  requires std::is_enum_v<T>
std::string EnumName(T enumerator) {
  return TypeOf<T>().EnumeratorName(static_cast<int64_t>(enumerator));
}

/// Describes `Operation`, `Curve`, `Rect` and the other types of this folder.
void RegisterCoreTypes(TypeRegistry& types);

}  // namespace dusk
