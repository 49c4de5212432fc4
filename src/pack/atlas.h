#pragma once
// Joins pictures into one texture, so that what draws them can draw them together. A file "NAME.atlas.json" names
// them by location, each a picture or a folder whose own pictures all go in:
//
//   {"pictures": ["Puzzle/Art", "Puzzle/Pieces/Art/Fence"]}
//
// Its folder gains the page, NAME.png, and each picture becomes a sprite of the same location, a rectangle of the
// page at the picture's own size, with a picture's pivot and pixels per unit. Each rectangle starts on a multiple of
// `kAtlasStep` pixels and is ringed by its edge pixels, mirrored, that many and on to the end of its last step, so
// that filtering and mipmap levels 1 to 3 see at its edges what they saw in a texture of its own. The atlas file itself
// is not shipped. A picture that a field takes as its whole texture (a material's, or a sprite's own, as one that
// repeats is) would show the whole page: the packer refuses that use at its line and field.

#include "pack/sources.h"

namespace dusk::pack {

inline constexpr int kAtlasStep = 8;
inline constexpr std::string_view kAtlasSuffix = ".atlas.json";

/// Replaces the pictures that atlas files in `files` name with their pages and sprites.
void JoinAtlases(Files& files, Problems& problems);

}  // namespace dusk::pack
