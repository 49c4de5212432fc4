#pragma once
// The text form of every kind of value that the kit stores. Stored files hold these forms, so they are fixed.

#include <concepts>
#include <typeinfo>

#include "engine/core/callback.h"
#include "engine/core/maths/color.h"
#include "engine/core/maths/math.h"
#include "kit/base/text/reader.h"
#include "kit/base/text/serializable.h"
#include "kit/base/text/writer.h"
#include "kit/base/util/timing.h"
#include "kit/base/values/grid.h"
#include "kit/base/values/qrandom.h"
#include "kit/base/values/ranges.h"

namespace dusk::kit {

/// A value that is stored as one quoted text. The forms are in packers.cpp.
template <class T>
struct LeafPacker {
  static void PackValue(const T& value, Writer& writer);
  static T UnpackValue(const TextEntry& entry);
};

/// Under a `StrictReading`, throws when the entry is a group.
void RequireLeaf(const TextEntry& entry);
/// Under a `StrictReading`, refuses each entry that a value of this type left unread in its group.
void FinishStrictly(const TextEntry& group, const std::type_info& type);

using BoolPacker = LeafPacker<bool>;
using BytePacker = LeafPacker<uint8_t>;
using IntPacker = LeafPacker<int32_t>;
using LongPacker = LeafPacker<int64_t>;
using FloatPacker = LeafPacker<float>;
using DateTimePacker = LeafPacker<Date>;
using TimeSpanPacker = LeafPacker<TimeSpan>;
using QRandomPacker = LeafPacker<Ref<QRandom>>;
using IntRangePacker = LeafPacker<IntRange>;
using FloatRangePacker = LeafPacker<FloatRange>;
using ColorRangePacker = LeafPacker<ColorRange>;
using Vector2Packer = LeafPacker<Vector2>;
using Vector3Packer = LeafPacker<Vector3>;
using QuaternionPacker = LeafPacker<Quaternion>;
using Int2Packer = LeafPacker<int2>;
using EngineColorPacker = LeafPacker<Color>;

struct StringPacker {
  static void PackValue(std::string_view text, Writer& writer) { writer.AddScreened(text); }
  static std::string UnpackValue(const TextEntry& entry) {
    RequireLeaf(entry);
    return std::string(entry.Text());
  }
};

struct EnumPacker {
  /// Bad text is logged and gives 0.
  static int UnpackNumber(const TextEntry& entry);
};

struct ListPacker {
  static void PackValue(auto& items, Writer& writer) {
    Writer group = writer.Subwriter();
    for (const auto& item : items) group.Write({}, item);
  }
  template <class = void>
  static void UnpackValue(const TextEntry&) {
    static_assert(false, "Don't try to unpack IList using this method. Use ReadCollection");
  }
};

struct DictionaryPacker {
  static void PackValue(const auto& map, Writer& writer) {
    Writer group = writer.Subwriter();
    for (const auto& [key, item] : map) group.Write(key, item);
  }
  template <class = void>
  static void UnpackValue(const TextEntry&) {
    static_assert(false, "A dictionary is read with ReadDictionary");
  }
};

/// Stores a type that cannot store itself, as a group without a "type". `Hooks` has its `Serialize` and `Deserialize`.
template <class T, class Hooks>
struct ExternalValuePacker {
  using Prepared = T;

  static void PackValue(const T& value, Writer& writer) {
    Writer group = writer.Subwriter();
    Hooks::Serialize(value, group);
  }
  template <class Setup = NoSetup>
  static T UnpackValue(const TextEntry& entry, const Setup& setup = {}) {
    T value{};
    setup(value);
    Hooks::Deserialize(value, Reader(entry));
    FinishStrictly(entry, typeid(T));
    return value;
  }
};

struct GradientPacker : ExternalValuePacker<Gradient, GradientPacker> {
  static void Serialize(const Gradient& gradient, Writer& writer);
  static void Deserialize(Gradient& gradient, const Reader& reader);
};

/// Stores an object as a group whose first entry, "type", names its class.
struct SerializablePacker {
  static void PackValue(const Object& object, Writer& writer);
  static Ref<Object> UnpackValue(const TextEntry& entry, const Callback<void(Object&)>& setup = {});

