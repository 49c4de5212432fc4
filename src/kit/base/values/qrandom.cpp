#include "kit/base/values/qrandom.h"

#include "engine/core/maths/random.h"
#include "engine/scene/loop/world.h"
#include "kit/base/util/strings.h"
#include "kit/base/util/timing.h"

namespace dusk::kit {
namespace {

constexpr int64_t kModulus = 2147483647;
constexpr int64_t kMultiplier = 16807;
constexpr int kTicksPerMillisecond = 10'000;

int64_t WrappingProduct(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

struct SharedGenerators {
  /// The engine fills in the ticks that the clock is too coarse for, so its seed tells runs on a virtual clock apart.
  Ref<QRandom> main = New<QRandom>(Date::Now().ticks + Random::Range(0, kTicksPerMillisecond));
  Ref<QRandom> static_main = New<QRandom>(12);
};

}  // namespace

QRandom::QRandom() : QRandom(Date::Now().ticks) {}

QRandom& QRandom::Main() { return *WorldLocal<SharedGenerators>().main; }
QRandom& QRandom::StaticMain() { return *WorldLocal<SharedGenerators>().static_main; }

int64_t QRandom::Next(RandomKey key) {
  return key ? GetNext(WrappingProduct(seed_, GetCode(*key))) : last_ = GetNext(last_);
}

int64_t QRandom::GetNext(int64_t k) { return WrappingProduct(k, kMultiplier) % kModulus; }
int64_t QRandom::GetCode(std::string_view key) { return CheckSum(key); }

float QRandom::Value(RandomKey key) { return std::abs(static_cast<float>(Next(key)) * 0x1p-31f); }

int QRandom::Range(int min, int max, RandomKey key) {
  if (min > max) std::swap(min, max);
  const auto low = static_cast<float>(min);
  return Clamp(FloorToInt(low + (static_cast<float>(max) + 1 - low) * Value(key)), min, max);
}

float QRandom::Range(float min, float max, RandomKey key) {
  if (min > max) std::swap(min, max);
  return min + (max - min) * Value(key);
}

}  // namespace dusk::kit
