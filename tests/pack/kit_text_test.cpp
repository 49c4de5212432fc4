#include <filesystem>

#include "kit/base/text/entry.h"
#include "pack/game_fixture.h"

namespace dusk::pack {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::StartsWith;

constexpr const char* kLevel = "Puzzle/Levels/FirstLight.level";
constexpr const char* kCatalogue = "Match3/LevelContent.qs";
constexpr const char* kPages = "Match3/Pages.qs";
constexpr const char* kMaps = "Match3/LevelMaps.qs";

/// A mistake made in a copy of the sample's kit texts: `wrong` takes the place of `right` in `file`.
struct Mistake {
  const char* file;
  const char* right;
  const char* wrong;
  /// Each problem that it must give: where it is, as the text that the fault begins with, and what is said. A "*"
  /// in what is said stands for any text.
  std::vector<std::pair<const char*, const char*>> problems;
};

/// The sample's catalogues and one of its levels, which is what a level needs.
class KitTextTest : public GameTest {
 protected:
  KitTextTest() {
    for (const char* file : {kLevel, kCatalogue, kPages, kMaps}) Write(file, Sample(file));
    Write("Match3/Sounds.qs", "{items: {{type: Quenor.Sounds.Music, ID: Theme, path: Audio/Theme}}}");
  }

  static std::string Sample(const std::string& file) {
    return ReadFile(std::string(DUSK_SAMPLE_CONTENT) + "/" + file).value_or("");
  }