  /// The class under a full name or under an alias that its markers give it; null when there is none.
  static const TypeInfo* FindType(std::string_view name);
  /// The class that a group names. Throws when it names none.
  static const TypeInfo& StoredType(const TextEntry& entry);
  /// Throws when the type is not described.
  static const std::string& StoredName(const std::type_info& type);
  /// Throws unless the group names this type.
  static void RequireType(const TextEntry& entry, const std::type_info& type);
  [[noreturn]] static void ThrowWrongClass(const Object& object, const std::type_info& wanted);
  /// The same in words, for an object that would be dropped without one.
  [[noreturn]] static void ThrowNotA(const Object& object, const std::type_info& wanted);
};

template <class T, class... Listed>
concept OneOf = (std::is_same_v<T, Listed> || ...);

template <class T>
concept StoredAsText = std::is_convertible_v<const T&, std::string_view> && !std::is_null_pointer_v<T>;

template <class T>
concept StoredAsDictionary = requires { typename T::mapped_type; };

template <class T>
concept StoredAsRecord = !std::is_polymorphic_v<T> && requires(T& record, Writer& writer, const Reader& reader) {
  std::as_const(record).Serialize(writer);
  record.Deserialize(reader);
};

template <class T>
concept StoredAsList = !StoredAsText<T> && !StoredAsDictionary<T> && !StoredAsRecord<T> && !std::is_polymorphic_v<T> &&
                       requires(T& items) { std::begin(items); };

template <OneOf<bool, uint8_t, int32_t, int64_t, float, Date, TimeSpan, IntRange, FloatRange, ColorRange, Vector2,
                Vector3, int2>
              T>
struct ValuePacker<T> : LeafPacker<T> {};

template <>
struct ValuePacker<Ref<QRandom>> : QRandomPacker {};

template <>
struct ValuePacker<Quaternion> : QuaternionPacker {
  static Quaternion Zero() { return {0, 0, 0, 0}; }
};

template <>
struct ValuePacker<Color> : EngineColorPacker {
  static Color Zero() { return Color::Clear(); }
};

template <>
struct ValuePacker<Gradient> : GradientPacker {};

template <StoredAsText T>
struct ValuePacker<T> : StringPacker {
  static std::string UnpackValue(const TextEntry& entry)
    requires std::is_same_v<T, std::string>
  {
    return StringPacker::UnpackValue(entry);
  }
};

template <StoredAsList T>
struct ValuePacker<T> : ListPacker {};

template <StoredAsDictionary T>
struct ValuePacker<T> : DictionaryPacker {};

template <class T>
  requires std::is_enum_v<T>
struct ValuePacker<T> {
  static void PackValue(T value, Writer& writer) { IntPacker::PackValue(static_cast<int>(value), writer); }
  static T UnpackValue(const TextEntry& entry) { return static_cast<T>(EnumPacker::UnpackNumber(entry)); }
};

template <OneOf<std::nullptr_t, std::nullopt_t> T>
struct ValuePacker<T> {
  static void PackValue(T, Writer&) {}
};

/// Tells a missing or empty entry from a zero.
template <class T>
struct ValuePacker<std::optional<T>> {
  /// Writes nothing for an empty one, as `Writer::Write` leaves it out.
  static void PackValue(const std::optional<T>& value, Writer& writer) {
    if (value) ValuePacker<T>::PackValue(*value, writer);
  }
  static std::optional<T> UnpackValue(const TextEntry& entry) { return ValuePacker<T>::UnpackValue(entry); }
};

template <std::derived_from<ISerializable> T>
struct ValuePacker<T> {
  static void PackValue(const T& object, Writer& writer) {
    SerializablePacker::PackValue(dynamic_cast<const Object&>(object), writer);
  }
};

/// An object of another class than `T` reads as none; where a `setup` needs a `T`, that is logged.
template <class T, class Base>
struct ValuePacker<dusk::detail::Handle<T, Base>> {
  using Prepared = T;

  static void PackValue(const dusk::detail::Handle<T, Base>& object, Writer& writer) {
    SerializablePacker::PackValue(*object.Identity(), writer);
  }
  static Ref<T> UnpackValue(const TextEntry& entry) {
    static_assert(std::is_same_v<Base, dusk::detail::RefBase>, "What is read needs an owner: read into a Ref");
    const Ref<Object> object = SerializablePacker::UnpackValue(entry);
    Ref<T> typed = object.As<T>();
    if (typed.IsEmpty() && object && StrictReading::Current()) SerializablePacker::ThrowNotA(*object, typeid(T));
    return typed;
  }
  static Ref<T> UnpackValue(const TextEntry& entry, const auto& setup) {
    const auto prepare = [&setup](Object& object) {
      T* prepared = dynamic_cast<T*>(&object);
      if (!prepared) SerializablePacker::ThrowWrongClass(object, typeid(T));
      setup(*prepared);
    };
    return SerializablePacker::UnpackValue(entry, prepare).template As<T>();
  }
};

template <StoredAsRecord T>
struct ValuePacker<T> : ExternalValuePacker<T, ValuePacker<T>> {
  static void Serialize(const T& record, Writer& writer) {
    writer.Write("type", SerializablePacker::StoredName(typeid(T)));
    record.Serialize(writer);
  }
  static void Deserialize(T& record, const Reader& reader) {
    SerializablePacker::RequireType(reader.Data(), typeid(T));
    record.Deserialize(reader);
  }
};

}  // namespace dusk::kit
