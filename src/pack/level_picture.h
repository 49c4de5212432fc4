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

#include "engine/core/types/value.h"
#include "kit/base/text/entry.h"

namespace dusk::pack {

/// A board that cannot be spelled out.
class PictureError : public BadValue {
 public:
  PictureError(const kit::TextEntry& fault, const std::string& text) : BadValue(text), at(fault.at) {}
  /// Of the row or the legend at fault, in the source.
  size_t at;
};

/// The kit text with every such board spelled out. Throws a `PictureError`.
std::string ExpandLevelPictures(std::string_view source);
/// The same in a parsed text. What it makes takes the place in the source of what it comes from: a cell that of its
/// row, and a piece or an extension that of its sign in the legend.
void ExpandLevelPictures(kit::TextEntry& script);

}  // namespace dusk::pack
