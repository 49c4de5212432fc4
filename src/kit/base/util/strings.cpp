/*
 * Builds display names, shortened and bracketed text, and a small checksum. The checksum and the
 * shortening work on UTF-16 units, so their input is converted first, while the name functions go
 * byte by byte and add spaces only between ASCII letters.
 */
#include "kit/base/util/strings.h"

#include "engine/core/text.h"

namespace dusk::kit {

std::string FirstCharToUppercase(std::string_view text) {
  return text.empty() ? "" : ToUpper(text.substr(0, 1)).append(text.substr(1));
}

std::string NameFormat(std::string_view name) {
  std::string spaced;
  for (const char c : name) {
    const bool after_lower_case = !spaced.empty() && spaced.back() >= 'a' && spaced.back() <= 'z';
    // Only a capital right after a small letter gets a space: "maxHP2Go" ends up as "Max HP2Go".
    if (after_lower_case && c >= 'A' && c <= 'Z') spaced += ' ';
    spaced += c;
  }
  return FirstCharToUppercase(spaced);
}

std::string NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix, bool add_spaces) {
  if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
  // Tested on what the prefix has left, so the two never take the same characters.
  if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
  return add_spaces ? NameFormat(name) : FirstCharToUppercase(name);
}

int64_t CheckSum(std::string_view text) {
  int64_t sum = 12345;
  for (const char16_t unit : ToUtf16(text)) {
    // At most 2^15 × 2^16 × 2^31, so the product fits.
    sum = (sum * (unit == 0 ? -1 : unit) * 1103515245 / 65536 + 12345) % 32768;
  }
  return sum;
}

std::string Brackets(std::string_view text, bool curly) {
  return Brackets(text, curly ? BracketType::Curly : BracketType::Round);
}

std::string Brackets(std::string_view text, BracketType type) {
  switch (type) {
    case BracketType::Round: return Format("({0})", text);
    case BracketType::Box: return Format("[{0}]", text);
    case BracketType::Curly: return Format("{{{0}}}", text);
    case BracketType::Angle: return Format("<{0}>", text);
  }
  return std::string(text);
}

std::string Ellipsis(std::string_view text, size_t length) {
  const std::u16string units = ToUtf16(text);
  if (length == 0 || units.size() <= length) return std::string(text);
  // The unit at the limit is the first one cut. If it is the second half of a surrogate pair, the
  // first half goes too: two letters and an emoji cut at 3 keep just the letters.
  const bool cuts_a_pair = (units[length] & 0xFC00) == 0xDC00;
  return FromUtf16(units.substr(0, length - cuts_a_pair)) + "...";
}

}  // namespace dusk::kit
