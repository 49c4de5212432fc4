#pragma once
// Breaking text into lines and placing its characters. It only measures; `TextGeometry` draws the result.

#include <span>

#include "engine/render/text/font.h"

namespace dusk {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// The base direction of the interface's texts. From right to left, runs of letters and digits of other scripts keep
/// their own order.
struct TextDirection {
  bool right_to_left = false;
};

struct TextStyle {
  Color color = Color::White();
  /// The height of an em, in the layout's units.
  float size = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  /// When not zero the run has no text: it is one blank character of this size, room for a picture.
  Vector2 gap;
};

struct TextOptions {
  /// Empty for the default font.
  Ref<Font> font;
  /// What the text is aligned in. Along a side of 0 it is aligned on the origin.
  Vector2 box;
  /// At the box's width, if it has one: after blanks and hyphens, between Chinese characters, or else anywhere.
  bool wrap = true;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign vertical_align = TextVerticalAlign::Top;
  /// Added between lines, and between characters.
  float line_spacing = 0;
  float letter_spacing = 0;
  TextDirection direction;
};

/// The origin is the top left of the box and y points up, so the text lies at negative y.
struct TextLayout {
  struct Character {
    char32_t code = 0;
    /// On the baseline, at the character's left.
    Vector2 pen;
    float advance = 0;
    /// Indexes of `styles` (and of the runs), and of `lines`.
    int run = 0;
    int line = 0;
  };
  struct Line {
    /// Without the blanks at its end.
    Rect area;
    float baseline = 0;
    int first_character = 0;
    int character_count = 0;
  };

  /// The code of the character that stands for a gap.
  static constexpr char32_t kGap = 0xFFFC;

  /// Where the caret stands before a character, or after the last: no width, and the height of the line.
  Rect CaretAt(int index) const;
  /// The caret index nearest to a point.
  int IndexAt(Vector2 point) const;

  Ref<Font> font;
  std::vector<TextStyle> styles;
  /// One for each code point, blanks and line feeds too.
  std::vector<Character> characters;
  /// At least one.
  std::vector<Line> lines;
  /// The widest line, and the height of all.
  Vector2 size;
};

TextLayout LayOutText(std::span<const TextRun> runs, const TextOptions& options = {});
TextLayout LayOutText(std::string_view text, const TextStyle& style, const TextOptions& options = {});

}  // namespace dusk
