#pragma once
// Reads the audio configuration as the game reads it, and finds what the game would pass over or find only when it
// plays: a sound, a material or a group that is not there. Also refuses a sound that the game cannot play.

#include "pack/sources.h"

namespace dusk::pack {

/// `content` holds the packaged files; each problem names the file, and the line and the field where it has them.
void CheckAudio(const Files& content, Problems& problems);

}  // namespace dusk::pack
