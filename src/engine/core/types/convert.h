#pragma once
// How C++ types become values and back. Each `Convert<T>` has `Accepts` (a quick look, to choose among overloads),
// `From` (which throws `BadValue`) and `To`. Specialise it for a type of your own that needs a form of its own.
//
//   T&              an object that must be there and must not have ended
//   T*              an object or null; nil and an ended object give null
//   Ref<T>, Weak<T> an object or nil; an ended object is handed out as nil
//   std::optional   a value or nil
//   Callback        a function or nil
//   a plain struct  a table, through its `Record` description

#include <limits>
#include <optional>
#include <typeinfo>

#include "engine/core/maths/color.h"
#include "engine/core/maths/math.h"
#include "engine/core/types/value.h"

namespace dusk {
namespace detail {

std::optional<int64_t> WholeNumber(const Value& value);
int64_t ToInteger(const Value& value, int64_t min, int64_t max);
int64_t ToEnumerator(const Value& value, const std::type_info& type, int64_t min, int64_t max);
/// A finite number: NaN and infinity are refused, and so, with `most`, a number beyond ±`most`.
double ToNumber(const Value& value, double most = std::numeric_limits<double>::max());
/// Any number, infinity too, but not NaN.
double ToNumberOrInfinity(const Value& value);
const std::string& ToString(const Value& value);
const Table& ToTable(const Value& value);
/// A table that is empty or has entries from 1 up; a map is refused rather than read as an empty list.
const Table& ToList(const Value& value);
bool HasFloats(const Value& value, std::string_view names);
std::array<float, 4> ToFloats(const Value& value, std::string_view names, std::array<float, 4> defaults);
void ReadRecord(const std::type_info& type, void* record, const Value& value);
Value WriteRecord(const std::type_info& type, const void* record);
[[noreturn]] void ThrowWrongObject(const std::type_info& expected, const Value& got);
[[noreturn]] void ThrowUnderKey(const Value& key, const BadValue& error);

template <class T>
T* ObjectIn(const Value& value) {
  const auto* object = value.If<Ref<Object>>();
  return object ? dynamic_cast<T*>(object->Get()) : nullptr;
}

template <class T>
T* ObjectOrNil(const Value& value) {
  T* object = ObjectIn<T>(value);
  if (!object && !value.IsNil()) ThrowWrongObject(typeid(T), value);
  return object;
}

template <class T, class Stored>
struct ConvertOrNil {
  static bool Accepts(const Value& value) { return value.IsNil() || value.If<Stored>(); }
  static T From(const Value& value) {
    if (!Accepts(value)) throw BadValue(std::is_same_v<T, Table> ? "a table" : "a function", value);
    return value.IsNil() ? T() : *value.If<Stored>();
  }
  static Value To(const T& held) { return held; }
};

template <class T>
constexpr int64_t kMost = std::is_same_v<T, uint64_t> ? INT64_MAX : static_cast<int64_t>(std::numeric_limits<T>::max());
template <class T>
constexpr int64_t kLeast = std::numeric_limits<T>::min();

/// What lies under `key`, read by `Reader::From`; a refusal names the key.
template <class Reader>
auto ReadUnder(const Table& table, const Value& key) -> decltype(Reader::From(Value())) {
  try {
    return Reader::From(table.Get(key));
  } catch (const BadValue& error) {
    ThrowUnderKey(key, error);
  }
}

/// A list, each item read by `Reader`.
template <class T, class Reader>
std::vector<T> ReadList(const Value& value) {
  const Table& table = ToList(value);
  std::vector<T> items;
  for (size_t i = 1, length = table.Length(); i <= length; ++i) items.push_back(ReadUnder<Reader>(table, i));
  return items;
}

/// A map, each value read by `Reader`.
template <class Map, class Reader>
Map ReadMap(const Value& value) {
  const Table& table = ToTable(value);
  Map map;
  for (const TableEntry& entry : table.Entries()) {
    map.insert_or_assign(entry.key.As<typename Map::key_type>(), ReadUnder<Reader>(table, entry.key));
  }
  return map;
}

}  // namespace detail

template <class T>
Value ToValue(const T& held) {
  if constexpr (std::is_array_v<T>) {
    return Value(held);
  } else {
    return Convert<T>::To(held);
  }
}

/// Plain structs, and objects taken by reference.
template <class T>
struct Convert {
  static_assert(std::is_class_v<T>, "This type has no form as a Value");
  /// A record's fields are copied out of the table it is given, which is not kept.
  static constexpr bool kReadsTableOnce = !std::is_polymorphic_v<T>;