  /// "file:line:column: text", with the place of `at` in `text`.
  static testing::Matcher<std::string> ProblemAt(const std::string& file, std::string_view text, const char* at,
                                                 std::string_view said) {
    const auto [line, column] = kit::LineAndColumn(text, text.find(at));
    const std::vector<std::string> parts = Split(said, '*');
    return AllOf(StartsWith(Format("{0}:{1}:{2}: {3}", file, line, column, parts.front())), EndsWith(parts.back()));
  }
};

TEST_F(KitTextTest, TheSamplesKitTextsReadStrictlyWithoutAFault) { EXPECT_EQ(PackInto("shipped"), ""); }

/// A piece that slows down as it falls, but reaches the next cell and more, lands; and one of no top speed as well.
TEST_F(KitTextTest, PiecesThatSlowDownOrHaveNoTopSpeedPack) {
  const std::string sample = Sample(kCatalogue);
  for (const char* physics : {"acceleration: -1, speedInitial: 6, speedMax: 6",
                              "acceleration: inf, speedInitial: 1, "
                              "speedMax: inf"}) {
    SCOPED_TRACE(physics);
    Write(kCatalogue, Replace(sample, "acceleration: 9, speedInitial: 1, speedMax: 6", physics));
    EXPECT_EQ(PackInto("shipped"), "");
    std::filesystem::remove_all(folder_ / "shipped");
  }
}

/// A piece that slows down stops wherever its speed runs out: physics whose pieces stop short of the bottom of a board
/// are refused at each level that plays them on a board that tall, and taken on a board they cross.
TEST_F(KitTextTest, PhysicsThatStopShortOfALevelsTallestFallAreRefusedAtTheLevel) {
  const std::string sample = Sample(kCatalogue);
  const std::string falling = "ID: Falling, acceleration: 9, speedInitial: 1, speedMax: 6";
  ASSERT_TRUE(Contains(sample, falling));
  const std::string level = Sample(kLevel);
  const struct {
    const char* physics;
    const char* said;
  } cases[] = {
      // 0.9 units: past the next cell, short of the seven cells below the level's top row.
      {"acceleration: -20, speedInitial: 6, speedMax: 6",
       "nodes[1]: the board of node 1 cannot be played: its tallest fall is 7 cells, 4.9 units, and the pieces of the "
       "physics \"Falling\" stop after 0.9"},
      // 5.6 units: the whole way.
      {"acceleration: -20, speedInitial: 15, speedMax: 15", nullptr},
  };
  for (const auto& [physics, said] : cases) {
    SCOPED_TRACE(physics);
    Write(kCatalogue, Replace(sample, falling, std::string("ID: Falling, ") + physics));
    const std::string problems = PackInto("shipped");
    if (said) {
      EXPECT_THAT(Split(problems, '\n'),
                  testing::ElementsAre(ProblemAt(kLevel, level, "{type: QMatchThree.Core.BuildLevelNode", said)));
    } else {
      EXPECT_EQ(problems, "");
    }
    std::filesystem::remove_all(folder_ / "shipped");
    TakeErrors();
  }
}

TEST_F(KitTextTest, EachMistakeIsRefusedAtItsFileLineColumnAndFieldAndNothingIsWritten) {
  const Mistake mistakes[] = {
      // The three that the game took without a word.
      {kLevel,
       "legend: {o: Gem,",
       "legend: {o: Gemm,",
       {{"o: Gemm", "nodes[1].level.legend.o: \"Gemm\" is not in the catalogue"}}},
      {kLevel,
       "ID: CollectColor, colcount: 30, info: {type: ItemColorInfo, t: 1, ID: 3}",
       "ID: CollectColour, colcount: 30, info: {type: ItemColorInfo, t: 1, ID: 3}",
       {{"ID: CollectColour", "nodes[1].level.extensions[1].ID: \"CollectColour\" is not in the catalogue"}}},
      {kLevel,
       "ID: Moves, count: 14}},",
       "ID: Moves, count: 14},",
       {{"{type: QMatchThree.Core.LevelScriptOrdered", "this group is never closed"},
        {"nodes: {", "extensions.nodes: 'type' parameter is empty or doesn't exist"},
        {"connections: {", "extensions.connections: 'type' parameter is empty or doesn't exist"}}},
      {kLevel,
       "(2, 0)\"}}",
       "(2, 0)\"}",
       {{"{type: QMatchThree.Core.LevelScriptOrdered", "this group is never closed"}}},
      // A name that each kind of kit text gives, misspelt.
      {kCatalogue,
       "bomb: Prism, count: 5, ctype: 9",
       "bomb: Prsim, count: 5, ctype: 9",
       {{"bomb: Prsim", "items[*].combinations[0].bomb: \"Prsim\" is not in the catalogue"}}},
      {kCatalogue,
       "first: Moth, second: Moth, mix: Swarm",
       "first: Moth, second: Moth, mix: Moves",
       {{"mix: Moves", "items[*].mix: \"Moves\" in the catalogue is a LevelMovements, not a ChipMix"}}},
      {kPages,
       "{type: Page, ID: Field}",
       "{type: Page, ID: Field, extensions: {{type: MusicPageExtension, clip: Tehme}}}",
       {{"clip: Tehme", "items[0].extensions[0].clip: \"Tehme\" is not in the catalogue Sounds"}}},
      // What a goal collects and a limiter holds back; the level could not be won, or nothing be held back.
      {kLevel,
       "ID: Moves, count: 14}},",
       "ID: Moves, count: 14}, {type: ContentInfo, ID: Limiter, id: Acron, count: 3},\n"
       " {type: ContentInfo, ID: CollectPiece, id: Moves, count: 3}, {type: ContentInfo, ID: CollectPiece, id: "
       "Acorn}},",
       {{"id: Acron", "extensions[1].id: \"Acron\" is not in the catalogue"},
        {"id: Moves", "extensions[2].id: \"Moves\" in the catalogue is a LevelMovements, not a SlotContent"}}},
      {kLevel,
       "physic: Falling",
       "physic: Fallen",
       {{"physic: Fallen", "nodes[1].level.physic: \"Fallen\" is not in the catalogue"}}},
      {kLevel,
       "\"ov o  o  o  o  o  ov\"",
       "\"ov o  q  o  o  o  ov\"",
       {{"\"ov o  q", "nodes[1].level.rows[1]: the legend does not explain \"q\" in the cell 2x6"}}},
      // What the game's reading passes over.
      {kLevel,
       "seed: 7,",
       "seed: 7, colour: 3,",
       {{"colour: 3", "nodes[1].level.colour: QMatchThree.Core.Level does not store \"colour\""}}},
      {kLevel, "seed: 7,", "seed: 7x,", {{"seed: 7x", "nodes[1].level.seed: The text \"7x\" is not an integer"}}},
      {kLevel,
       "Core.OnLaunchNode",
       "Core.OnLaunchNod",
       {{"{type: QMatchThree.Core.OnLaunchNod", "nodes[0]: Uknown type for deserialization: *OnLaunchNod"}}},
      {kLevel,
       "QMatchThree.Core.OnLaunchNode",
       "Quenor.ContentManager.LiveContext",
       {{"{type: Quenor.ContentManager.LiveContext",
         "nodes[0]: Quenor.ContentManager.LiveContext is not described as an ISerializable"}}},
      {kLevel,
       "\"(1, 1)-(2, 0)\"}}",
       "\"(1, 1)-(2, 0)}}",
       {{"\"(1, 1)", "this quote is never closed"}, {"{\"(0, 0)", "this group is never closed"}}},
      // Levels that read, and then cannot be played.
      {kLevel,
       "FixedSizeColorSettings, count: 4",
       "FixedSizeColorSettings, count: 0",
       {{"colorSettings:", "colorSettings: a board needs at least 2 colours to settle, and this one has 0"}}},
      {kLevel,
       "FixedSizeColorSettings, count: 4",
       "FixedSizeColorSettings, count: 1",
       {{"colorSettings:", "colorSettings: a board needs at least 2 colours to settle, and this one has 1"}}},
      {kLevel,
       "FixedSizeColorSettings, count: 4",
       "FixedSizeColorSettings, count: 7",
       {{"colorSettings:", "colorSettings: it asks for 7 colours, and the palette Palette has 6"}}},
      {kCatalogue,
       "color: {255.92.150.255, 255.216.77.255, 69.232.159.255, 92.196.255.255, 196.125.255.255, 255.148.66.255}",
       "color: {}",
       {{"color: {}", "items[0].color: a palette needs at least 2 colours, and this one has 0"}}},
      {kLevel,
       "\"o  o  o  o  o  o  o \",\n       \".  o",
       "\"o  o  o  o  o  o  o \",\n       \".  o9",
       {{"\".  o9", "nodes[1].level.rows[7]: the colour 9 is not in play: the level plays with 0, 1, 2, 3"}}},
      {kLevel,
       "t: 1, ID: 3}",
       "t: 1, ID: 4}",
       {{"ID: 4}",
         "nodes[1].level.extensions[1].info.ID: the colour 4 is not in play: the level plays with 0, 1, 2, 3"}}},
      {kLevel,
       "\"(1, 1)-(2, 0)\"",
       "\"(1, 1)-(5, 0)\"",
       {{"\"(1, 1)-(5, 0)\"", "connections[1]: the connection \"(1, 1)-(5, 0)\" is dropped: there is no node 5"}}},
      {kLevel,
       "\"(1, 1)-(2, 0)\"",
       "\"(1, 1)\"",
       {{"\"(1, 1)\"", "connections[1]: the connection \"(1, 1)\" has only one end"}}},
      {kLevel,
       "\"(0, 0)-(1, 0)\"",
       "\"(0, 0)-(1, 5)\"",
       {{"{type: QMatchThree.Core.BuildLevelNode",
         "nodes[1]: no connection leads from the launch of the level to the board of node 1"},
        {"\"(0, 0)-(1, 5)\"",
         "connections[0]: the connection \"(0, 0)-(1, 5)\" is dropped: the node 1, a BuildLevelNode, has no port 5"}}},
      {kLevel,
       "connections: {\"(0, 0)-(1, 0)\", \"(1, 1)-(2, 0)\"}",
       "connections: {}",
       {{"{type: QMatchThree.Core.BuildLevelNode",
         "nodes[1]: no connection leads from the launch of the level to the board of node 1"}}},
      {kLevel,
       "LevelCompleteNode, ID: 2",
       "LevelCompleteNode, ID: 1",
       {{"{type: QMatchThree.Core.LevelCompleteNode", "nodes[2]: another node also has the ID 1"},
        {"\"(1, 1)-(2, 0)\"", "connections[1]: the connection \"(1, 1)-(2, 0)\" is dropped: there is no node 2"}}},
      // A board's output joined to the launch's: nothing would ever complete the level.
      {kLevel,
       "\"(1, 1)-(2, 0)\"",
       "\"(1, 1)-(0, 0)\"",
       {{"\"(1, 1)-(0, 0)\"",
         "connections[1]: the connection \"(1, 1)-(0, 0)\" joins two outputs, and nothing passes "
         "along it"}}},
      {kLevel,
       "\"(1, 1)-(2, 0)\"",
       "\"(1, 0)-(2, 0)\"",
       {{"\"(1, 0)-(2, 0)\"",
         "connections[1]: the connection \"(1, 0)-(2, 0)\" joins two inputs, and nothing passes "
         "along it"}}},
      // The limit of moves takes a count of 1 or less for none, and gives its own.
      {kLevel,
       "ID: Moves, count: 14}",
       "ID: Moves, count: 1}",
       {{"count: 1}", "extensions[0].count: a limit of moves passes over a count of 1 or less, and gives 15 moves"}}},
      {kLevel,
       "ID: Moves, count: 14}",
       "ID: Moves, count: 14}, {type: ContentInfo, ID: Moves,  count: 3}",
       {{"{type: ContentInfo, ID: Moves,  count: 3}",
         "extensions[1]: a level has one limit of moves: with another, it is lost when either runs out, and its "
         "counter shows one of them"}}},
      // Nothing would ever complete the level.
      {kLevel,
       ",\n   {type: QMatchThree.Core.LevelCompleteNode, ID: 2, bonus: Fireworks}},\n connections: {\"(0, 0)-(1, 0)\", "
       "\"(1, 1)-(2, 0)\"}}",
       "},\n connections: {\"(0, 0)-(1, 0)\"}}",
       {{"nodes: {",
         "nodes: no connection leads from the launch of the level to a LevelCompleteNode: it can never be won"}}},
      // Pieces that never land: the board never rests.
      {kCatalogue,
       "acceleration: 9, speedInitial: 1, speedMax: 6,\n   bouncing: 1, impulsMin: 0.05, impulsMax: 4, landBouncing: "
       "{type: QMatchThree.Core.ExplosionParameters, radius: 0, force: 0}},\n  {type: QMatchThree.Core.Straight",
       "acceleration: -9, speedInitial: 1, speedMax: 6,\n   bouncing: 1, impulsMin: 0.05, impulsMax: 4, landBouncing: "
       "{type: QMatchThree.Core.ExplosionParameters, radius: 0, force: 0}},\n  {type: QMatchThree.Core.Straight",
       {{"acceleration: -9",
         "items[*].acceleration: -9: a piece that starts at 1 units a second and slows down at this rate stops before "
         "the next cell, 0.7 units on, and never lands"}}},
      {kCatalogue,
       "ID: Falling, acceleration: 9,",
       "ID: Falling, acceleration: nan,",
       {{"acceleration: nan",
         "items[*].acceleration: NaN: a piece that moves at no number of units a second never lands"}}},
      {kCatalogue,
       "speedMax: 6,\n   bouncing: 1, impulsMin: 0.05, impulsMax: 4, landBouncing: {type: "
       "QMatchThree.Core.ExplosionParameters, radius: 0, force: 0}},\n  {type: QMatchThree.Core.Gravitation",
       "speedMax: 0,\n   bouncing: 1, impulsMin: 0.05, impulsMax: 4, landBouncing: {type: "
       "QMatchThree.Core.ExplosionParameters, radius: 0, force: 0}},\n  {type: QMatchThree.Core.Gravitation",
       {{"speedMax: 0", "items[*].speedMax: 0: a piece that may go no faster than this never lands"}}},
      // An ID that comes twice: the game only ever finds the first.
      {kCatalogue,
       "{type: QMatchThree.Core.Gravitation, ID: Gravitation},",
       "{type: QMatchThree.Core.Gravitation, ID: Gravitation}, {type: QMatchThree.Core.Gravitation,  ID: Gravitation},",
       {{"{type: QMatchThree.Core.Gravitation,  ID",
         "items[*]: another item also has the ID \"Gravitation\", and only the first is found"}}},
      {kMaps,
       "fieldColor: 255.255.255.255}}}",
       "fieldColor: 255.255.255.255}}}\nNo more.",
       {{"No more.", "there is text after the last group"}}},
  };
  for (const Mistake& mistake : mistakes) {
    SCOPED_TRACE(mistake.wrong);
    const std::string right = Sample(mistake.file);
    ASSERT_TRUE(Contains(right, mistake.right)) << mistake.file << " has changed";
    const std::string wrong = Replace(right, mistake.right, mistake.wrong);
    Write(mistake.file, wrong);
    const std::vector<std::string> problems = Split(PackInto("shipped"), '\n');
    for (const auto& [at, said] : mistake.problems) {
      ASSERT_TRUE(Contains(wrong, at));
      EXPECT_THAT(problems, testing::Contains(ProblemAt(mistake.file, wrong, at, said)));
    }
    EXPECT_EQ(problems.size(), mistake.problems.size()) << Join(problems, "\n");
    // Gone again, so that a mistake that packs is blamed alone.
    EXPECT_FALSE(std::filesystem::remove_all(folder_ / "shipped"));
    Write(mistake.file, right);
    TakeErrors();
  }
}

}  // namespace
}  // namespace dusk::pack
