#pragma once
// A push that makes the chips around a point wobble. Zeros, as a missing key reads, are no push.

#include "match3/names.h"

namespace dusk::match3 {

struct ExplosionParameters {
  void Serialize(Writer& writer) const;
  void Deserialize(const Reader& reader);

  /// In cells.
  float radius = 0;
  float force = 0;
};

}  // namespace dusk::match3
