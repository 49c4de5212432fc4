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
  double our_best = kInfinity;
  double their_best = kInfinity;
  for ([[maybe_unused]] auto iteration : state) {
    our_best = std::min(our_best, SecondsFor(ours));
    their_best = std::min(their_best, SecondsFor(theirs));
  }
  state.counters["ratio"] = our_best / their_best;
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
