#pragma once
// What the writer and the reader ask of a type. The packers themselves are in packers.h.

#include <optional>

#include "engine/core/object.h"

namespace dusk::kit {

/// Specialised for every type that can be stored, with
///
///   static void PackValue(const T&, Writer&);
///   static T UnpackValue(const TextEntry&);   // throws where the read fails
///
/// and, where they apply,
///
///   static T Zero();                          // what a missing key reads as, when that is not `T{}`
///   using Prepared = ...;                     // what a read's `setup` is given, as `UnpackValue(entry, setup)`
template <class T>
struct ValuePacker {
  static_assert(false, "This type has no form in kit text; is serializator.h included, and the type complete?");
};

/// The `setup` of a read that has none.
struct NoSetup {
  void operator()(const auto&) const {}
};

template <class Setup, class T>
concept SetupFor =
    std::is_same_v<Setup, NoSetup> || std::is_invocable_v<const Setup&, typename ValuePacker<T>::Prepared&>;

template <class T>
T ZeroValue() {
  if constexpr (requires { ValuePacker<T>::Zero(); }) {
    return ValuePacker<T>::Zero();
  } else {
    return T{};
  }
}

/// An object that has ended is not missing: it is still readable.
template <class T>
bool IsMissing(const T& value) {
  if constexpr (requires { value.Identity(); }) {
    return !value.Identity();
  } else if constexpr (requires { value.has_value(); }) {
    return !value.has_value();
  } else {
    return std::is_null_pointer_v<T>;
  }
}

}  // namespace dusk::kit
