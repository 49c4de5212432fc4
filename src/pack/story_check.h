#pragma once
// Reads the stories of scenes and templates as a flowchart runs them, and finds a block that a story names and that
// its flowchart does not have, a block that is never run since an earlier one has its name, and an asset that a
// command loads and that is not there. An object made from a template is read as the game builds it. A variable that
// a command reads and that nothing on its object sets is warned of.

#include "pack/sources.h"

namespace dusk::pack {

/// Each problem names the file, the line and column, the object's path, the component and its field.
void CheckStories(const Files& content, Problems& problems);

}  // namespace dusk::pack
