#pragma once
// Reads a skill's presentation schedule as the skill editor reads it back, strictly, for the packer: so that a
// schedule that the editor or a battle would refuse is refused before it ships.

#include <string>
#include <string_view>
#include <vector>

namespace dusk::tools {

/// What is wrong with the schedule `text` of the file `path`: a Lua error (with the file and line), a name that
/// `_G.HBEnums` does not have, a kind that is not a table, or an action whose required key is missing or whose field
/// has a value of the wrong kind (with the trigger, the action kind and the action's place). Empty when it is sound.
/// The text runs with `_G.HBEnums` and Lua's plain libraries only, and for a bounded number of steps.
std::vector<std::string> CheckSchedule(std::string_view text, const std::string& path);

}  // namespace dusk::tools
