#pragma once
// Optional services, found by name and called by the names of their described methods.

#include "engine/core/types/value.h"

namespace dusk::kit {

/// Each world has one instance of every described, concrete class that derives from this.
class ThirdPartyAPI : public Object {
 public:
  /// The name may be in any case. Empty when there is none.
  static Ref<ThirdPartyAPI> Get(std::string_view name);

  virtual std::string GetName() const = 0;

  /// Throws unless this very class describes the method. An empty name does nothing.
  void Call(std::string_view method_name, std::span<const Value> arguments = {});
};

}  // namespace dusk::kit
