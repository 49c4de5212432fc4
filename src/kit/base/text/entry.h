#pragma once
// Kit text as a tree.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dusk::kit {

/// The deepest nesting of groups that is written or read.
inline constexpr int kMaxTextDepth = 128;

struct TextEntry {
  /// Missing for the root and for the items of a list.
  std::optional<std::string> key;
  /// Unquoted. Missing for a group without a key, and empty for one with a key.
  std::optional<std::string> value;
  std::vector<TextEntry> childs;

  std::string_view Text() const { return value ? std::string_view(*value) : std::string_view(); }
  bool IsEmpty() const { return childs.empty() && Text().empty(); }
  /// The first child under exactly this key, or null.
  const TextEntry* Find(std::string_view child_key) const;
  std::string ToString() const;
};

/// The outermost group of a text. Malformed text is never reported: what was complete before it ended is kept.
/// Groups nested deeper than `kMaxTextDepth` are left out, and that is logged.
TextEntry ParseKitText(std::string_view text);

}  // namespace dusk::kit
