/*
 * Reads time from the machine or from a replacement, and splits UTC seconds into calendar fields.
 * A single atomic pointer selects the current clock, with null meaning the machine's own.
 */
#include "engine/core/system/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace dusk {
namespace {

class SystemClock final : public Clock {
 public:
  double RealSeconds() const override { return Now<std::chrono::steady_clock>(); }
  double UtcSeconds() const override { return Now<std::chrono::system_clock>(); }

 private:
  template <class Source>
  static double Now() {
    return std::chrono::duration<double>(Source::now().time_since_epoch()).count();
  }
};

std::atomic<const Clock*> replacement = nullptr;

DateTime Split(double utc_seconds, std::tm* (*convert)(const std::time_t*, std::tm*)) {
  // Rounding down keeps milliseconds from 0 to 999 even before 1970: -0.25 becomes second -1 and
  // 750 ms.
  const double whole = std::floor(utc_seconds);
  const auto time = static_cast<std::time_t>(whole);
  std::tm parts{};
  convert(&time, &parts);
  return {.year = parts.tm_year + 1900,
          .month = parts.tm_mon + 1,
          .day = parts.tm_mday,
          .hour = parts.tm_hour,
          .minute = parts.tm_min,
          .second = parts.tm_sec,
          .millisecond = static_cast<int>((utc_seconds - whole) * 1000)};
}

}  // namespace

DateTime Clock::UtcNow() const { return Split(UtcSeconds(), gmtime_r); }
DateTime Clock::LocalNow() const { return Split(UtcSeconds(), localtime_r); }

const Clock& Clock::Current() {
  const Clock* clock = replacement;
  return clock ? *clock : System();
}

const Clock& Clock::System() {
  // Never destroyed, so it can still be read while other statics are torn down.
  static const auto& clock = *new SystemClock;
  return clock;
}

// Virtual clocks nest by remembering the one they replace, so they must be destroyed in reverse
// order of creation.
VirtualClock::VirtualClock(double utc_start) : previous_(replacement), utc_start_(utc_start) { replacement = this; }

VirtualClock::~VirtualClock() { replacement = previous_; }

}  // namespace dusk
