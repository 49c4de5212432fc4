/*
 * Runs the skill editor's schedule check on each Lua script under one folder and gathers its
 * findings as problems.
 */
#include "pack/schedules.h"

#include "tools/skill_editor/schedule_check.h"

namespace dusk::pack {

void CheckSchedules(const Files& content, Problems& problems) {
  constexpr std::string_view kFolder = "Lua/HeroBattle/View/SkillActionConfig/";
  for (const auto& [path, bytes] : content) {
    // Case matters here, and scripts in subfolders match too.
    if (!path.starts_with(kFolder) || !path.ends_with(".lua")) continue;
    // A standard exception from the check becomes this script's problem, and the loop goes on.
    problems.Attempt(path, [&] {
      for (const std::string& wrong : tools::CheckSchedule(bytes, path)) {
        // A Lua error names the file already.
        problems.Add(wrong.starts_with(path) ? wrong : path + ": " + wrong);
      }
    });
  }
}

}  // namespace dusk::pack
