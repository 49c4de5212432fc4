#pragma once
// Two values whose order does not count.

#include <cstddef>
#include <string_view>

namespace dusk::kit {

template <class T>
struct Pair {
  T a{};
  T b{};

  bool Contains(const T& value) const { return a == value || b == value; }
  /// `a` for a value that is neither.
  const T& GetAnother(const T& value) const { return value == a ? b : a; }
  bool operator==(const Pair& other) const { return (a == other.a && b == other.b) || (a == other.b && b == other.a); }
};

}  // namespace dusk::kit

template <class T>
struct std::hash<dusk::kit::Pair<T>> {
  size_t operator()(const dusk::kit::Pair<T>& pair) const { return std::hash<T>()(pair.a) + std::hash<T>()(pair.b); }
};
