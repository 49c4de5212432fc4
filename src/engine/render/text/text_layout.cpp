/*
 * Breaks runs of text into lines and gives each character its pen. `Run` measures all the runs
 * into one list of characters, cuts it into lines from the left at x 0, then aligns them in the
 * box and, for a right-to-left base direction, mirrors them. The characters keep their reading
 * order throughout and only their pens move, so a line is always a range of indexes, which
 * `CaretAt` and `IndexAt` rely on.
 */
#include "engine/render/text/text_layout.h"

#include <algorithm>

#include "engine/core/text.h"

namespace dusk {
namespace {

/// Lets a text fit the box that was sized to it.
constexpr float kWidthTolerance = 0.01f;

// Takes in line feeds, tabs, the zero-width space and the ideographic space. Blanks may hang past
// the end of a line without widening it.
bool IsBlank(char32_t code) { return code <= U' ' || code == 0x200B || code == 0x3000; }

// The second range ends at `kGap`, so that a line may break beside a picture as beside a Chinese
// character.
bool IsIdeographic(char32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFFFC) || code >= 0x1F000;
}

// The order of the tests matters: a break never comes before a blank, which keeps blanks at the
// end of their line, but may come after one whatever follows. "well-known" may break after its
// hyphen, and a full stop stays with the Chinese character before it.
bool CanBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kNeverFirst = U",.!?:;)]%，。！？：；、）】》」』”’…";
  constexpr std::u32string_view kNeverLast = U"([（【《「『“‘";
  if (IsBlank(after)) return false;
  if (IsBlank(before)) return true;
  if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
  return before == U'-' || IsIdeographic(before) || IsIdeographic(after);
}

class Typesetter {
 public:
  Typesetter(std::span<const TextRun> runs, const TextOptions& options) : runs_(runs), options_(options) {
    layout_.font = options.font ? options.font : Ref<Font>(Font::Default());
  }

  TextLayout Run() && {
    for (const TextRun& run : runs_) Measure(run);
    const int count = static_cast<int>(characters_.size());
    for (int first = 0; first < count;) first = AddLine(first, EndOfLine(first));
    // An empty text, or one that ends in a line feed, gets a last line without characters, where
    // the caret can stand.
    if (count == 0 || characters_.back().code == U'\n') AddLine(count, count);
    Align();
    return std::move(layout_);
  }

 private:
  float AdvanceOf(char32_t code) const {
    constexpr int kTabWidth = 4;
    if (code == U'\t') return kTabWidth * layout_.font->Advance(U' ');
    return code < U' ' || code == 0x200B ? 0 : layout_.font->Advance(code);
  }

  // Adds one style for each run, gaps too, so that a character's `run` indexes both `styles` and
  // `runs_`. Kerning goes into the advance of the left character and is not applied across runs.
  void Measure(const TextRun& run) {
    const int index = static_cast<int>(layout_.styles.size());
    layout_.styles.push_back(run.style);
    if (run.gap != Vector2()) return characters_.push_back({TextLayout::kGap, {}, run.gap.x, index});
    const std::u32string codes = ToCodePoints(run.text);
    for (size_t i = 0; i < codes.size(); ++i) {
      const float kerning = i + 1 < codes.size() ? layout_.font->Kerning(codes[i], codes[i + 1]) : 0;
      characters_.push_back({codes[i], {}, (AdvanceOf(codes[i]) + kerning) * run.style.size, index});
    }
  }

  // Gives the index after the line's last character; a line feed belongs to the line it ends. With
  // a limit of 100 and characters 30 wide, "ab cd" overflows at "c" (90 + 30), and the line ends
  // after the blank, at 3. Without a place to break it ends before the character that overflows.
  // The first character is always taken, so that `Run` moves on.
  int EndOfLine(int first) const {
    const float limit = options_.wrap && options_.box.x > 0 ? options_.box.x + kWidthTolerance : kInfinity;
    float x = 0;
    int last_break = first;
    for (int i = first; i < std::ssize(characters_); ++i) {
      const TextLayout::Character& next = characters_[i];
      if (next.code == U'\n') return i + 1;
      if (i > first && CanBreakBetween(characters_[i - 1].code, next.code)) last_break = i;
      if (i > first && !IsBlank(next.code) && x + next.advance > limit) return last_break > first ? last_break : i;
      x += next.advance + options_.letter_spacing;
    }
    return static_cast<int>(characters_.size());
  }

