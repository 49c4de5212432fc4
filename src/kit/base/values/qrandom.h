#pragma once
// The seeded generator behind all chance that must repeat to the bit.

#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "kit/base/values/ranges.h"

namespace dusk::kit {

/// Names the purpose of a draw. A keyed draw depends only on the seed and the key, and does not move the generator on.
using RandomKey = std::optional<std::string_view>;

class QRandom final : public Object {
 public:
  /// Seeded by the local date and time.
  QRandom();
  explicit QRandom(int64_t seed) : QRandom(seed, seed) {}
  /// A seed of 0 becomes 1.
  QRandom(int64_t seed, int64_t last) : seed_(seed == 0 ? 1 : seed), last_(last) {}

  /// The world's default generator, which differs from run to run unless the clock and the engine's seed are fixed.
  static QRandom& Main();
  /// The world's generator with the seed 12.
  static QRandom& StaticMain();

  int64_t GetSeed() const { return seed_; }
  /// The state of unkeyed draws.
  int64_t Last() const { return last_; }
  void SetLast(int64_t last) { last_ = last; }

  /// Negative where a product wraps.
  int64_t Next(RandomKey key = {});
  static int64_t GetNext(int64_t k);
  static int64_t GetCode(std::string_view key);

  /// From 0 to 1, both included.
  float Value(RandomKey key = {});
  int Sign(RandomKey key = {}) { return Value(key) > 0.5f ? 1 : -1; }
  /// Both bounds are included, and crossed ones are exchanged.
  int Range(int min, int max, RandomKey key = {});
  float Range(float min, float max, RandomKey key = {});
  float Range(FloatRange range, RandomKey key = {}) { return Range(range.min, range.max, key); }

  /// A seed for another generator.
  int64_t Seed(RandomKey key = {}) { return Next(key); }
  Ref<QRandom> NewRandom(RandomKey key = {}) { return New<QRandom>(Next(key)); }

 private:
  int64_t seed_;
  int64_t last_;
};

/// A parameter that takes a generator in any form. None stands for `QRandom::Main()`.
class RandomSource {
 public:
  RandomSource(QRandom* random = nullptr) : random_(random) {}
  RandomSource(std::nullptr_t) {}
  RandomSource(QRandom& random) : random_(&random) {}
  RandomSource(const Ref<QRandom>& random) : random_(random.Get()) {}

  QRandom* operator->() const { return random_ ? random_ : &QRandom::Main(); }

 private:
  QRandom* random_ = nullptr;
};

}  // namespace dusk::kit
