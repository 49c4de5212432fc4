/*
 * Packs small drawn pictures together with atlas descriptions, and checks either the booted game
 * or the packer's problem text. The first test goes the whole way: sources are written, packed
 * into "shipped" and booted, and the page is read pixel by pixel from Lua. The other two stop at
 * packing, compare the file, line, column and field of the problems, and then drain the logged
 * errors, which the fixture would otherwise report when the test ends.
 */
#include "pack/game_fixture.h"

namespace dusk::pack {
namespace {

using testing::HasSubstr;
using AtlasTest = GameTest;

/// A picture of one colour above another, so that a rectangle taken upside down or from the wrong place shows.
std::string TwoColours(int width, int height, const char* top, const char* bottom) {
  // Both bands are height / 2 high in whole numbers, so the height must be even for them to fill
  // the picture: 8 gives two bands of 4 rows, 12 two of 6.
  return Format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
      R"(<rect width="{0}" height="{2}" fill="{3}"/><rect y="{2}" width="{0}" height="{2}" fill="{4}"/></svg>)",
      width, height, height / 2, top, bottom);
}

TEST_F(AtlasTest, PicturesBecomeRectanglesOfOnePageRingedByTheirOwnEdges) {
  Write("Art/Gem.svg", TwoColours(16, 8, "red", "lime"));
  Write("Art/Tall.svg", TwoColours(5, 12, "blue", "white"));
  Write("Art/Loose.svg", TwoColours(2, 2, "black", "black"));
  // The second entry is in lower case while its file is Art/Tall.svg, and the script below still
  // expects it on the page: entries match whatever their case.
  Write("Board.atlas.json", R"({"pictures": ["Art/Gem", "art/tall"]})");
  ASSERT_EQ(PackInto("shipped"), "");

  Boot();
  // Rows count upwards, so a picture's top row is r.y + height - 1. In the ring, row height + k
  // shows row height - 1 - k. Gem is 8 high: row 15 is k = 7 and shows row 0, the lime bottom, and
  // row -8 shows row 7, the red top. Tall is 12 high, and its ring of 8 ends at 20, but the mirror
  // goes on to 24, the next multiple of 8: row 23 is k = 11 and shows row 0, white.
  Lua(R"(
    local function load(...) return Native.Assets.LoadAssetSync(...).AssetObject end
    local gem, tall = load("Art/Gem", Native.Sprite), load("Art/Tall", Native.Sprite)
    local page = gem.Texture
    assert(page == tall.Texture and package:HasLocation("Board"))
    assert(load("Art/Loose", Native.Sprite).Texture ~= page, "a picture that no atlas names keeps its texture")
    assert(not package:HasLocation("Board.atlas"))

    local function colour(x, y)
      local c = page:GetPixel(x, y)
      return ("%.0f %.0f %.0f %.0f"):format(c.r, c.g, c.b, c.a)
    end
    -- Each side of a rectangle, inside and in the ring around it, which mirrors it: beside the edge the edge, eight
    -- pixels out what lies eight pixels in.
    local function sides(name, width, height, top, bottom)
      local sprite = load("Art/" .. name, Native.Sprite)
      local r = sprite.Rect
      assert(r.width == width and r.height == height, ("%s is %d x %d"):format(name, r.width, r.height))
      assert(r.x % 8 == 0 and r.y % 8 == 0 and r.x >= 8 and r.y >= 8, ("%s starts at %d, %d"):format(name, r.x, r.y))
      for _, x in ipairs({r.x - 8, r.x, r.x + width - 1, r.x + width + 7}) do
        assert(colour(x, r.y + height - 1) == top and colour(x, r.y + height) == top, name .. " top at " .. x)
        assert(colour(x, r.y) == bottom and colour(x, r.y - 1) == bottom, name .. " bottom at " .. x)
        assert(colour(x, r.y + height + 7) == colour(x, r.y + height - 8), name .. " above at " .. x)
        assert(colour(x, r.y - 8) == colour(x, r.y + 7), name .. " below at " .. x)
      end
      return r
    end
    local a = sides("Gem", 16, 8, "1 0 0 1", "0 1 0 1")
    assert(colour(a.x, a.y + 15) == "0 1 0 1" and colour(a.x, a.y - 8) == "1 0 0 1", "the ring is no mirror")
    local b = sides("Tall", 5, 12, "0 0 1 1", "1 1 1 1")
    assert(colour(b.x, b.y + 23) == "1 1 1 1", "a side between steps leaves the rest of its last step empty")
    local apart = a.x + a.width + 8 <= b.x - 8 or b.x + b.width + 8 <= a.x - 8 or
                  a.y + a.height + 8 <= b.y - 8 or b.y + b.height + 8 <= a.y - 8
    assert(apart, "the rings of the two overlap")
    assert(gem.Pivot.x == 0.5 and gem.Pivot.y == 0.5 and gem.PixelsPerUnit == 100)
  )");
}

// The faulty atlases are packed in one go, and the exact list shows that one refusal does not hide
// another and that each of them gives a single problem.
TEST_F(AtlasTest, AnAtlasOfNothingOrOfAPictureTakenAlreadyIsRefusedAtItsLineAndField) {
  Write("Art/Gem.svg", TwoColours(8, 4, "red", "lime"));
  Write("Art/Gem.json", R"({"type": "Sprite"})");
  Write("Art/Leaf.svg", TwoColours(4, 4, "red", "lime"));
  Write("Art/Solo/Leaf.svg", TwoColours(4, 4, "red", "lime"));
  // This atlas gives no problem itself. It takes Art/Solo/Leaf through its folder, so in
  // Twice.atlas.json the first entry is free and the second is refused.
  Write("Solo.atlas.json", R"({"pictures": ["Art/Solo"]})");
  Write("Twice.atlas.json", "{\n  \"pictures\": [\n    \"Art/Leaf\",\n    \"Art/Solo/Leaf\"\n  ]\n}");
  Write("Gone.atlas.json", "{\"pictures\": [\n  \"Art/Gone\"]}");
  Write("Flat.atlas.json", R"({"pictures": "Art"})");
  Write("Bare.atlas.json", "\n {}");
  // Art/Gem has the same clash here as in Clash.atlas.json, yet the stray field is the one problem
  // expected of this atlas.
  Write("Dense.atlas.json", R"({"pictures": ["Art/Gem"], "padding": 2})");
  Write("Number.atlas.json", R"({"pictures": [3]})");
  Write("Clash.atlas.json", R"({"pictures": ["Art/Gem"]})");
  // With a ring of 8 on each side the strip is 8180 + 16 = 8196 pixels wide, 4 more than a page
  // can be, though the picture alone would fit.
  Write("Wide/Strip.svg", TwoColours(8180, 2, "red", "lime"));
  Write("Wide.atlas.json", R"({"pictures": ["Wide"]})");
  const std::vector<std::string> problems = Split(PackInto("shipped"), '\n');
  const std::string form = R"(an atlas is {"pictures": [LOCATION, ...]}, each the location of a picture or a folder)";
  EXPECT_THAT(problems,
              testing::UnorderedElementsAre(
                  "Twice.atlas.json:4:5: pictures[1]: Art/Solo/Leaf.png is in an atlas already",
                  "Gone.atlas.json:2:3: pictures[0]: \"Art/Gone\" is no PNG or SVG picture nor a folder of them",
                  "Flat.atlas.json:1:2: pictures: " + form, "Bare.atlas.json:2:2: " + form,
                  "Dense.atlas.json:1:27: padding: an atlas holds its pictures and nothing else",
                  "Number.atlas.json:1:15: pictures[0]: each is a location, a text",
                  "Clash.atlas.json:1:15: pictures[0]: Art/Gem.png would replace Art/Gem.json",
                  "Wide.atlas.json:1:15: pictures[0]: Wide/Strip.png is 8180 by 2 pixels, and with its ring it is "
                  "wider than a page can be, 8192"))
      << Join(problems, "\n");
  TakeErrors();
}

// The atlas takes the whole folder Art, so both pictures lie on its page. A texture inside a
// sprite, one directly in a material and one in a list must each be refused, while the renderer's
// own Sprite may name the same picture.
TEST_F(AtlasTest, APictureOnAPageTakenAsAWholeTextureIsRefusedAtItsField) {
  Write("Art/Gem.svg", TwoColours(8, 4, "red", "lime"));
  Write("Art/Bricks.svg", TwoColours(8, 8, "red", "lime"));
  Write("Board.atlas.json", R"({"pictures": ["Art"]})");
  // The line breaks and indentation inside this raw string count: the places 4:38 and 5:6 expected
  // below are measured in it.
  Write("Wall.json", R"({"name": "Wall", "components": [
  {"type": "SpriteRenderer", "Sprite": {"$asset": "Art/Gem"},
   "SharedMaterial": {"$type": "Material", "Textures": {
     "_MainTex": {"$type": "Sprite", "Texture": {"$asset": "Art/Bricks"}, "Wrap": "Repeat"},
     "_Mask": {"$asset": "art/gem"}}}}]})");
  Write("Fog.json",
        R"({"name": "Fog", "components": [{"type": "CityFogManager", "FogTextures": [{"$asset": "Art/Gem"}]}]})");
  const std::string problems = PackInto("shipped");
  const std::string cause =
      "is a rectangle of the page of Board.atlas.json, and here its texture would be the whole page";
  // A message repeats the location as the field spells it, hence art/gem in the second.
  for (const std::string& expected : {
           "Wall.json:4:38: components[0].SharedMaterial.Textures._MainTex.Texture: Art/Bricks " + cause,
           "Wall.json:5:6: components[0].SharedMaterial.Textures._Mask: art/gem " + cause,
           "Fog.json:1:75: components[0].FogTextures[0]: Art/Gem " + cause,
       }) {
    EXPECT_THAT(problems, HasSubstr(expected));
  }
  EXPECT_THAT(problems, testing::Not(HasSubstr("components[0].Sprite:"))) << "a sprite may be a rectangle of a page";
  TakeErrors();
}

}  // namespace
}  // namespace dusk::pack
