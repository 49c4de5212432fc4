#pragma once
// What the benchmarks share. They are built by the `release` preset.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <span>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/scene/loop/world.h"

namespace dusk {

/// Runs both sides in turn in each iteration, and reports the counter `ratio`: our time over theirs. Each side counts
/// with its fastest run, which is the one that the rest of the machine disturbed least.
void Compare(benchmark::State& state, const Action& ours, const Action& theirs);

/// Real seconds that one run of `work` takes.
double SecondsFor(const Action& work);

/// Against several baselines at once, each reported as the counter of its name.
struct Baseline {
  const char* counter;
  Action work;
};
void Compare(benchmark::State& state, const Action& ours, std::span<const Baseline> baselines);

/// How often `operator new` has been called, on any thread.
size_t AllocationCount();
/// While on, each allocation's callers are kept, up to a bound; the write gives them, the most frequent first, as
/// addresses in the program (for `addr2line`), and forgets them.
void TraceAllocations(bool on);
void WriteAllocationCallers(FILE* out, const std::string& heading, int frames);

/// A world with every class described, virtual clocks, a seeded generator and a throw-away data folder.
class BenchWorld {
 public:
  explicit BenchWorld(std::string package_folder = {});
  void Frame(float seconds = 1.0f / 60);

 private:
  TemporaryFolder folder_;
  VirtualClock clock_;
  World world_;
};

}  // namespace dusk
