#pragma once
// Lets a fuzz target write its seeds with the game's own writers: run with DUSK_FUZZ_SEEDS=FOLDER, a target writes
// each seed there as it starts, and the files are then copied into its corpus/.

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/system/files.h"

namespace dusk {

/// File name to bytes.
using Seeds = std::map<std::string, std::string>;

/// Writes what `make` gives when DUSK_FUZZ_SEEDS names a folder; does nothing otherwise.
template <class Make>
void WriteSeedsIfAsked(Make make) {
  const char* folder = std::getenv("DUSK_FUZZ_SEEDS");
  if (!folder || !*folder) return;
  for (const auto& [name, bytes] : make()) WriteFile(std::string(folder) + "/" + name, bytes);
}

}  // namespace dusk