  static bool Accepts(const Value& value) {
    if constexpr (std::is_polymorphic_v<T>) {
      return detail::ObjectIn<T>(value);
    } else {
      return value.If<Table>() || value.If<Floats>();
    }
  }
  static decltype(auto) From(const Value& value) {
    if constexpr (std::is_polymorphic_v<T>) {
      T* object = detail::ObjectIn<T>(value);
      if (!object || !*value.If<Ref<Object>>()) detail::ThrowWrongObject(typeid(T), value);
      return *object;
    } else {
      T record{};
      detail::ReadRecord(typeid(T), &record, value);
      return record;
    }
  }
  static Value To(const T& held) {
    if constexpr (std::is_polymorphic_v<T>) {
      return Ref<Object>(AsObject(&held));
    } else {
      return detail::WriteRecord(typeid(T), &held);
    }
  }
};

class Routine;

/// A routine's form lives beside the code that runs it, in engine/scene/loop/script_routine.h. Declared here, a file
/// that converts one without including that header fails to compile, rather than building the record form above as a
/// second, wrong copy.
template <>
struct Convert<Routine>;

template <>
struct Convert<Value> {
  static bool Accepts(const Value&) { return true; }
  static Value From(const Value& value) { return value; }
  static Value To(const Value& value) { return value; }
};

template <>
struct Convert<std::nullptr_t> {
  static Value To(std::nullptr_t) { return {}; }
};

template <>
struct Convert<bool> {
  static bool Accepts(const Value& value) { return value.If<bool>(); }
  static bool From(const Value& value) {
    if (!Accepts(value)) throw BadValue("true or false", value);
    return *value.If<bool>();
  }
  static Value To(bool flag) { return flag; }
};

template <std::integral T>
struct Convert<T> {
  static bool Accepts(const Value& value) { return detail::WholeNumber(value).has_value(); }
  static T From(const Value& value) {
    const auto* exact = value.If<int64_t>();
    if (exact && *exact >= detail::kLeast<T> && *exact <= detail::kMost<T>) return static_cast<T>(*exact);
    return static_cast<T>(detail::ToInteger(value, detail::kLeast<T>, detail::kMost<T>));
  }
  static Value To(T number) { return number; }
};

/// NaN and infinity are refused: they would pass every later comparison unnoticed, or turn into NaN on the way. So is
/// a number that the type cannot hold.
template <std::floating_point T>
struct Convert<T> {
  static bool Accepts(const Value& value) { return value.If<double>() || value.If<int64_t>(); }
  /// One test on the common path: NaN, infinity and what lies beyond the type all fail the same comparison.
  static T From(const Value& value) {
    constexpr double kMost = std::numeric_limits<T>::max();
    if (const auto* number = value.If<double>()) {
      if (std::abs(*number) <= kMost) [[likely]]
        return static_cast<T>(*number);
    } else if (const auto* integer = value.If<int64_t>()) {
      return static_cast<T>(*integer);
    }
    return static_cast<T>(detail::ToNumber(value, kMost));
  }
  static Value To(T number) { return number; }
};

/// A float for which infinity means something, such as a ray's length without end. Other floats refuse it.
struct Unbounded {
  float value = 0;
  constexpr Unbounded(float number = 0) : value(number) {}  // NOLINT(google-explicit-constructor): a float as given
  constexpr operator float() const { return value; }        // NOLINT(google-explicit-constructor)
};

template <>
struct Convert<Unbounded> {
  static bool Accepts(const Value& value) { return Convert<float>::Accepts(value); }
  /// A number beyond what a float holds is taken as infinity of its sign.
  static Unbounded From(const Value& value) {
    const double number = detail::ToNumberOrInfinity(value);
    constexpr double kMost = std::numeric_limits<float>::max();
    if (std::abs(number) > kMost) return number > 0 ? kInfinity : -kInfinity;
    return static_cast<float>(number);
  }
  static Value To(Unbounded number) { return number.value; }
};

/// One of the enumeration's own values, by number or by name; an enumeration described as flags takes any combination
/// of its bits, by number.
template <class T>
  requires std::is_enum_v<T>
struct Convert<T> {
  using Integer = std::underlying_type_t<T>;
  static bool Accepts(const Value& value) { return Convert<Integer>::Accepts(value); }
  static T From(const Value& value) {
    return static_cast<T>(detail::ToEnumerator(value, typeid(T), detail::kLeast<Integer>, detail::kMost<Integer>));
  }
  static Value To(T enumerator) { return enumerator; }
};

template <class T>
  requires std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>
struct Convert<T> {
  static bool Accepts(const Value& value) { return value.If<std::string>(); }
  static T From(const Value& value) { return detail::ToString(value); }
  static Value To(std::string_view text) { return text; }
};

template <>
struct Convert<const char*> {
  static Value To(const char* text) { return text; }
};

template <>
struct Convert<Table> : detail::ConvertOrNil<Table, Table> {};
template <>
struct Convert<Function> : detail::ConvertOrNil<Function, Function> {};

/// A class, or its name.
template <>
struct Convert<TypeInfo> {
  static bool Accepts(const Value& value) { return value.If<const TypeInfo*>() || value.If<std::string>(); }
  static const TypeInfo& From(const Value& value);
  static Value To(const TypeInfo& type) { return type; }
};

/// Named fields or a list; a field that is left out is 0.
template <int N>
struct Convert<glm::vec<N, float>> {
  static constexpr std::string_view kNames = std::string_view("xyzw", N);
  static constexpr bool kReadsTableOnce = true;
  static bool Accepts(const Value& value) { return detail::HasFloats(value, kNames); }
  static Vector<N> From(const Value& value) {
    const auto floats = detail::ToFloats(value, kNames, {});
    return Vector<N>(Vector4(floats[0], floats[1], floats[2], floats[3]));
  }
  static Value To(Vector<N> vector) {
    Floats floats{.values = {}, .names = kNames};
    for (int i = 0; i < N; ++i) floats.values[i] = vector[i];
    return floats;
  }
};

template <>
struct Convert<Quaternion> : Convert<Vector4> {
  static Quaternion From(const Value& value);
  static Value To(Quaternion rotation) { return Floats{{rotation.x, rotation.y, rotation.z, rotation.w}, kNames}; }
};

/// Named fields, a list, or a text such as "#FF8800".
template <>
struct Convert<Color> {
  static constexpr bool kReadsTableOnce = true;
  static bool Accepts(const Value& value) { return detail::HasFloats(value, "rgba"); }
  static Color From(const Value& value);
  static Value To(Color color) { return Floats{{color.r, color.g, color.b, color.a}, "rgba"}; }
};

template <class T>
struct Convert<T*> {
  static bool Accepts(const Value& value) { return value.IsNil() || detail::ObjectIn<T>(value); }
  static T* From(const Value& value) {
    T* object = detail::ObjectOrNil<T>(value);
    return IsLive(object) ? object : nullptr;
  }
  static Value To(T* object) { return IsLive(object) ? Ref<Object>(AsObject(object)) : nullptr; }
};

template <class T, class Base>
struct Convert<detail::Handle<T, Base>> : Convert<T*> {
  static detail::Handle<T, Base> From(const Value& value) { return detail::ObjectOrNil<T>(value); }
  static Value To(const detail::Handle<T, Base>& object) { return object ? Value(object) : Value(); }
};

template <class T>
struct Convert<std::optional<T>> {
  static bool Accepts(const Value& value) { return value.IsNil() || Convert<T>::Accepts(value); }
  static std::optional<T> From(const Value& value) {
    return value.IsNil() ? std::nullopt : std::optional<T>(Convert<T>::From(value));
  }
  static Value To(const std::optional<T>& held) { return held ? ToValue(*held) : Value(); }
};

template <class T>
struct Convert<std::vector<T>> {
  static bool Accepts(const Value& value) { return value.If<Table>(); }
  static std::vector<T> From(const Value& value) { return detail::ReadList<T, Convert<T>>(value); }
  static Value To(const std::vector<T>& items) {
    const Table table = Table::List();
    for (const auto& item : items) table.Append(Convert<T>::To(item));
    return table;
  }
};

template <class Map>
  requires requires { typename Map::mapped_type; }
struct Convert<Map> {
  static bool Accepts(const Value& value) { return value.If<Table>(); }
  static Map From(const Value& value) { return detail::ReadMap<Map, Convert<typename Map::mapped_type>>(value); }
  static Value To(const Map& map) {
    const Table table = Table::Map();
    for (const auto& [key, item] : map) table.Set(ToValue(key), ToValue(item));
    return table;
  }
};

/// A script's function gives `R{}` when it is inert or returns nothing.
template <class R, class... Args>
struct Convert<Callback<R(Args...)>> {
  struct Scripted {
    Function function;
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the signature's own types, which the callback moves in
    R operator()(Args... arguments) const {
      const Value result = function(arguments...);
      if constexpr (!std::is_void_v<R>) return result.IsNil() ? R() : result.As<R>();
    }
  };

