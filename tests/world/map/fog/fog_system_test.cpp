/*
 * Follows the fog of the world map from cells to texels and to a tile mesh. A grid handed to
 * FogSystem is checked and stored, shaded cell by cell, written as blocks of texels on a worker
 * and shown by a later frame, so the tests call Frames between SetFogData and reading a colour.
 * FogManager keeps cells of its own, where 255 is fog, and fills the green channel of the drawn
 * texture; FogMesh builds its quads from the manager's cells. Cells are numbered row by row, so
 * (x, y) is y × width + x.
 */
#include "world/map/fog/fog_system.h"

#include <limits>
#include <random>

#include "engine/render/renderers.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk::world {
namespace {

class FogTest : public WorldTest {
 protected:
  FogTest() : WorldTest({RegisterWorldMapFogTypes}) {}

  /// A fog system with a renderer and its material, set up for a grid of `cells` to a side.
  Ref<FogSystem> MakeFog(int cells = 200, int texels = 1024) {
    // The object is active from the start, so the component is already enabled when InitFogSystem
    // gives it its sizes.
    const Ref<SceneObject> object = SceneObject::Create("Fog");
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(New<Material>());
    const Ref<FogSystem> fog = object->AddComponent<FogSystem>();
    fog->InitFogSystem(cells, texels);
    return fog;
  }

  /// Every cell fogged but those listed, as (column, row).
  static std::vector<bool> FogBut(int width, std::initializer_list<Vector2Int> clear) {
    // True means fogged. The product is taken in size_t, so it does not depend on the range of an
    // int.
    std::vector<bool> cells(static_cast<size_t>(width) * static_cast<size_t>(width), true);
    for (const Vector2Int& cell : clear) cells[GridIndex(cell.x, cell.y, width)] = false;
    return cells;
  }

  // Red holds the shade of the cell: 0 where it is clear, 255 deep in the fog.
  static int Red(const FogSystem& fog, int u, int v) { return fog.MainTexture()->GetImage().At(u, v)[0]; }
};

TEST_F(FogTest, ShadesLightenTowardClearNeighbours) {
  struct Case {
    const char* what;
    int width;
    std::vector<uint8_t> fog;
    int cell;
    int expected;
  };
  // Each clear side neighbour takes an eighth off the shade and each clear diagonal one a
  // sixteenth, both in whole numbers: 255 - 31 = 224 and 255 - 15 = 240. The cuts compound. With
  // all eight clear, the sides give 224, 196, 172, 151 and the diagonals 142, 134, 126, 119.
  // Neighbours beyond the grid count as fog, so the lone corner cell loses only two sides and a
  // diagonal.
  const std::vector<Case> cases = {
      {"a clear cell", 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}, 4, 0},
      {"deep in the fog", 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 4, 255},
      // Row 0 counts the missing row before it as fog.
      {"row 0, nothing clear", 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 255},
      {"all eight clear", 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 4, 119},
      {"clear only before it", 3, {1, 0, 1, 1, 1, 1, 1, 1, 1}, 4, 224},
      {"clear only after it", 3, {1, 1, 1, 1, 1, 1, 1, 0, 1}, 4, 224},
      {"clear only beside it", 3, {1, 1, 1, 0, 1, 1, 1, 1, 1}, 4, 224},
      {"clear only on a diagonal", 3, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 4, 240},
      {"a lone fogged corner cell", 2, {1, 0, 0, 0}, 0, 184},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(FogSystem::CellShades(each.fog, each.width)[static_cast<size_t>(each.cell)], each.expected) << each.what;
  }
}

