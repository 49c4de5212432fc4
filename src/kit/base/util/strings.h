#pragma once
// The kit's text functions. Formatting, joining and splitting are the engine's (engine/core/text.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace dusk::kit {

/// Only an ASCII letter changes.
std::string FirstCharToUppercase(std::string_view text);
/// "levelScriptBase" becomes "Level Script Base".
std::string NameFormat(std::string_view name);
/// Cuts the prefix and the suffix first, where the name has them.
std::string NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix, bool add_spaces);

/// The code of a key of the seeded generator, from -32767 to 32767.
int64_t CheckSum(std::string_view text);

/// Curly or round.
std::string Brackets(std::string_view text, bool curly = true);
enum class BracketType { Round = 0, Box = 1, Curly = 2, Angle = 3 };
/// An unknown type leaves the text as it is.
std::string Brackets(std::string_view text, BracketType type);
/// The first `length` UTF-16 units and "..." when the text is longer; a length of 0 cuts nothing.
std::string Ellipsis(std::string_view text, size_t length);

}  // namespace dusk::kit
