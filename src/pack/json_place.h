#pragma once
// Finds where a value is written in a JSON text, for problems that name their line and field as those of the kit
// texts do.

#include <string>
#include <string_view>
#include <vector>

namespace dusk::pack {

struct JsonPlace {
  /// The offset of the value's key in the text, or of the value itself in a list.
  size_t at = 0;
  /// "components.Buy.children[1].color".
  std::string field;
  /// How many of the keys asked for lead there: fewer where one is missing.
  size_t depth = 0;
};

/// The place of the value that `keys` lead to in a well-formed text, a key of an object or a place in a list from 0
/// at each step; where a key is missing, that of the last value that is there.
JsonPlace FindInJson(std::string_view text, const std::vector<std::string>& keys);
/// "FILE:LINE:COLUMN: FIELD: what" for the value that `keys` lead to, as the packer says a problem at its place.
std::string AtJsonPlace(std::string_view file, std::string_view text, const std::vector<std::string>& keys,
                        std::string_view what);
/// Each key of a well-formed text that its object has already: the game keeps the last value of a key.
std::vector<JsonPlace> RepeatedJsonKeys(std::string_view text);

}  // namespace dusk::pack