TEST_F(FogTest, BlocksCoverTheirTexelsAndTheLaterWriteWinsWhereTheyMeet) {
  // Eight texels square, stored row by row, so texel (u, v) is v × 8 + u.
  std::vector<Pixel> buffer(64);
  // Two texels to a cell: cell 0 covers 0 to 2 and cell 1 covers 2 to 4.
  FogSystem::UpdateDetailBuffer(buffer, 0, 0, 2.0f, uint8_t{10}, 8, Channel::G);
  // Both ends of a block are included, so neighbouring cells share texel 2. It reads 20 because
  // cell 1 is written second; the order of the writes decides the result.
  FogSystem::UpdateDetailBuffer(buffer, 1, 0, 2.0f, uint8_t{20}, 8, Channel::G);
  std::vector<int> row;
  for (int u = 0; u < 8; ++u) row.push_back(buffer[static_cast<size_t>(u)][1]);
  EXPECT_THAT(row, testing::ElementsAre(10, 10, 20, 20, 20, 0, 0, 0));
  EXPECT_EQ(buffer[2 * 8][1], 10) << "row 2 is the last of cell row 0";
  EXPECT_EQ(buffer[3 * 8][1], 0);
  EXPECT_EQ(buffer[0][0], 0) << "only the channel asked for";
  // The last block stops at the texture's edge.
  FogSystem::UpdateDetailBuffer(buffer, 3, 3, 2.0f, true, 8, Channel::B);
  EXPECT_EQ(buffer[7 * 8 + 7][2], 255);
  // A cell past the texture writes nothing, the last one an int can name too.
  const std::vector<Pixel> before = buffer;
  // Cell 4 starts at texel 8, just past the edge. The largest int checks that finding the block's
  // end does not overflow into a texel that exists.
  for (const int far : {4, std::numeric_limits<int>::max()}) {
    FogSystem::UpdateDetailBuffer(buffer, far, 0, 2.0f, uint8_t{30}, 8, Channel::R);
    FogSystem::UpdateDetailBuffer(buffer, 0, far, 2.0f, uint8_t{30}, 8, Channel::R);
  }
  EXPECT_EQ(buffer, before);
}

TEST_F(FogTest, DrawsTheGridIntoTheTextureOnAWorker) {
  const Ref<FogSystem> fog = MakeFog();
  fog->SetFogData(FogBut(200, {{10, 20}}));
  // The drawing is only under way when SetFogData returns; the texture changes with the frame
  // below.
  EXPECT_TRUE(fog->IsDrawing());
  Frames();
  ASSERT_FALSE(fog->IsDrawing());
  EXPECT_FALSE(fog->is_dirty) << "the change went to the renderer before the frame was drawn";
  // At 5.12 texels to a cell, cell 10 covers texels 52 to 56 and cell 20 texels 103 to 107.
  EXPECT_EQ(Red(*fog, 54, 105), 0);
  EXPECT_EQ(Red(*fog, 52, 103), 0);
  EXPECT_EQ(Red(*fog, 56, 107), 0);
  EXPECT_EQ(Red(*fog, 51, 105), 224) << "cell (9, 20) has the clear cell beside it";
  EXPECT_EQ(Red(*fog, 54, 100), 224) << "cell (10, 19) has it after it";
  EXPECT_EQ(Red(*fog, 54, 110), 224) << "cell (10, 21) has it before it";
  // Texel 59 lies in column 11 (56.32 to 61.44) and texel 110 in row 21 (107.52 to 112.64).
  EXPECT_EQ(Red(*fog, 59, 110), 240) << "cell (11, 21) has it on a diagonal";
  EXPECT_EQ(Red(*fog, 600, 600), 255);
  EXPECT_EQ(fog->MainTexture()->GetImage().At(54, 105)[3], 255) << "the texture has no alpha";
}

