#pragma once
// Reads the stories of scenes and templates as a flowchart runs them, and finds a block that a story names and that
// its flowchart does not have, a block that is never run since an earlier one has its name, and an asset that a
// command loads and that is not there.

#include "pack/sources.h"

namespace dusk::pack {

/// Each problem names the file, the object's path, the component and its field.
void CheckStories(const Files& content, Problems& problems);

}  // namespace dusk::pack
