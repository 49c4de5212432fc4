#pragma once
// With what the scripts measure themselves: stopwatches, and a report on memory.

#include <deque>
#include <optional>
#include <string>

#include "app/base/singleton.h"

namespace dusk::app {

/// Adds up the time between each `Start` and its `Stop`. Nothing resets it.
class CsWatchRunner final : public Object {
 public:
  void Start();
  void Stop();
  /// In whole milliseconds.
  int64_t GetCost() const;

 private:
  double Seconds() const;

  double stopped_seconds_ = 0;
  std::optional<double> started_at_;
};

class CSWatchProfileTools {
 public:
  /// The one that was returned first, or else a new one.
  static Ref<CsWatchRunner> GetFromPool();
  static void ReturnToPool(CsWatchRunner& runner);

 private:
  std::deque<Ref<CsWatchRunner>> list_;
};

class CustomMemoryProfile : public Singleton<CustomMemoryProfile> {
 public:
  /// Eleven lines, in MiB.
  std::string GetMemInfo() const;

  float size_scale = 1024 * 1024;
};

}  // namespace dusk::app
