#pragma once
// All that a battle needs around it when nothing is drawn. Tests, benchmarks and soak runs share it.

#include "engine/script/interpreter.h"

namespace dusk::battle {

/// Starts the Lua host and the pools in the current world, whose package folder it writes to. Its scripts have
/// `frames(count, seconds)`, and can require "battle_rows" and "random_battle" from this folder.
class BattleRig {
 public:
  /// `run_frame` runs one frame of that many seconds.
  explicit BattleRig(Callback<void(float)> run_frame);

  /// Throws `ScriptError`.
  Value Run(std::string_view source) const { return scripts_->DoString(source, "battle"); }

  struct Outcome {
    /// The result and the state of every unit at the end: equal for equal battles.
    std::string digest;
    int frames;
  };
  /// Plays and resets the random five-against-five battle of this seed. When `checked`, a unit that leaves its bounds
  /// in any frame throws `ScriptError`; a battle that does not give exactly one result always does.
  Outcome PlayRandomBattle(int seed, bool checked) const;
  /// A search that finds nobody is logged as an error even for a sound row.
  static bool IsEmptySearch(std::string_view error) {
    return error == "日志输出：找不到目标" || error == "backHero hero 为空";
  }

  /// Frees whatever only the scripts' garbage still holds, and counts what is left outside the class pools.
  size_t SettledObjectCount() const;

 private:
  Callback<void(float)> run_frame_;
  Weak<Interpreter> scripts_;
};

}  // namespace dusk::battle
