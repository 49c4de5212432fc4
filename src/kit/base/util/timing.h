#pragma once
// Dates as ticks, a gate for periodic work and a stopwatch that reports.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/system/clock.h"

namespace dusk::kit {

/// In steps of 100 ns.
struct TimeSpan {
  int64_t ticks = 0;

  auto operator<=>(const TimeSpan&) const = default;
};

/// In steps of 100 ns since the start of year 1.
struct Date {
  int64_t ticks = 0;

  /// Local time, to the millisecond.
  static Date Now();
  auto operator<=>(const Date&) const = default;
};

/// Grants access at most once in each period of real time.
class DelayedAccess {
 public:
  /// When the first access is granted: at once, after one period, or after a random part of one.
  enum class AccessMoment { Delayed = 0, ThisMoment = 1, Unsync = 2 };

  /// Without a `clock` it follows the current one. A budget that must run out even while a virtual clock stands still
  /// takes `&Clock::System()`.
  explicit DelayedAccess(float seconds, AccessMoment moment = AccessMoment::Delayed, const Clock* clock = nullptr);

  bool GetAccess();
  void ResetTimer() { next_time_ = Now() + time_span_; }

 private:
  double Now() const { return (clock_ ? *clock_ : Clock::Current()).RealSeconds(); }

  const Clock* clock_;
  double time_span_;
  std::optional<double> next_time_;
};

/// Reports how long its scope took, to `on_dispose` or else to the kit log.
class ExecutionTimer {
 public:
  explicit ExecutionTimer(std::string title, Callback<void(const std::string&)> on_dispose = {});
  ExecutionTimer(const ExecutionTimer&) = delete;
  ExecutionTimer& operator=(const ExecutionTimer&) = delete;
  ~ExecutionTimer();

  /// Adds a checkpoint to the report.
  void Flash(std::string name = "");

  static std::string TimeUnits(double milliseconds);

 private:
  struct Checkpoint {
    double time;
    std::string name;
  };

  double Milliseconds() const { return (Clock::Current().RealSeconds() - start_) * 1000; }
  std::string Report() const;

  double start_ = Clock::Current().RealSeconds();
  std::string title_;
  Callback<void(const std::string&)> on_dispose_;
  std::vector<Checkpoint> checkpoints_;
};

}  // namespace dusk::kit
