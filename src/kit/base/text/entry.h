#pragma once
// Kit text as a tree.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dusk::kit {

/// The deepest nesting of groups that is written or read.
inline constexpr int kMaxTextDepth = 128;

struct TextEntry {
  static constexpr size_t kNowhere = std::string_view::npos;

  /// Missing for the root and for the items of a list.
  std::optional<std::string> key;
  /// Unquoted. Missing for a group without a key, and empty for one with a key.
  std::optional<std::string> value;
  std::vector<TextEntry> childs;
  /// Where it begins in the text that it was read from: at its key, or else at its value or its brace.
  size_t at = kNowhere;

  std::string_view Text() const { return value ? std::string_view(*value) : std::string_view(); }
  bool IsEmpty() const { return childs.empty() && Text().empty(); }
  /// The first child under exactly this key, or null.
  const TextEntry* Find(std::string_view child_key) const;
  std::string ToString() const;
};

/// The outermost group of a text. Malformed text is never reported: what was complete before it ended is kept.
/// Groups nested deeper than `kMaxTextDepth` are left out, and that is logged.
TextEntry ParseKitText(std::string_view text);

/// What the parse above passes over in silence, at its place in the text.
struct TextFault {
  size_t at;
  std::string text;
};

/// The same tree, and every fault of the text: a group or a quote that is never closed, a group that runs into the
/// entry after it, text after the outermost group, and a text that holds no group at all.
TextEntry ParseKitText(std::string_view text, std::vector<TextFault>& faults);

/// The line and the column, from 1, of a place in a text. Columns count characters.
std::pair<int, int> LineAndColumn(std::string_view text, size_t at);

}  // namespace dusk::kit