TEST_F(FogTest, WordsCarrySixtyFourCellsEachLowestBitFirst) {
  const Ref<FogSystem> fog = MakeFog(200, 256);
  // 200 × 200 cells fill exactly 625 words. Cell n is bit n % 64 of word n / 64: 67 is bit 3 of
  // word 1, and 39999 is bit 63 of word 624.
  std::vector<uint64_t> words(625, 0);
  words[0] = 1;                    // cell 0
  words[1] = uint64_t{1} << 3;     // cell 67
  words[624] = uint64_t{1} << 63;  // cell 39999, the last
  fog->SetFogData(std::span<const uint64_t>(words));
  std::vector<int> fogged;
  for (int cell = 0; cell < 40000; ++cell) {
    if (fog->IsFogged(cell)) fogged.push_back(cell);
  }
  EXPECT_THAT(fogged, testing::ElementsAre(0, 67, 39999));

  // Fewer words leave the rest clear; more than the grid holds are refused.
  fog->SetFogData(std::span<const uint64_t>(std::vector<uint64_t>{~uint64_t{0}}));
  EXPECT_TRUE(fog->IsFogged(63));
  EXPECT_FALSE(fog->IsFogged(64));
  EXPECT_THROW(fog->SetFogData(std::span<const uint64_t>(std::vector<uint64_t>(626, 0))), BadValue);
  // A grid that is no multiple of 64 takes its last, partial word.
  const Ref<FogSystem> small = MakeFog(10, 20);
  // 100 cells need two words, and the second uses only 36 of its bits. Cell 99 is bit 35 there, as
  // 64 + 35 = 99; a third word is refused.
  small->SetFogData(std::span<const uint64_t>(std::vector<uint64_t>{0, uint64_t{1} << 35}));
  EXPECT_TRUE(small->IsFogged(99));
  EXPECT_THROW(small->SetFogData(std::span<const uint64_t>(std::vector<uint64_t>(3, 0))), BadValue);
  Frames();
}

TEST_F(FogTest, NothingIsDrawnBeforeTheSystemIsSetUp) {
  const Ref<FogSystem> fog = Spawn<FogSystem>();
  // Without sizes there is nothing to measure the data against, so it is stored and no drawing
  // starts.
  fog->SetFogData(std::vector<bool>(40000, true));
  EXPECT_FALSE(fog->IsDrawing());
  EXPECT_EQ(fog->FogData().size(), 40000u) << "kept for a later drawing";
  fog->InitFogSystem(200, 64);
  // Switching the object off and on runs the enabling step, which draws the data that was kept.
  fog->GetSceneObject().SetActive(false);
  fog->GetSceneObject().SetActive(true);
  Frames();
  EXPECT_EQ(Red(*fog, 10, 10), 255);
}

TEST_F(FogTest, DataOfTheWrongLengthIsRefusedAndTheTextureKept) {
  const Ref<FogSystem> fog = MakeFog(4, 8);
  fog->SetFogData(FogBut(4, {}));
  Frames();
  // One cell short of 4 × 4. The mistake is reported through the error log instead of an
  // exception, and both the stored grid and the texture stay as they were.
  fog->SetFogData(std::vector<bool>(15, false));
  EXPECT_EQ(TakeErrors(), std::string(FogSystem::kBadLength) + "\n");
  EXPECT_EQ(fog->FogData().size(), 16u) << "nothing stored";
  EXPECT_FALSE(fog->IsDrawing());
  Frames();
  EXPECT_EQ(Red(*fog, 3, 3), 255);
}

