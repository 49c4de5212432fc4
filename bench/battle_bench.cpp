// Whole hero battles, with nothing drawn.

#include "measure.h"
#include "support/battle/battle_rig.h"

namespace dusk {
namespace {

/// Five against five from random rows, their set-up included. `realtime` is the seconds played in one second.
void Play(benchmark::State& state) {
  constexpr int kSeeds = 8;
  const TemporaryFolder package;
  BenchWorld world(package.Path());
  const battle::BattleRig rig([&world](float seconds) { world.Frame(seconds); });
  SetLogToConsole(false);
  const ScopeExit restore([] { SetLogToConsole(true); });

  double played = 0;
  for (auto _ : state) {
    for (int seed = 1; seed <= kSeeds; ++seed) played += rig.PlayRandomBattle(seed, false).frames / 60.0;
  }
  state.counters["realtime"] = {played, benchmark::Counter::kIsRate};
}
BENCHMARK(Play)->Name("Battle/Play")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk
