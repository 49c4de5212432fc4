#pragma once
// Named values that labels show as "{@name}", each asked of its provider when it is needed.

#include "engine/core/types/value.h"

namespace dusk::kit {

struct ReferenceValues {
  /// Replaces an earlier provider of that name.
  static void Add(std::string name, Callback<Value()> provider);
  /// The integer 0 when no provider has the name.
  static Value Get(std::string_view name);
};

}  // namespace dusk::kit