TEST_F(FogTest, SizesOutsideTheirRangeAreRefusedBeforeAnythingIsMade) {
  const Ref<FogSystem> fog = MakeFog(4, 8);
  const Ref<FogManager> manager = fog->GetSceneObject().AddComponent<FogManager>();
  Scripts().Globals().Set("fog", fog);
  Scripts().Globals().Set("manager", manager);
  struct Case {
    std::string call;
    std::string refusal;
  };
  // 46341 squared is past an int: the grid's cell count went negative and the memory grew past 6 GB.
  const std::vector<Case> cases = {
      {"fog:InitFogSystem(46341, 16)", "fogSize must lie from 1 to 4096, got 46341"},
      {"fog:InitFogSystem(0, 16)", "fogSize must lie from 1 to 4096, got 0"},
      {"fog:InitFogSystem(16, 8193)", "texureSize must lie from 1 to 4096, got 8193"},
      {"fog:InitFogSystem(16, -1)", "texureSize must lie from 1 to 4096, got -1"},
      {"manager.size = {x = 5000, y = 4}", "size must have x and y from 0 to 4096, got (5000, 4)"},
      {"manager.size = {x = 4, y = -1}", "size must have x and y from 0 to 4096, got (4, -1)"},
      {"manager.resize = 0", "resize must lie from 1 to 4096, got 0"},
  };
  for (const Case& each : cases) EXPECT_THAT(LuaError(each.call), testing::HasSubstr(each.refusal)) << each.call;
  // The refused calls include valid grid sizes with a bad texture size, so the checks must all
  // pass before the first field changes: the width is still 4 and the buffer still 8 × 8 texels.
  EXPECT_EQ(fog->FogWidth(), 4);
  EXPECT_EQ(fog->TexureWidth(), 8);
  EXPECT_EQ(fog->GetBuffer().size(), 64u);
  EXPECT_EQ(manager->resize, 256);
  EXPECT_THROW(fog->InitFogSystem(46341, 16), BadValue) << "C++ callers, such as the manager, are held to it too";
  EXPECT_EQ(fog->FogSizeSqr(), 16);
  try {
    // The width matches and only the height is wrong, so both must be compared.
    fog->SetMainTexture(New<Texture>(8, 16));
    ADD_FAILURE() << "a texture of another size was taken";
  } catch (const BadValue& error) {
    EXPECT_STREQ(error.what(), "texture must be 8 texels square, got 8 x 16");
  }
  EXPECT_EQ(fog->MainTexture()->Height(), 8);
}

TEST_F(FogTest, DataGivenWhileInactiveIsDrawnWhenEnabled) {
  const Ref<FogSystem> fog = MakeFog(4, 8);
  fog->GetSceneObject().SetActive(false);
  fog->SetFogData(FogBut(4, {{0, 0}}));
  // Frames pass while the object is inactive and draw nothing. Texel (7, 7) belongs to a fogged
  // cell, so its 0 shows that the texture is still untouched.
  Frames(2);
  EXPECT_EQ(Red(*fog, 0, 0), 0) << "not drawn yet";
  EXPECT_EQ(Red(*fog, 7, 7), 0);
  fog->GetSceneObject().SetActive(true);
  Frames();
  EXPECT_EQ(Red(*fog, 7, 7), 255);

  // Data of the wrong length waits too, and is refused when the object comes back.
  fog->GetSceneObject().SetActive(false);
  // The length is checked when the drawing would start and not when the data is given, so the
  // error appears only after the object is enabled again.
  fog->SetFogData(std::vector<bool>(3, true));
  EXPECT_EQ(TakeErrors(), "");
  fog->GetSceneObject().SetActive(true);
  EXPECT_EQ(TakeErrors(), std::string(FogSystem::kBadLength) + "\n");
  EXPECT_FALSE(fog->IsDrawing());
}

TEST_F(FogTest, ANewerGridDropsTheDrawingInFlight) {
  const Ref<FogSystem> fog = MakeFog(4, 8);
  fog->SetFogData(FogBut(4, {}));
  // The second grid arrives before a frame could show the first. If the older drawing still
  // landed, the texel would be 255.
  fog->SetFogData(std::vector<bool>(16, false));
  Frames();
  EXPECT_EQ(Red(*fog, 7, 7), 0) << "the clear grid came last";
  // Deactivating drops it as well.
  fog->SetFogData(FogBut(4, {}));
  // The stored grid is fogged here, but its drawing was dropped on deactivation, so the texture
  // keeps the clear picture.
  fog->GetSceneObject().SetActive(false);
  Frames();
  EXPECT_EQ(Red(*fog, 7, 7), 0);
}

