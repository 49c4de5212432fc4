#pragma once
// Enumerations that are sets of bits.

#include <type_traits>

namespace dusk::kit {

template <class T>
concept Enumeration = std::is_enum_v<T>;

/// Whether every bit of `flag` is set; always true for a flag of 0.
template <Enumeration E>
constexpr bool ContainsFlag(E original, E flag) {
  return (static_cast<int>(original) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Whether the two share a bit.
template <Enumeration E>
constexpr bool OverlapFlag(E original, E mask) {
  return (static_cast<int>(original) & static_cast<int>(mask)) != 0;
}

}  // namespace dusk::kit

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a type.
/// Gives an enumeration `|`, `&` and `~`. Write it in the enumeration's own namespace.
#define DUSK_FLAGS(E)                                                                                   \
  constexpr E operator|(E a, E b) { return static_cast<E>(static_cast<int>(a) | static_cast<int>(b)); } \
  constexpr E operator&(E a, E b) { return static_cast<E>(static_cast<int>(a) & static_cast<int>(b)); } \
  constexpr E operator~(E a) { return static_cast<E>(~static_cast<int>(a)); }                           \
  constexpr E& operator|=(E& a, E b) { return a = a | b; }                                              \
  constexpr E& operator&=(E& a, E b) { return a = a & b; }                                              \
  static_assert(std::is_enum_v<E>)
// NOLINTEND(bugprone-macro-parentheses)
