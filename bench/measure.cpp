/*
 * Replaces the global `new` with one that counts its calls and, while tracing is on, stores the
 * stack that led to each. The stacks gather in a fixed store until a report groups equal ones,
 * prints the most frequent first and empties it. For timing, each iteration runs our work and then
 * every baseline, and the fastest run of each side gives the ratios. Benchmarks that need a world
 * get one with a fixed random seed and a clock stepped by hand.
 */
#include "measure.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/maths/random.h"
#include "host/modules.h"

namespace {
std::atomic<size_t> allocations = 0;

/// The calls that led to each allocation while callers are traced, kept in place so that tracing allocates nothing.
constexpr int kTraceDepth = 14;
constexpr size_t kTraceCapacity = 1 << 16;
struct Trace {
  std::array<void*, kTraceDepth> calls;
  int depth;
};
std::atomic<bool> tracing = false;
std::mutex traces_mutex;
std::array<Trace, kTraceCapacity> traces;
size_t trace_count = 0;
// Keeps an allocation made by the tracer itself from being traced, which would recurse or lock the
// mutex twice on one thread.
thread_local bool in_trace = false;

void TraceCaller() {
  if (in_trace) return;
  in_trace = true;
  Trace trace{};
  trace.depth = backtrace(trace.calls.data(), kTraceDepth);
  {
    const std::scoped_lock lock(traces_mutex);
    // Once the store is full, further traces are dropped until `WriteAllocationCallers` empties
    // it.
    if (trace_count < kTraceCapacity) traces[trace_count++] = trace;
  }
  in_trace = false;
}
}  // namespace

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracing.load(std::memory_order_relaxed)) TraceCaller();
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
  // Ours at 3 ms against 2 ms gives 1.5, so above 1 means slower than the baseline.
  for (size_t i = 0; i < baselines.size(); ++i) state.counters[baselines[i].counter] = our_best / their_best[i];
  state.counters["ours_ms"] = our_best * 1000;
}

size_t AllocationCount() { return allocations; }

void TraceAllocations(bool on) { tracing = on; }

void WriteAllocationCallers(FILE* out, const std::string& heading, int frames) {
  // Off while the report is built: the map allocates with `traces_mutex` held, and tracing that
  // would lock it again on the same thread.
  const bool was = tracing.exchange(false);
  std::map<std::vector<void*>, int> counts;
  {
    const std::scoped_lock lock(traces_mutex);
    // The first two calls are the tracer's own.
    for (const Trace& trace : std::span(traces).first(trace_count)) {
      ++counts[std::vector<void*>(trace.calls.begin() + std::min(trace.depth, 2), trace.calls.begin() + trace.depth)];
    }
    trace_count = 0;
  }
  std::vector<std::pair<int, const std::vector<void*>*>> ranked;
  for (const auto& [calls, count] : counts) ranked.emplace_back(count, &calls);
  std::ranges::sort(ranked, std::greater{}, [](const auto& entry) { return entry.first; });
  std::fprintf(out, "== %s: %d frames\n", heading.c_str(), frames);
  for (const auto& [count, calls] : ranked) {
    std::fprintf(out, "-- %.2f a frame\n", static_cast<double>(count) / std::max(frames, 1));
    // The symbols go straight to the descriptor, past the stream's buffer, so the line above has
    // to be flushed first to stay in order.
    std::fflush(out);
    backtrace_symbols_fd(const_cast<void* const*>(calls->data()), static_cast<int>(calls->size()), fileno(out));
  }
  std::fflush(out);
  tracing = was;
}

BenchWorld::BenchWorld(std::string package_folder)
    : world_({.data_folder = folder_.Path(), .package_folder = std::move(package_folder), .repeatable = true}) {
  RegisterAllTypes();
  Random::Seed(1);
}

void BenchWorld::Frame(float seconds) {
  // The clock moves first, so that the frame runs at its new time.
  clock_.Advance(seconds);
  world_.RunFrame(seconds);
}

}  // namespace dusk
