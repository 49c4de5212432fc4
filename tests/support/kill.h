#pragma once
// Kills a program at a chosen moment, for the tests that check what a kill leaves behind.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace dusk {

/// The whole number that the environment sets under `name`, or `otherwise`. Throws for one that is no number.
int NumberSetting(const char* name, int otherwise);

struct Killed {
  /// All that the program printed.
  std::string output;
  /// False when it ended by itself first.
  bool by_kill = false;
};

/// Starts `words`, with `settings` ("NAME=value") added to its environment, and kills it `delay` after its output
/// first holds `mark` (or anything, for an empty one). Throws when it cannot be started.
Killed RunAndKill(std::vector<std::string> words, std::string_view mark, std::chrono::microseconds delay,
                  std::vector<std::string> settings = {});

}  // namespace dusk
