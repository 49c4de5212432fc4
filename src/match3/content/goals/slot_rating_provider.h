#pragma once
// How the items of a field tell a jumping bomb where it would be of use.

#include "match3/names.h"

namespace dusk::match3 {

class ISlotRatingProvider {
 public:
  virtual ~ISlotRatingProvider() = default;
  /// The answers of all providers are added up, and the bomb goes for the highest sum.
  virtual int RateSlot(const Slot& slot) const = 0;
};

}  // namespace dusk::match3
