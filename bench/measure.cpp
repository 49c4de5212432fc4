#include "measure.h"

#include <cstdlib>

#include "engine/core/maths/random.h"
#include "host/modules.h"

namespace {
std::atomic<size_t> allocations = 0;
}

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace dusk {

double SecondsFor(const Action& work) {
  const Stopwatch watch;
  work();
  return watch.Seconds();
}

void Compare(benchmark::State& state, const Action& ours, const Action& theirs) {
  const Baseline baselines[] = {{"ratio", theirs}};
  Compare(state, ours, baselines);
}

void Compare(benchmark::State& state, const Action& ours, std::span<const Baseline> baselines) {
  double our_best = kInfinity;
  std::vector<double> their_best(baselines.size(), kInfinity);
  for ([[maybe_unused]] auto iteration : state) {
    our_best = std::min(our_best, SecondsFor(ours));
    for (size_t i = 0; i < baselines.size(); ++i)
      their_best[i] = std::min(their_best[i], SecondsFor(baselines[i].work));
  }
  for (size_t i = 0; i < baselines.size(); ++i) state.counters[baselines[i].counter] = our_best / their_best[i];
  state.counters["ours_ms"] = our_best * 1000;
}

size_t AllocationCount() { return allocations; }

BenchWorld::BenchWorld(std::string package_folder)
    : world_({.data_folder = folder_.Path(), .package_folder = std::move(package_folder), .repeatable = true}) {
  RegisterAllTypes();
  Random::Seed(1);
}

void BenchWorld::Frame(float seconds) {
  clock_.Advance(seconds);
  world_.RunFrame(seconds);
}

}  // namespace dusk
