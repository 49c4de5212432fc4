#pragma once
// Reads the animator controllers of the content as an animator plays them, those of their own files and those written
// inline in a field of a scene, a template or an object, and finds a state that a controller names
// and does not have: its `Default`, which it would start in and play nothing, a transition's `from`, which would never
// be left by it, and a transition's `to`, which the animator would refuse to enter each time it fires.

#include "pack/sources.h"

namespace dusk::pack {

/// Each problem names the file, and the line and the field.
void CheckAnimators(const Files& content, Problems& problems);

}  // namespace dusk::pack
