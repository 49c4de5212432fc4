/*
 * Turns each group that draws its board as "rows" into spelled-out entries: "size", "slots" and
 * lists under "extensions". The tree is walked from the innermost groups outwards, a drawn board
 * is taken cell by cell, and the legend gives the letters their meaning. Each entry made keeps the
 * `at` of a source entry, so a fault found later still points into the picture. A picture that
 * cannot be spelled out throws PictureError, which can leave the tree partly changed.
 */
#include "pack/level_picture.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "kit/base/text/entry.h"

namespace dusk::pack {
namespace {

using kit::TextEntry;
using Key = std::optional<std::string>;

/// `from` is the entry of the source that it stands for.
TextEntry Leaf(const TextEntry& from, Key key, std::string_view value) {
  return {std::move(key), std::string(value), {}, from.at};
}
TextEntry Group(const TextEntry& from, Key key, std::vector<TextEntry> childs = {}) {
  return {std::move(key), {}, std::move(childs), from.at};
}

/// Made when it is missing.
TextEntry& ChildOf(TextEntry& group, const std::string& key, const TextEntry& from) {
  // The reference is into `childs`, so adding another child to the same group can invalidate it.
  const auto found = std::ranges::find(group.childs, key, &TextEntry::key);
  return found != group.childs.end() ? *found : group.childs.emplace_back(Group(from, key));
}

TextEntry Design(const TextEntry& meaning) {
  // A plain meaning such as "Gem" becomes a group with the type ContentInfo and the ID "Gem"; a
  // group keeps its own entries and gains the type.
  TextEntry design =
      Group(meaning, {}, meaning.childs.empty() ? std::vector{Leaf(meaning, "ID", meaning.Text())} : meaning.childs);
  design.childs.insert(design.childs.begin(), Leaf(meaning, "type", "ContentInfo"));
  return design;
}

TextEntry& ExtensionOf(TextEntry& level, const TextEntry& id) {
  std::vector<TextEntry>& extensions = ChildOf(level, "extensions", id).childs;
  // Cells with the same extension ID share one entry, which may be one that the level lists
  // itself.
  const auto found = std::ranges::find_if(extensions, [&](const TextEntry& extension) {
    const TextEntry* own = extension.Find("ID");
    return own && own->Text() == id.Text();
  });
  return found != extensions.end() ? *found : extensions.emplace_back(Design(id));
}

// An index pairs a key with its value, so both lists grow together: a meaning with "extension" and
// "count" 3, in the cell 2x0, adds "2x0" to countKeys and "3" to countValues.
void AddToExtension(TextEntry& level, const TextEntry& meaning, const std::string& cell) {
  TextEntry& extension = ExtensionOf(level, *meaning.Find("extension"));
  for (const TextEntry& list : meaning.childs) {
    if (!list.key || list.key == "extension") continue;
    ChildOf(extension, *list.key + "Keys", list).childs.push_back(Leaf(list, {}, cell));
    ChildOf(extension, *list.key + "Values", list).childs.push_back(Leaf(list, {}, list.Text()));
  }
}

void AddCell(TextEntry& level, const TextEntry& legend, const TextEntry& row, std::string_view word,
             const std::string& cell) {
  std::vector<TextEntry> content;
  for (const char letter : word == "_" ? "" : word) {
    const std::string_view sign(&letter, 1);
    // A digit colours the piece before it, as in "g2"; with no piece yet in the cell, it is looked
    // up in the legend like a letter.
    if (letter >= '0' && letter <= '9' && !content.empty()) {
      content.back().childs.push_back(
          Group(row, "info", {Leaf(row, "type", "ItemColorInfo"), Leaf(row, "t", "1"), Leaf(row, "ID", sign)}));
    } else if (const TextEntry* meaning = legend.Find(sign); !meaning) {
      throw PictureError(row, Format("the legend does not explain \"{0}\" in the cell {1}", sign, cell));
    } else if (meaning->Find("extension")) {
      AddToExtension(level, *meaning, cell);
    } else {
      content.push_back(Design(*meaning));
    }
  }
  // The slot is made even without content, as for "_" or a cell that holds only extensions.
  ChildOf(level, "slots", row)
      .childs.push_back(Group(
          row, {}, {Leaf(row, "type", "SlotInfo"), Leaf(row, "coordinate", cell), Group(row, "content", content)}));
}

std::vector<std::string> WordsOf(const TextEntry& row) {
  std::vector<std::string> words = Split(row.Text(), ' ');
  std::erase(words, "");
  return words;
}

void SpellOut(TextEntry& level) {
  // A copy, like the legend below, since both are erased from the level before they are used.
  const TextEntry board = ChildOf(level, "rows", level);
  const std::vector<TextEntry>& rows = board.childs;
  const TextEntry legend = ChildOf(level, "legend", level);
  std::erase_if(level.childs, [](const TextEntry& entry) { return entry.key == "rows" || entry.key == "legend"; });
  if (rows.empty()) throw PictureError(board, "a board has no rows");

  const size_t width = WordsOf(rows.front()).size();
  level.childs.push_back(Leaf(board, "size", Format("{0}x{1}", width, rows.size())));
  for (size_t y = 0; y < rows.size(); ++y) {
    // Rows are written from the top while y counts from the bottom: of 3 rows, y = 0 takes
    // rows[2].
    const TextEntry& row = rows[rows.size() - 1 - y];
    const std::vector<std::string> words = WordsOf(row);
    if (words.size() != width) {
      throw PictureError(row, Format("the row \"{0}\" does not have {1} cells", row.Text(), width));
    }
    for (size_t x = 0; x < width; ++x) {
      if (words[x] != ".") AddCell(level, legend, row, words[x], Format("{0}x{1}", x, y));
    }
  }
}

void Expand(TextEntry& entry) {
  for (TextEntry& child : entry.childs) Expand(child);
  if (entry.Find("rows")) SpellOut(entry);
}

void Print(const TextEntry& entry, std::string& text) {
  const auto quote = [&](std::string_view part) {
    // Backslashes are doubled first, or those added before quotes would be doubled too.
    text += '"' + Replace(Replace(part, "\\", "\\\\"), "\"", "\\\"") + '"';
  };
  if (entry.key) {
    quote(*entry.key);
    text += ':';
  }
  if (entry.childs.empty()) return quote(entry.Text());
  text += '{';
  for (const TextEntry& child : entry.childs) {
    if (&child != &entry.childs.front()) text += ',';
    Print(child, text);
  }
  text += '}';
}

}  // namespace

std::string ExpandLevelPictures(std::string_view source) {
  TextEntry script = kit::ParseKitText(source);
  ExpandLevelPictures(script);
  std::string text;
  Print(script, text);
  return text;
}

void ExpandLevelPictures(TextEntry& script) {
  if (script.childs.empty()) throw PictureError(script, "it holds no level");
  Expand(script);
}

}  // namespace dusk::pack