  static bool Accepts(const Value& value) { return Convert<Function>::Accepts(value); }
  static Callback<R(Args...)> From(const Value& value) {
    if (value.IsNil()) return {};
    return Scripted{value.As<Function>()};
  }
  static Value To(const Callback<R(Args...)>& callback) {
    if (!callback) return {};
    if (const auto* scripted = callback.template Target<Scripted>()) return scripted->function;
    return Function::Native([callback](std::span<const Value> given) {
      std::vector<Value> arguments(given.begin(), given.end());
      arguments.resize(sizeof...(Args));
      return Apply(callback, arguments, std::index_sequence_for<Args...>());
    });
  }

 private:
  template <size_t... I>
  static Value Apply(const Callback<R(Args...)>& callback, const std::vector<Value>& given, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      callback(Convert<std::remove_cvref_t<Args>>::From(given[I])...);
      return {};
    } else {
      return ToValue(callback(Convert<std::remove_cvref_t<Args>>::From(given[I])...));
    }
  }
};

template <class T>
T Table::Get(const Value& key) const {
  return detail::ReadUnder<Convert<T>>(*this, key);
}

template <class T>
T Table::GetOr(const Value& key, T otherwise) const {
  return Get<std::optional<T>>(key).value_or(std::move(otherwise));
}

template <class... Args>
Value Function::operator()(Args&&... arguments) const {
  if (IsInert()) return {};
  const std::array<Value, sizeof...(Args)> values = {ToValue(arguments)...};
  return Call(values);
}

}  // namespace dusk
