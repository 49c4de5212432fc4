/*
 * Draws numbers from one shared generator, or from a replacement while one is set. Ranges and
 * fractions both go through `Bits`, so a replacement controls them all.
 */
#include "engine/core/maths/random.h"

#include <random>

namespace dusk {
namespace {

struct Source {
  std::mt19937_64 generator{std::random_device()()};
  Callback<uint32_t()> replacement;
};

Source& Current() {
  static Source source;
  return source;
}

}  // namespace

// The standard distributions differ between libraries, so ranges are cut from the bits by hand.
int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, as `max - min` can overflow an int.
  const auto span = static_cast<uint64_t>(int64_t{max} - min);
  // Bits of 0x80000000 over a span of 10 give 5.
  return static_cast<int>(min + static_cast<int64_t>(Bits() * span >> 32));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// A float holds 24 bits exactly, and dividing by the largest such number makes 1 reachable.
float Random::Value() { return static_cast<float>(Bits() >> 8) / static_cast<float>((1 << 24) - 1); }

uint32_t Random::Bits() {
  Source& source = Current();
  return source.replacement ? source.replacement() : static_cast<uint32_t>(source.generator() >> 32);
}

void Random::Seed(uint64_t seed) {
  Current().generator.seed(seed);
  Replace(nullptr);
}

void Random::Replace(Callback<uint32_t()> source) { Current().replacement = std::move(source); }

}  // namespace dusk
