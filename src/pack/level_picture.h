#pragma once
// Boards that are drawn in letters. A stored level lists its cells one by one, which suits a tool and not a person; in
// a level's source, "rows" and "legend" may stand for "size" and "slots":
//
//   legend: {o: Gem, v: Source, J: {ID: Jelly, layers: 2}, |: {extension: Walls, orientation: 2}},
//   rows: {"ov  ov  ov",
//          "o0  o|  oJ",
//          ".   _   o "}
//
// The top row comes first, and each word is a cell. "." is no cell and "_" an empty one. Any other sign is looked up:
//
//   an ID, or the keys of a design    puts that piece into the cell. A digit after the sign is its colour
//   {extension: ID, name: value}      adds the cell to the lists "nameKeys" and "nameValues" of that extension of the
//                                     level, which is made when it is not there

#include <string>
#include <string_view>

namespace dusk::pack {

/// The kit text with every such board spelled out. Throws a `BadValue` that names the row or sign at fault.
std::string ExpandLevelPictures(std::string_view source);

}  // namespace dusk::pack