TEST_F(FogTest, GridsReplacedWhileTheyAreDrawnLeaveNothingBehind) {
  // The fixed seed gives the same grids on each run. Two sizes are used at once so that a mix-up
  // between the two systems' buffers would matter.
  std::mt19937 random(7);
  std::vector<Ref<FogSystem>> fogs = {MakeFog(64, 512), MakeFog(50, 256)};
  for (int round = 0; round < 40; ++round) {
    for (const Ref<FogSystem>& fog : fogs) {
      std::vector<bool> cells(static_cast<size_t>(fog->FogSizeSqr()));
      for (size_t i = 0; i < cells.size(); ++i) cells[i] = random() % 3 != 0;
      // Frames run only on every fourth round, so the grids in between replace drawings that may
      // still be on the worker.
      fog->SetFogData(cells);
      if (round % 3 == 0) fog->GenMainTexureByGroupInfo();
    }
    if (round % 4 == 0) Frames();
  }
  // The last grid is all clear and must win over the drawings started before it; 64 matches the
  // first system's side.
  std::vector<bool> last(64 * 64, false);
  fogs[0]->SetFogData(last);
  Frames();
  EXPECT_EQ(Red(*fogs[0], 100, 100), 0);
  // Closing the screen with drawings in flight.
  for (const Ref<FogSystem>& fog : fogs) fog->SetFogData(FogBut(fog->FogWidth(), {}));
  // Destroying the objects while the worker may still be drawing must leave nothing for the
  // following frames to touch.
  for (const Ref<FogSystem>& fog : fogs) fog->GetSceneObject().Destroy();
  Frames(2);
}

TEST_F(FogTest, TheManagerKeepsItsCellsAndPostProcessesTheTexture) {
  const Ref<SceneObject> object = SceneObject::Create("Fog");
  // The object stays inactive until the manager has its fog system, renderers and sizes.
  // Activation then sets the fog system up with 4 cells and 8 texels to a side, which is why
  // InitFogSystem is not called here.
  object->SetActive(false);
  const Ref<MeshRenderer> shown = SceneObject::Create("Shown")->AddComponent<MeshRenderer>();
  const Ref<FogSystem> fog = object->AddComponent<FogSystem>();
  const Ref<FogManager> manager = object->AddComponent<FogManager>();
  manager->fog_system = fog;
  manager->renderers = {shown};
  manager->size = {4, 4};
  manager->resize = 8;
  object->SetActive(true);
  EXPECT_EQ(shown->SharedMaterial()->GetTexture("_mask"), fog->MainTexture());

  // A text lists cell numbers between semicolons, and the empty entry is skipped.
  manager->UpdateFog("1;6;;15");
  manager->UpdateFog(-1, 0);
  // Column 4 is outside the grid and is ignored. Taken as a plain index it would wrongly mark cell
  // 4, the first of the next row.
  manager->UpdateFog(4, 0);
  manager->UpdateFog(std::vector<Vector2Int>{{0, 3}});
  std::vector<int> marked;
  for (size_t i = 0; i < manager->FogData().size(); ++i) {
    if (manager->FogData()[i] == 255) marked.push_back(static_cast<int>(i));
  }
  EXPECT_THAT(marked, testing::ElementsAre(1, 6, 12, 15));
  EXPECT_THROW(manager->UpdateFog("3;x"), BadValue);
  // SetFog replaces the whole grid: the rectangle leaves cells 5 and 6, and the marks made above
  // are gone. Removing (2, 1), which is cell 6, leaves one.
  manager->SetFog(Rect{1, 1, 2, 1});
  manager->RemoveFog(2, 1);
  EXPECT_EQ(std::count(manager->FogData().begin(), manager->FogData().end(), 255), 1);
  manager->FullFill();
  EXPECT_EQ(std::count(manager->FogData().begin(), manager->FogData().end(), 255), 16);
  // A rectangle far wider than the grid walks only the grid: this one walked some 10^18 positions.
  manager->SetFog(Rect{-2e9f, -2e9f, 4e9f, 4e9f});
  EXPECT_EQ(std::count(manager->FogData().begin(), manager->FogData().end(), 255), 16);
  // Only cell (3, 3) of this rectangle lies inside the grid.
  manager->SetFog(Rect{3, 3, 2e9f, 2e9f});
  EXPECT_EQ(std::count(manager->FogData().begin(), manager->FogData().end(), 255), 1);

  fog->SetFogData(FogBut(4, {{0, 0}}));
  Frames();
  const Image& image = fog->MainTexture()->GetImage();
  // The manager writes green as 255 - red on fogged texels only. Deep fog therefore gets 0, and a
  // shade of 240 gets 15.
  EXPECT_EQ(image.At(7, 7)[1], 0) << "255 - 255";
  // At two texels to a cell, texel 2 is shared by columns 0 and 1. Column 1 is written later and
  // owns it.
  const int red = image.At(2, 3)[0];  // cell (1, 1), with the clear cell on a diagonal
  EXPECT_EQ(red, 240);
  EXPECT_EQ(image.At(2, 3)[1], 255 - red);
  EXPECT_EQ(image.At(0, 0)[1], 0) << "clear texels keep their green";
}