  int AddLine(int first, int end) {
    // A line without characters takes its height from the last run's style, or from the default
    // style.
    float size = first < end ? 0 : runs_.empty() ? TextStyle().size : runs_.back().style.size;
    float tallest_gap = 0;
    float x = 0;
    float width = 0;
    for (int i = first; i < end; ++i) {
      TextLayout::Character& character = characters_[i];
      size = std::fmax(size, runs_[character.run].style.size);
      tallest_gap = std::fmax(tallest_gap, runs_[character.run].gap.y);
      character.pen.x = x;
      character.line = static_cast<int>(layout_.lines.size());
      if (!IsBlank(character.code)) width = x + character.advance;
      x += character.advance + options_.letter_spacing;
    }
    // A gap stands on the baseline: with a font ascent of 18, a descent of 6 and a gap 30 high,
    // the line is 36 high.
    const float ascent = std::fmax(size * layout_.font->Ascent(), tallest_gap);
    const float height = ascent + size * layout_.font->Descent();
    const float top = layout_.lines.empty() ? 0 : -layout_.size.y - options_.line_spacing;
    layout_.lines.push_back({{0, top - height, width, height}, top - ascent, first, end - first});
    layout_.size = {std::fmax(layout_.size.x, width), height - top};
    return end;
  }

  void Align() {
    // Both kinds of alignment count 0, 1, 2: the halves of the spare room that come first.
    const float drop = (options_.box.y - layout_.size.y) * static_cast<int>(options_.vertical_align) / 2;
    for (TextLayout::Line& line : layout_.lines) {
      line.area.x = (options_.box.x - line.area.width) * static_cast<int>(options_.align) / 2;
      line.area.y -= drop;
      line.baseline -= drop;
    }
    for (TextLayout::Character& character : characters_) {
      const TextLayout::Line& line = layout_.lines[character.line];
      character.pen = {character.pen.x + line.area.x, line.baseline};
    }
    if (!options_.direction.right_to_left) return;
    for (const TextLayout::Line& line : layout_.lines) Reverse(line);
  }

  // Mirrors the line about its centre, run by run, while the order inside a run stays. ASCII
  // blanks and punctuation read neither way: between two Latin words they move with them,
  // elsewhere alone.
  void Reverse(const TextLayout::Line& line) {
    const auto reads_rightwards = [](const TextLayout::Character& character) {
      const char32_t code = character.code;
      const bool is_semitic = (code >= 0x590 && code <= 0x8FF) || (code >= 0xFB1D && code <= 0xFEFF);
      return code < 0x80 ? std::isalnum(static_cast<int>(code)) != 0 : !is_semitic;
    };
    const auto reads_leftwards = [&](const auto& character) {
      return character.code >= 0x80 && !reads_rightwards(character);
    };
    auto rest = std::span(characters_).subspan(line.first_character, line.character_count);
    while (!rest.empty()) {
      // A run reaches to its last letter before the other direction begins.
      auto last = reads_rightwards(rest.front()) ? std::ranges::find_if(rest, reads_leftwards) - 1 : rest.begin();
      while (last != rest.begin() && !reads_rightwards(*last)) --last;
      // Puts the run's right end where the mirror image of its left end falls: in a line from 0 to
      // 100, a run from 10 to 40 moves by 50, to 60 to 90.
      const float shift = 2 * line.area.Center().x - rest.front().pen.x - last->pen.x - last->advance;
      for (auto character = rest.begin(); character <= last; ++character) character->pen.x += shift;
      rest = {last + 1, rest.end()};
    }
  }

  std::span<const TextRun> runs_;
  const TextOptions& options_;
  TextLayout layout_;
  // Refers into this object's own `layout_`, so it must be declared after it, and a copied
  // typesetter would still refer to the first one's characters.
  std::vector<TextLayout::Character>& characters_ = layout_.characters;
};

}  // namespace

// An index below 0 counts as 0, and one past the end as the place after the last character.
Rect TextLayout::CaretAt(int index) const {
  const auto on = [](const Line& line, float x) { return Rect{x, line.area.y, 0, line.area.height}; };
  index = std::max(index, 0);
  if (index < std::ssize(characters)) return on(lines[characters[index].line], characters[index].pen.x);
  if (lines.empty()) return {};
  const Line& last = lines.back();
  return on(last, last.character_count == 0 ? last.area.x : characters.back().pen.x + characters.back().advance);
}

int TextLayout::IndexAt(Vector2 point) const {
  if (lines.empty()) return 0;
  // The search leaves out the last line, which is therefore the answer for points below the text;
  // points above it get the first.
  const auto line =
      std::find_if(lines.begin(), lines.end() - 1, [&](const Line& each) { return point.y >= each.area.y; });
  // The place after the last character of any other line is the start of the next.
  const int end = line->first_character + line->character_count - (line == lines.end() - 1 ? 0 : 1);
  // A character's middle decides: with its pen at 20 and an advance of 10, x 24 gives the place
  // before it and 26 the place after.
  int index = line->first_character;
  while (index < end && point.x > characters[index].pen.x + characters[index].advance / 2) ++index;
  return index;
}

TextLayout LayOutText(std::span<const TextRun> runs, const TextOptions& options) {
  return Typesetter(runs, options).Run();
}

TextLayout LayOutText(std::string_view text, const TextStyle& style, const TextOptions& options) {
  return LayOutText(std::array{TextRun{std::string(text), style}}, options);
}

}  // namespace dusk
