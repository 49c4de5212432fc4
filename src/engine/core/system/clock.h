#pragma once
// Where real and calendar time come from. Replacing the clock makes a run repeatable.

#include <atomic>
#include <cstdint>

namespace dusk {

struct DateTime {
  int year, month, day;
  int hour, minute, second, millisecond;
};

/// Any thread may read the current clock.
class Clock {
 public:
  virtual ~Clock() = default;

  /// Seconds from an arbitrary start; never goes back.
  virtual double RealSeconds() const = 0;
  /// Seconds since 1970-01-01 00:00 UTC.
  virtual double UtcSeconds() const = 0;

  DateTime UtcNow() const;
  DateTime LocalNow() const;

  static const Clock& Current();
  /// The machine's own clock, whichever is current. For time-outs on real input and output and for work budgets,
  /// which must run out even while a virtual clock stands still.
  static const Clock& System();
};

/// The current clock for as long as it exists. It moves only when told to.
class VirtualClock final : public Clock {
 public:
  static constexpr double kDefaultStart = 1'767'268'800;  // 2026-01-01 12:00 UTC

  explicit VirtualClock(double utc_start = kDefaultStart);
  ~VirtualClock() override;

  void Advance(double seconds) { elapsed_ += seconds; }

  double RealSeconds() const override { return elapsed_; }
  double UtcSeconds() const override { return utc_start_ + elapsed_; }

 private:
  const Clock* previous_;
  double utc_start_;
  std::atomic<double> elapsed_ = 0;
};

/// Measures the machine's own time.
class Stopwatch {
 public:
  double Seconds() const { return Clock::System().RealSeconds() - start_; }
  void Restart() { *this = {}; }

 private:
  double start_ = Clock::System().RealSeconds();
};

}  // namespace dusk
