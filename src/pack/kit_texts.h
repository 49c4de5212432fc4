#pragma once
// Reads each kit text of the content as the game will, but strictly: what the game's own reading would log and pass
// over, or not notice at all, is a problem of the file at its line and column, under the path of its field:
//
//   Puzzle/Levels/Embers.level:12:14: nodes[1].level.legend.o: "Gemm" is not in the catalogue
//
// Kit texts are the catalogues, "Match3/<name>.qs", and the levels, ".level". The catalogues are read first, so that
// a level is read against them; a name that a piece, a goal, a rule or a page gives must be in its catalogue.

#include "pack/sources.h"

namespace dusk::pack {

bool IsKitText(std::string_view path);
/// In the order in which they are to be read.
std::vector<std::string> KitTextOrder(const Files& sources);
/// Reads the text in the world that checks the content, and adds what is wrong with it.
void CheckKitText(const std::string& path, std::string_view source, Problems& problems);
/// Once all are read: each location of a level map must be a template, and some level of its world must come to it.
void CheckLevelMaps(const Files& sources, Problems& problems);

}  // namespace dusk::pack
