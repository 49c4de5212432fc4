#include "kit/base/util/timing.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "kit/base/util/log.h"
#include "kit/base/values/qrandom.h"

namespace dusk::kit {

Date Date::Now() {
  using namespace std::chrono;
  using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
  const DateTime now = Clock::Current().LocalNow();
  const auto whole_days = sys_days(year(now.year) / now.month / now.day) - sys_days(year(1) / 1 / 1);
  const auto time = hours(now.hour) + minutes(now.minute) + seconds(now.second) + milliseconds(now.millisecond);
  return {Ticks(whole_days + time).count()};
}

DelayedAccess::DelayedAccess(float seconds, AccessMoment moment, const Clock* clock)
    : clock_(clock), time_span_(seconds) {
  if (moment == AccessMoment::ThisMoment) ResetTimer();
  if (moment == AccessMoment::Unsync) next_time_ = Now() + QRandom::Main().Range(0.0f, seconds);
}

bool DelayedAccess::GetAccess() {
  if (Now() < next_time_) return false;
  ResetTimer();
  return true;
}

ExecutionTimer::ExecutionTimer(std::string title, Callback<void(const std::string&)> on_dispose)
    : title_(std::move(title)), on_dispose_(std::move(on_dispose)) {}

ExecutionTimer::~ExecutionTimer() {
  Guarded([this] { on_dispose_ ? on_dispose_(Report()) : Log::Plain(Report()); });
}

void ExecutionTimer::Flash(std::string name) {
  if (name.empty()) name = Format("Checkpoint{0}", checkpoints_.size());
  checkpoints_.push_back({Milliseconds(), std::move(name)});
}

std::string ExecutionTimer::Report() const {
  std::string report = title_ + (checkpoints_.empty() ? ": " : ":\nTotal: ") + TimeUnits(Milliseconds());
  double previous = 0;
  for (const auto& [time, name] : checkpoints_) {
    report += Format("\n{0}: {1}", name, TimeUnits(time - std::exchange(previous, time)));
  }
  return report;
}

std::string ExecutionTimer::TimeUnits(double milliseconds) {
  if (milliseconds < 0) return "-" + TimeUnits(-milliseconds);
  if (milliseconds >= 1000) return Format("{0:F2}s.", milliseconds / 1000);
  if (milliseconds >= 1) return Format("{0:F2}ms.", milliseconds);
  if (milliseconds >= 0.001f) return Format("{0:F2}mcs.", milliseconds * 1000);
  if (milliseconds >= 0.000001f) return Format("{0:F2}ns.", milliseconds * 1'000'000);
  return milliseconds == 0 ? "0" : "~0";
}

}  // namespace dusk::kit
