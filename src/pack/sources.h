#pragma once
// Reads a folder of sources into the files that the game loads.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/callback.h"

namespace dusk::pack {

/// Bytes by relative path.
using Files = std::map<std::string, std::string>;

/// Packing goes on after a fault, so that one run reports them all. A warning is said and refuses nothing: what it
/// names may be sound, as when a script provides it.
class Problems {
 public:
  void Add(std::string problem);
  void Warn(std::string warning);
  /// What `work` throws becomes a problem of that file.
  void Attempt(const std::string& file, const Action& work);
  const std::vector<std::string>& All() const { return all_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  /// Among those from `first` on, each said under one of `files`, leaves out each that says again what is said under
  /// another of them: a file's fault, "Pop.json: Tracks: ...", is said under the file, and not again under each file
  /// that loads it, "Bubble.json: Bubble: ContentAnimator: clips: Pop.json: Tracks: ...".
  void LeaveOutRepeats(size_t first, std::span<const std::string> files);

 private:
  std::vector<std::string> all_;
  std::vector<std::string> warnings_;
};

/// Pictures are rasterised, side by side, and sounds synthesised. `cache` may be empty. With `kit_texts`, the kit
/// texts go there too, as they were written and by their own paths, and a level that cannot be spelled out is left to
/// the check of those.
Files ReadSources(const std::string& folder, const std::string& cache, Problems& problems, Files* kit_texts = nullptr);
void WriteFiles(const std::string& folder, const Files& files);
bool IsScript(std::string_view path);
/// The module of a script: "Battle/Roster" for "Lua/Battle/Roster.lua".
std::string_view ModuleOf(std::string_view script);
/// The file in "Lua/" where the script loader looks for a module, in lower case with "_" for each "/":
/// "battle_roster.lua" for "Battle/Roster".
std::string ModuleFile(std::string_view module);

}  // namespace dusk::pack
