#pragma once
// The engine's unseeded generator: the one source of chance that has no seed of its own. Main thread only.

#include <cstdint>

#include "engine/core/callback.h"

namespace dusk {

class Random {
 public:
  /// From `min` up to, but not including, `max`; `min` when the range is empty.
  static int Range(int min, int max);
  /// From `min` to `max`.
  static float Range(float min, float max);
  /// From 0 to 1.
  static float Value();
  static uint32_t Bits();

  /// Makes every later draw repeatable, and takes back `Replace`.
  static void Seed(uint64_t seed);
  /// Takes the bits from `source` instead: 0 gives the lowest value of a range, all ones the highest.
  static void Replace(Callback<uint32_t()> source);
};

}  // namespace dusk
