#pragma once
// Reads the audio configuration as the game reads it, and finds what the game would pass over or find only when it
// plays: a sound, a material, a group, a mixer group or a mixer's parameter that is not there, and an exclusion that
// stops nothing. Also refuses a sound that the game cannot play.

#include "pack/sources.h"

namespace dusk::app {
class AudioMixerAsset;
}

namespace dusk::pack {

/// `content` holds the packaged files; each problem names the file, and the line and the field where it has them.
/// `mixers` are the content's, loaded as the game loads them; null when it has none.
void CheckAudio(const Files& content, const app::AudioMixerAsset* mixers, Problems& problems);

}  // namespace dusk::pack