TEST_F(FogTest, AManagerOfMoreRowsThanColumnsKeepsACellForEach) {
  const Ref<FogManager> manager = SceneObject::Create("Fog")->AddComponent<FogManager>();
  manager->size = {3, 5};
  // Clear makes the store match the new size, 3 × 5 = 15 cells.
  manager->Clear();
  EXPECT_EQ(manager->FogData().size(), 15u);
  manager->FullFill();
  EXPECT_EQ(std::count(manager->FogData().begin(), manager->FogData().end(), 255), 15);
  // Cell (2, 4) is 4 × 3 + 2 = 14, the last one. Multiplying by the row count or allowing only
  // three rows would miss it.
  manager->RemoveFog(2, 4);
  EXPECT_FALSE(manager->IsFogged(2, 4));
  EXPECT_TRUE(manager->IsFogged(1, 4));
  // A size that a script writes later sizes the store afresh: it numbers the cells anew, so they are cleared.
  EXPECT_EQ(Lua(R"(
      local manager = Native.SceneObject.Find("Fog"):GetComponent(Native.FogManager)
      manager.size = {x = 4, y = 8}
      manager:UpdateFog(1, 6)
      local marked = 0
      for _, v in ipairs(manager.FogData) do if v == 255 then marked = marked + 1 end end
      return #manager.FogData .. " " .. marked)")
                .As<std::string>(),
            "32 1");
  // With four columns this is cell 6 × 4 + 1 = 25 of 32.
  EXPECT_TRUE(manager->IsFogged(1, 6));
}

TEST_F(FogTest, ScriptsReachEachFormOfTheCalls) {
  const Ref<SceneObject> object = SceneObject::Create("Fog");
  object->SetActive(false);
  const Ref<FogManager> manager = object->AddComponent<FogManager>();
  manager->size = {4, 4};
  const Ref<FogSystem> fog = object->AddComponent<FogSystem>();
  object->SetActive(true);
  fog->InitFogSystem(8, 16);
  // The call is chosen by the shape of its argument. The pair marks cell 1, the text 2 and 3, the
  // list 4, and the rectangle 10 and 11, six in all; the rectangle adds to the marks, unlike
  // SetFog. SetFogData takes numbers as words and booleans as cells: -1 has all 64 bits set, which
  // fills the 8 × 8 grid, and a cell past the grid reads as clear.
  EXPECT_EQ(Lua(R"(
      local object = Native.SceneObject.Find("Fog")
      local manager, fog = object:GetComponent(Native.FogManager), object:GetComponent(Native.FogSystem)
      manager:UpdateFog(1, 0)
      manager:UpdateFog("2;3")
      manager:UpdateFog({{x = 0, y = 1}})
      manager:UpdateFog({x = 2, y = 2, width = 2, height = 1})
      local marked = 0
      for _, v in ipairs(manager.FogData) do if v == 255 then marked = marked + 1 end end
      fog:SetFogData({-1})  -- every bit of the one word
      local words = fog:IsFogged(0) and fog:IsFogged(63) and not fog:IsFogged(64)
      local cells = {}
      for i = 1, 64 do cells[i] = i == 64 end
      fog:SetFogData(cells)
      return marked .. " " .. tostring(words) .. " " .. tostring(fog:IsFogged(63) and not fog:IsFogged(0)))")
                .As<std::string>(),
            "6 true true");
  // Lets the drawing started by the script finish before the next script writes into the same
  // buffer.
  Frames();

  // The drawing steps reach the component's own buffer; sizes that do not fit it are refused.
  EXPECT_EQ(Lua(R"(
      local fog = Native.SceneObject.Find("Fog"):GetComponent(Native.FogSystem)
      local cells = {}
      for i = 1, 64 do cells[i] = i == 1 end
      fog:UpdateMainBuffer(cells)
      fog:UpdateDetailBuffer(7, 7, 2, 9, 16, Native.Channel.G)
      fog:UpdateDetailBuffer(6, 7, 2, true, 16, Native.Channel.B)
      local short = pcall(function() fog:UpdateMainBuffer({true}) end)
      local wide = pcall(function() fog:UpdateDetailBuffer(0, 0, 2, 1, 32, Native.Channel.R) end)
      local big = pcall(function() fog:UpdateDetailBuffer(0, 0, 2, 256, 16, Native.Channel.R) end)
      return tostring(short or wide or big))")
                .As<std::string>(),
            "false");
  // The one fogged cell is (0, 0), and a cell is two texels wide in the 16-texel buffer. The three
  // refused calls pass one cell instead of 64, a width of 32 instead of 16, and 256, which no byte
  // holds.
  const FogSystem::Buffer& buffer = fog->GetBuffer();
  // A lone fogged cell in the top row, its right, lower and lower-right neighbours clear: 255 -> 224 -> 196 -> 184.
  EXPECT_EQ(buffer[0][0], 184);
  EXPECT_EQ(buffer[1 * 16 + 1][0], 184);
  EXPECT_EQ(buffer[2 * 16 + 2][0], 0);  // shared with the next cells, which write later
  // Cell (7, 7) spans texels 14 to 16 and is cut at 15.
  EXPECT_EQ(buffer[15 * 16 + 15][1], 9);
  // Cell (6, 7) starts at column 12; true is written as 255.
  EXPECT_EQ(buffer[15 * 16 + 12][2], 255);
}

TEST_F(FogTest, TheFogMeshPutsATileOnEachPointThatTouchesFog) {
  const Ref<SceneObject> object = SceneObject::Create("Fog");
  object->SetActive(false);
  const Ref<FogManager> manager = object->AddComponent<FogManager>();
  manager->size = {2, 2};
  const Ref<MeshFilter> filter = object->AddComponent<MeshFilter>();
  const Ref<FogMesh> mesh = object->AddComponent<FogMesh>();
  mesh->tile_size = {2, 2};
  mesh->tile_asset = New<TileAsset>();
  mesh->tile_asset->size = {4, 4};
  // Tiles sit on the points between cells, so a grid of 2 × 2 cells has 3 × 3 points.
  mesh->region = {0, 0, 3, 3};
  object->SetActive(true);
  manager->UpdateFog(1, 0);  // one fogged cell: the four points around it get quads

  const FogMeshInfoData info = mesh->CreateInfo(*manager);
  EXPECT_EQ(info.Size, Vector2Int(3, 3));
  // Half the mesh's extent, 3 points × 2 units / 2, which centres the mesh on the origin.
  EXPECT_EQ(info.StartPos, (Vector3{3, 0, 3}));
  std::vector<int> tiles;
  // Only points that touch a fogged cell are listed, row by row, four of the nine here. The order
  // fixes which quad owns which vertices below.
  for (const Vector2Int& at : FogMesh::Positions(info)) tiles.push_back(info.TileAt(at.x, at.y));
  // Points (1, 0), (2, 0), (1, 1), (2, 1): the cell lies above-right, above-left, below-right, below-left of them.
  EXPECT_THAT(tiles, testing::ElementsAre(8, 4, 2, 1));

  mesh->GenerateMeshNow(manager);
  const Mesh& built = *filter->mesh;
  ASSERT_EQ(built.VertexCount(), 16);
  // Point (1, 0): d = 3, so its quad spans z from 4 − 3 to 6 − 3 and x from 2 − 3 to 4 − 3.
  EXPECT_EQ(built.Vertices()[0], (Vector3{-1, 0, 1}));
  // Corner 2 lies opposite corner 0. Row 0 has the largest z, as rows run downward.
  EXPECT_EQ(built.Vertices()[2], (Vector3{1, 0, 3}));
  // Tile 8 of a 4 × 4 atlas is column 2, row 0 from the top.
  EXPECT_EQ(built.Uvs(1)[0], Vector2(0.5f, 0.75f));
  // Column 2 of 4 spans u from 0.5 to 0.75. V counts from the bottom, so the top row spans 0.75 to
  // 1.
  EXPECT_EQ(built.Uvs(1)[2], Vector2(0.75f, 1));
  // The first list stretches over the whole mesh: point column 1 of 3 starts at u = 1/3, and the
  // top row ends at v = 1.
  EXPECT_EQ(built.Uvs(0)[1], Vector2(1.0f / 3, 1));
  EXPECT_THAT(std::vector<int>(built.Triangles().begin() + 6, built.Triangles().begin() + 12),
              testing::ElementsAre(4, 5, 6, 4, 6, 7));

  // The timed build makes the same mesh.
  manager->FullFill();
  // The routine is stepped by hand, so the build needs no frames. With every cell fogged all nine
  // points get a quad.
  Routine routine = mesh->GenerateMeshAsync(manager);
  while (routine.Step()) {
  }
  EXPECT_EQ(filter->mesh->VertexCount(), 9 * 4);
  // A script is handed the timed build as a routine of its own, which it steps to the same mesh.
  manager->Clear();
  // Back to one fogged cell, so the count must fall from 36 to 16, which shows that the script's
  // build really replaced the mesh.
  manager->UpdateFog(1, 0);
  EXPECT_EQ(Lua(R"(
      local object = Native.SceneObject.Find("Fog")
      local routine = object:GetComponent(Native.FogMesh):GenerateMeshAsync(object:GetComponent(Native.FogManager))
      local waiting = not routine.IsDone
      while routine:Step() do end
      return tostring(waiting) .. " " .. tostring(routine.IsDone))")
                .As<std::string>(),
            "true true");
  EXPECT_EQ(filter->mesh->VertexCount(), 16);
  mesh->tile_asset = nullptr;
  EXPECT_THROW(mesh->GenerateMeshNow(manager), std::runtime_error);
  // Without an atlas or a manager the scripts' calls fail at once, the timed one too.
  EXPECT_THROW(mesh->GenerateMeshAsync(manager), std::runtime_error);
  // The atlas is put back so that the nil manager is the only reason left for the calls to fail.
  mesh->tile_asset = New<TileAsset>();
  mesh->tile_asset->size = {4, 4};
  EXPECT_EQ(Lua(R"(
      local mesh = Native.SceneObject.Find("Fog"):GetComponent(Native.FogMesh)
      return tostring(pcall(function() mesh:GenerateMeshNow(nil) end)) ..
             tostring(pcall(function() mesh:GenerateMeshAsync(nil) end)))")
                .As<std::string>(),
            "falsefalse");
}

}  // namespace
}  // namespace dusk::world
