#pragma once
// Reads the skills' presentation schedules as the skill editor reads them back, so that a schedule that a battle
// would refuse is refused when packing.

#include "pack/sources.h"

namespace dusk::pack {

/// The scripts under "Lua/HeroBattle/View/SkillActionConfig/": each problem names the file, and the line or the
/// action and field.
void CheckSchedules(const Files& content, Problems& problems);

}  // namespace dusk::pack
