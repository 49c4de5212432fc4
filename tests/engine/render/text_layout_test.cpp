/*
 * Checks how text is broken into lines, aligned and hit by a caret, and how glyphs are placed on
 * texture pages. The wrapping cases measure their box with the same layout call they test, so they
 * hold no pixel widths.
 */
#include "engine/render/text/text_layout.h"

#include "engine/core/text.h"
#include "support/world_test.h"

namespace dusk {
namespace {

class TextLayoutTest : public WorldTest {};

// Sized by the number of lines, so a line without characters still shows: "b\n" gives "b\n|", the
// newline staying on the line it ends.
std::string LinesOf(const TextLayout& layout) {
  std::vector<std::string> lines(layout.lines.size());
  for (const auto& character : layout.characters) lines[character.line] += FromCodePoints({&character.code, 1});
  return Join(lines, "|");
}

TEST_F(TextLayoutTest, WrapsWhereReadersExpect) {
  const struct {
    const char *text, *widest, *lines;
  } cases[] = {
      {"one two three", "one two", "one two |three"},
      {"well-known", "known.", "well-|known"},
      {"mmmmm", "mm", "mm|mm|m"},
      {"黄昏之地。好", "黄昏之地", "黄昏之|地。好"},
      {"黄昏abc", "黄昏a", "黄昏|abc"},
      {"a\n\nb\n", "aaa", "a\n|\n|b\n|"},
      {"WW", "i", "W|W"},
      {"", "a", ""},
  };
  for (const auto& [text, widest, lines] : cases) {
    // One unit of slack keeps rounding from pushing out the last character that should fit. With
    // room for 黄昏之地, the 。 may not begin a line, so 地 moves down with it.
    EXPECT_EQ(LinesOf(LayOutText(text, {}, {.box = {LayOutText(widest, {}).size.x + 1, 0}})), lines);
  }
}

TEST_F(TextLayoutTest, AlignsLinesOfMixedSizesInTheBox) {
  const TextRun runs[] = {{"中 ", {.size = 20}}, {"\n文", {.size = 40}}, {.gap = {10, 100}}};
  const TextLayout layout =
      LayOutText(runs, {.box = {200, 300}, .align = TextAlign::Right, .vertical_align = TextVerticalAlign::Bottom});
  ASSERT_EQ(layout.lines.size(), 2);
  // The space before the line end takes no room: 200 - 20 = 180. Below, 文 and the gap take 40 +
  // 10, which leaves 150.
  EXPECT_FLOAT_EQ(layout.characters[0].pen.x, 180);
  EXPECT_FLOAT_EQ(layout.characters[3].pen.x, 150);
  EXPECT_FLOAT_EQ(layout.lines[1].area.y, -300);
  EXPECT_FLOAT_EQ(layout.lines[1].area.Max().y - layout.lines[1].baseline, 100);
}

TEST_F(TextLayoutTest, EveryCaretPlaceIsFoundAgain) {
  const TextLayout layout = LayOutText("ab\n\n中文\n", {});
  // Runs one past the last character, since a caret can also stand on the empty line after the
  // final newline.
  for (int index = 0; index <= std::ssize(layout.characters); ++index) {
    EXPECT_EQ(layout.IndexAt(layout.CaretAt(index).Center()), index);
  }
}

TEST_F(TextLayoutTest, GlyphsOutlastTheirAtlasPage) {
  const Font::Glyph first = Font::Default().GetGlyph({U'中', 250});
  const std::vector<Pixel> page = first.texture->GetImage().Pixels();
  // A hundred glyphs of this size need more than one page. The pixels were copied beforehand, to
  // show that the page held by the first glyph keeps its content.
  for (char32_t code = U'一'; code < U'一' + 100; ++code) Font::Default().GetGlyph({code, 250});
  const Vector2Int middle(first.uv.Center() * first.texture->Size());
  EXPECT_NE(Font::Default().GetGlyph({U'中', 250}).texture, first.texture);
  EXPECT_EQ(first.texture->GetImage().At(middle.x, middle.y), page[middle.y * first.texture->Width() + middle.x]);
  EXPECT_THROW(New<Font>("junk"), std::runtime_error);
}

TEST_F(TextLayoutTest, TheGlyphsABattleReadiesAndAWordItShowsLaterShareOnePage) {
  // The sizes and outlines at which a battle's texts are drawn, each readied with the characters of a number: glyphs
  // that sit on two pages split the texts that show them into more draws.
  const struct {
    int size, outline;
  } drawn[] = {{22, 3}, {24, 0}, {26, 0}, {30, 0}, {36, 3}, {38, 0}, {44, 6},  {48, 8},
               {52, 3}, {60, 6}, {72, 6}, {76, 6}, {80, 8}, {96, 6}, {116, 5}, {120, 8}};
  Font& font = Font::Default();
  const Ref<Texture> page = font.GetGlyph({U'0', 22}).texture;
  for (const auto& [size, outline] : drawn) {
    for (const char32_t code : std::u32string_view(U"0123456789+-.,%")) {
      // Four sizes have no outline and ask for the plain glyph twice, so this makes 420 different
      // glyphs.
      for (const int coat : {0, outline}) EXPECT_EQ(font.GetGlyph({code, size, coat}).texture, page) << size;
    }
  }
  for (const char32_t code : std::u32string_view(U"Burning")) EXPECT_EQ(font.GetGlyph({code, 44, 6}).texture, page);
}

}  // namespace
}  // namespace dusk
