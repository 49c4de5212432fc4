#pragma once
// Loads all content the way the game will, to find what is wrong with it before a player does.

#include "pack/sources.h"

namespace dusk::pack {

/// From the path of a packaged file to those of the packaged files that it refers to.
using References = std::multimap<std::string, std::string>;

/// `kit_texts` are also read strictly; see kit_texts.h. The audio configuration is read with the content's mixers.
References CheckContent(const Files& builtin, const Files& content, const Files& kit_texts, Problems& problems);

}  // namespace dusk::pack
