/*
 * Drives a WorldFogSystem through selection, marches, hiding, march holes and pulsing colours, and
 * checks the result at several stages. Selecting, marching and hiding change the cell flags and
 * the texel buffer within the call, while the texture and the picture callbacks follow when
 * Frames() runs. The tests therefore read Bits and Texel straight after a call, but Shown and the
 * collected pictures after a frame. The fixture sets up the grid without fog data, so a test that
 * needs fogged cells calls Load first.
 */
#include "world/map/fog/world_fog_system.h"

#include <functional>

#include "../../camera/camera_fixture.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/render/renderers.h"
#include "engine/scene/instantiate.h"
#include "world/lod/lod_components.h"
#include "world/lod/lod_manager.h"

namespace dusk::world {
namespace {

/// A world fog of 20 × 20 cells on a texture of 40 texels, so that cell (x, y) covers texels 2x to 2x + 2.
class WorldFogTest : public WorldTest {
 protected:
  WorldFogTest() : WorldTest({RegisterWorldCameraTypes, RegisterLodTypes, RegisterWorldMapFogTypes}) {
    // The object stays inactive while its child, renderer, material and components are added, so
    // that activation finds them all in place. InitFogSystem comes after activation.
    const Ref<SceneObject> object = SceneObject::Create("Fog", SceneObject::Create("Map")->GetTransform());
    object->SetActive(false);
    SceneObject::Create("Effect", object->GetTransform());
    renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(New<Material>("Game/WorldFog"));
    lod = object->AddComponent<LodMaterialDxf>();
    fog = object->AddComponent<WorldFogSystem>();
    object->SetActive(true);
    fog->InitFogSystem(20, 40);
  }

  /// All fogged but the cells listed, as (column, row), and drawn.
  void Load(std::initializer_list<Vector2Int> clear = {}) {
    // True means fogged. The 400 entries are the 20 × 20 cells, and a shorter list would leave the
    // remaining cells clear.
    std::vector<bool> cells(400, true);
    for (const Vector2Int& cell : clear) cells[GridIndex(cell.x, cell.y, 20)] = false;
    fog->SetFogData(cells);
    Frames();
  }

  /// A channel of the texel in the middle of a cell, in the buffer and, when `uploaded`, in the texture.
  int Texel(Vector2Int cell, Channel channel) const {
    // The + 1 picks the second of a cell's two texels each way: cell (5, 0) is read at texel (11,
    // 1).
    return fog->GetBuffer()[GridIndex(2 * cell.x + 1, 2 * cell.y + 1, 40)][static_cast<size_t>(channel)];
  }
  int Shown(Vector2Int cell, Channel channel) const {
    return fog->MainTexture()->GetImage().At(2 * cell.x + 1, 2 * cell.y + 1)[static_cast<size_t>(channel)];
  }
  /// A picture callback that keeps what it is handed.
  static Function Collect(std::vector<Ref<Texture>>& pictures) {
    // The list is captured by reference and filled while frames run, so it must outlive the last
    // frame that can still deliver a picture.
    return Function::Native([&pictures](std::span<const Value> arguments) {
      pictures.push_back(arguments[0].As<Ref<Texture>>());
      return Value();
    });
  }
  // The flags of one cell. A march gives 1 and the selection gives SelectedFlag, so a cell that is
  // in both reads 3.
  int Bits(Vector2Int cell) const { return fog->SelectedFogData()[GridIndex(cell.x, cell.y, 20)]; }

  Ref<MeshRenderer> renderer;
  Ref<LodMaterialDxf> lod;
  Ref<WorldFogSystem> fog;
};

TEST_F(WorldFogTest, TheSelectionLightsTheFoggedCellsOfItsSquareInGreen) {
  // The clear cell lies inside the square that is selected below, so the test also shows that
  // clear cells are passed over.
  Load({{6, 1}});
  std::vector<Ref<Texture>> pictures;
  const Function picture = Collect(pictures);
  // The same callback is given for both pictures, so the list receives two: first the opaque one,
  // then the faint black one.
  fog->DoSelectFogEffect(7, 3, 5, picture, picture);
  // The square of cell (7, 3) is columns 5 to 9 and rows 0 to 4.
  EXPECT_EQ(Bits({5, 0}), FogSystem::SelectedFlag);
  EXPECT_EQ(Bits({9, 4}), FogSystem::SelectedFlag);
  EXPECT_EQ(Bits({6, 1}), 0) << "a clear cell is not marked";
  EXPECT_EQ(Bits({4, 0}), 0);
  EXPECT_EQ(Bits({5, 5}), 0);
  EXPECT_EQ(Texel({5, 0}, Channel::G), 255);
  EXPECT_EQ(Texel({6, 1}, Channel::G), 0);
  // Column 10 begins the next square, since 10 / 5 is 2 while 7 / 5 is 1.
  EXPECT_EQ(Texel({10, 0}, Channel::G), 0);
  // The square has 5 × 5 = 25 cells, less the clear cell (6, 1).
  EXPECT_EQ(fog->SelectedGroup()->indexes.size(), 24u);
  Frames();
  EXPECT_EQ(Shown({5, 0}, Channel::G), 255) << "uploaded";
  EXPECT_EQ(Shown({5, 0}, Channel::R), 240) << "the fog stays, lighter beside the clear cell";

  // The pictures show the square's fog: 64 texels over 5 cells, so cell (6, 1) is texels 13 to 25 of row 13 on.
  ASSERT_EQ(pictures.size(), 2u);
  // Texel 1 falls in the square's first cell, as 1 × 5 / 64 is below 1. Texel 19 gives 19 × 5 / 64
  // = 1.48, the second cell each way, which is the clear (6, 1).
  EXPECT_EQ(pictures[0]->GetImage().At(1, 1), (Pixel{205, 205, 205, 255}));
  EXPECT_EQ(pictures[0]->GetImage().At(19, 19), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(pictures[1]->GetImage().At(1, 1), (Pixel{0, 0, 0, 76}));
  EXPECT_EQ(pictures[1]->GetImage().At(19, 19), (Pixel{0, 0, 0, 0}));

  // Hiding clears the flags and the buffer at once, but the texture keeps its green until the next
  // frame uploads the buffer.
  fog->TryHideSeleectGroup();
  EXPECT_EQ(Bits({5, 0}), 0);
  EXPECT_EQ(Texel({5, 0}, Channel::G), 0);
  Frames();
  EXPECT_EQ(Shown({5, 0}, Channel::G), 0);
}

TEST_F(WorldFogTest, APictureKeepsTheSizeItWasDrawnAtAndTooLargeASizeIsRefused) {
  Load();
  std::vector<Ref<Texture>> pictures;
  // With an empty second callback one picture is delivered, which is why the counts here go up by
  // one for each selection.
  fog->DoSelectFogEffect(0, 0, 5, Collect(pictures), {});
  // The size is written from a script because the refusal is checked as the error text that a
  // script gets.
  Scripts().Globals().Set("fog", fog);
  EXPECT_THAT(LuaError("fog.SelectedGroup.TextureSize = 50000"),
              testing::HasSubstr("TextureSize must lie from 1 to 1024, got 50000"));
  EXPECT_THAT(LuaError("fog.SelectedGroup.TextureSize = 0"), testing::HasSubstr("got 0"));
  // Written while the picture is drawn: the picture still comes at the size it was drawn at.
  Lua("fog.SelectedGroup.TextureSize = 1024");
  Frames();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->Width(), 64);
  // The last texel still belongs to the square's last cell: 63 × 5 / 64 = 4.9, so cell (4, 4).
  EXPECT_EQ(pictures[0]->GetImage().At(63, 63), (Pixel{205, 205, 205, 255}));
  // The next one is drawn at the new size.
  fog->DoSelectFogEffect(0, 0, 5, Collect(pictures), {});
  Frames();
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1]->Width(), 1024);
  EXPECT_EQ(pictures[1]->GetImage().At(1023, 1023), (Pixel{205, 205, 205, 255}));
}

TEST_F(WorldFogTest, ASquareWiderThanTheGridSelectsItAllAndDrawsOnlyItsCells) {
  Load({{0, 1}});
  std::vector<Ref<Texture>> pictures;
  const Function picture = Collect(pictures);
  // A million cells to a side: the grid is the square's first corner, and the picture's work is the grid's.
  fog->DoSelectFogEffect(3, 3, 1 << 20, picture, {});
  EXPECT_EQ(Bits({19, 19}), FogSystem::SelectedFlag);
  EXPECT_EQ(fog->SelectedGroup()->indexes.size(), 399u);
  Frames();
  ASSERT_EQ(pictures.size(), 1u);
  // Each texel stands for 1,048,576 / 64 = 16,384 cells a side. Texel (0, 0) starts at the fogged
  // cell (0, 0), and texel (1, 1) starts far beyond column 19, so it is transparent.
  EXPECT_EQ(pictures[0]->GetImage().At(0, 0), (Pixel{205, 205, 205, 255}));
  EXPECT_EQ(pictures[0]->GetImage().At(1, 1), (Pixel{0, 0, 0, 0}));
}

TEST_F(WorldFogTest, SquaresAreClippedToTheGridOnEverySide) {
  Load();
  fog->DoSelectFogEffect(19, 19, 6, {}, {});  // square (3, 3): columns and rows 18 to 23, cut at 19
  // Columns and rows 18 and 19 remain of the six, which makes 2 × 2 cells.
  EXPECT_EQ(fog->SelectedGroup()->indexes.size(), 4u);
  fog->TryHideSeleectGroup();
  fog->DoMarchFogEffect(-7, 2, 5, "west");  // square (-1, 0) lies wholly off the grid
  // A march off the grid still gets a group, but one without cells, so later moves and hides find
  // it by its id.
  EXPECT_TRUE(fog->MarchGroups().at(0)->indexes.empty());
  // The side must be at least 1, for marches and the selection alike. Cells are divided by it to
  // find their square.
  EXPECT_THROW(fog->DoMarchFogEffect(1, 1, 0, "none"), BadValue);
  EXPECT_THROW(fog->DoSelectFogEffect(1, 1, -2, {}, {}), BadValue);
  // The selection above was made without callbacks, so this frame also checks that a picture
  // nobody waits for does no harm.
  Frames();
}

TEST_F(WorldFogTest, ACopyThatWasNotSetUpRefusesToSelectAndAGridSetUpSmallerLeavesTheOldSquare) {
  Load();
  // Instantiate copies the object and its components but not the grid, so the copy is in the state
  // before InitFogSystem.
  const Ref<SceneObject> copy = Instantiate(fog->GetSceneObject(), fog->GetTransform().Parent());
  const Ref<WorldFogSystem> other = copy->GetComponent<WorldFogSystem>();
  for (const auto& select : std::initializer_list<std::function<void()>>{
           [&] { other->DoSelectFogEffect(2, 2, 4, {}, {}); }, [&] { other->DoMarchFogEffect(2, 2, 4, "east"); }}) {
    try {
      select();
      // Reached when the call did not throw. Both calls must refuse with the same text, so the
      // loop runs them through one check.
      ADD_FAILURE() << "a copy without a grid selected";
    } catch (const BadValue& error) {
      EXPECT_STREQ(error.what(), "the object must have a fog grid that InitFogSystem has set up, got one without");
    }
  }
  // Hiding is allowed without a grid or a selection and does nothing, unlike selecting.
  other->TryHideSeleectGroup();
  // A square of the bottom right corner, then a grid a quarter of the size: hiding it reaches only what is there.
  fog->DoSelectFogEffect(19, 19, 4, {}, {});
  ASSERT_EQ(fog->SelectedGroup()->indexes.size(), 16u);
  // The remembered square covers columns and rows 16 to 19, while the new grid ends at 9. Hiding
  // must skip the remembered cells that no longer exist instead of writing past the new buffers.
  fog->InitFogSystem(10, 20);
  EXPECT_NO_THROW(fog->TryHideSeleectGroup());
  Frames();
}

TEST_F(WorldFogTest, CellsThatTheDataDoesNotReachAreClear) {
  // Load is not called here: the grid exists but has no data, so the square holds no fogged cell
  // to select.
  fog->DoSelectFogEffect(3, 3, 4, {}, {});
  EXPECT_TRUE(fog->SelectedGroup()->indexes.empty());
  Frames();
}

TEST_F(WorldFogTest, AMarchMovesItsSquareAndSharesCellsWithTheSelection) {
  Load();
  fog->DoSelectFogEffect(0, 0, 4, {}, {});
  fog->DoMarchFogEffect(2, 2, 2, "troop");  // square (1, 1): cells 2 to 3, inside the selection
  // The march's 1 and the selection's flag are kept side by side, so that hiding one leaves the
  // other, as the check for 1 after the hide shows.
  EXPECT_EQ(Bits({2, 2}), 3);
  EXPECT_EQ(Texel({2, 2}, Channel::B), 0) << "a selected cell shows only green";
  EXPECT_EQ(Texel({2, 2}, Channel::G), 255);
  fog->TryHideSeleectGroup();
  EXPECT_EQ(Bits({2, 2}), 1);

  // A known id moves its group instead of adding one: the old cells lose flag and colour, then
  // cells 8 to 9 are marked, since 9 / 2 is 4.
  fog->DoMarchFogEffect(9, 9, 2, "troop");  // moves to square (4, 4)
  ASSERT_EQ(fog->MarchGroups().size(), 1u);
  EXPECT_EQ(Bits({2, 2}), 0);
  EXPECT_EQ(Texel({2, 2}, Channel::B), 0);
  EXPECT_EQ(Bits({9, 9}), 1);
  EXPECT_EQ(Texel({9, 9}, Channel::B), 255);
  fog->DoMarchFogEffect(0, 19, 2, "scouts");
  EXPECT_EQ(fog->MarchGroups().size(), 2u);
  Frames();
  EXPECT_EQ(Shown({9, 9}, Channel::B), 255);

  // The group stays in the list as a free one after hiding. The next new id takes it over, so the
  // list stays at two and "riders" is at index 0.
  fog->TryHideMarchGroup("troop");
  EXPECT_EQ(Bits({9, 9}), 0);
  fog->DoMarchFogEffect(5, 5, 2, "riders");
  EXPECT_EQ(fog->MarchGroups().size(), 2u) << "the free group is reused";
  EXPECT_EQ(fog->MarchGroups()[0]->UniqueId, "riders");
  Frames();
  EXPECT_EQ(Shown({9, 9}, Channel::B), 0);
}

TEST_F(WorldFogTest, WhileInactiveOnlyTheSelectionMarks) {
  Load();
  bool called = false;
  const Function picture = Function::Native([&](std::span<const Value>) {
    called = true;
    return Value();
  });
  fog->GetSceneObject().SetActive(false);
  // An inactive fog ignores a march altogether and makes no group for it.
  fog->DoMarchFogEffect(2, 2, 2, "troop");
  EXPECT_TRUE(fog->MarchGroups().empty());
  // The selection still writes flags and buffer, since that happens inside the call. The picture
  // and the upload need frames of an active object, so neither happens.
  fog->DoSelectFogEffect(2, 2, 2, picture, {});
  EXPECT_EQ(Bits({2, 2}), FogSystem::SelectedFlag);
  EXPECT_EQ(Texel({2, 2}, Channel::G), 255);
  Frames(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(Shown({2, 2}, Channel::G), 0) << "no upload";
}

TEST_F(WorldFogTest, MarchHolesSetTheirTogglesByCount) {
  // Each case is a hole count and the two toggle vectors expected after it. Holes 1 to 4 switch on
  // the first vector's components and 5 to 8 the second's. With 9 the second vector is not written
  // at all, though the ninth position still is.
  const std::vector<std::tuple<int, Vector4, Vector4>> cases = {
      {1, {1, 0, 0, 0}, {0, 0, 0, 0}}, {4, {1, 1, 1, 1}, {0, 0, 0, 0}}, {5, {1, 1, 1, 1}, {1, 0, 0, 0}},
      {7, {1, 1, 1, 1}, {1, 1, 1, 0}}, {8, {1, 1, 1, 1}, {1, 1, 1, 1}}, {9, {1, 1, 1, 1}, {9, 9, 9, 9}},
  };
  for (const auto& [holes, first, second] : cases) {
    // The nines are a marker: where they survive, DrawMarchHole did not write the vector; where
    // zeros replace them, it did.
    fog->mat->SetVector("_MarchToggle2", {9, 9, 9, 9});
    // Without this the holes of the previous case would be counted again.
    fog->ClearHoleData();
    for (int i = 1; i <= holes; ++i) fog->AddHole(0.1f * static_cast<float>(i), 0.5f, 0);
    fog->DrawMarchHole(0, 0);
    EXPECT_EQ(fog->mat->GetVector("_MarchToggle1"), first) << holes;
    EXPECT_EQ(fog->mat->GetVector("_MarchToggle2"), second) << holes;
    // The last hole is looked up by its number: with 5 holes _MarchUV5 must be (0.5, 0.5, 0, 0).
    EXPECT_EQ(fog->mat->GetVector(Format("_MarchUV{0}", holes)),
              (Vector4{0.1f * static_cast<float>(holes), 0.5f, 0, 0}));
  }
  fog->ResetHoleToggle();
  EXPECT_EQ(fog->mat->GetVector("_MarchToggle1"), Vector4());
}

TEST_F(WorldFogTest, TheTextureReachesTheMaterialAndTheDetailLevelsOnlyItsScale) {
  // The effects hang beside the fog object and not under it, and their template stays inactive.
  EXPECT_EQ(fog->EffectRoot()->Parent(), fog->GetTransform().Parent());
  EXPECT_FALSE(fog->EffectTemplate()->ActiveSelf());
  // With this flag set the detail levels leave the renderer's material alone, and the fog takes
  // what it needs from on_material_change.
  EXPECT_TRUE(lod->manual_set_mat);
  Load();
  EXPECT_EQ(fog->mat->GetTexture("_MainTex"), fog->MainTexture());
  const Ref<Material> far = New<Material>();
  far->SetFloat("_WorldUV_Scale", 3);
  lod->on_material_change(far);
  EXPECT_EQ(fog->mat->GetFloat("_WorldUV_Scale"), 3);
  EXPECT_EQ(renderer->SharedMaterial(), fog->mat) << "the renderer keeps its material";
}

TEST_F(WorldFogTest, HighlightColoursPulseAwayFromTheNearestLevel) {
  const Ref<SceneObject> object = SceneObject::Create("WorldCamera");
  object->AddComponent<Camera>();
  object->AddComponent<app::TouchMgr>();
  const Ref<WorldCamera> camera = object->AddComponent<WorldCamera>();
  camera->camera_lod_setting = ThreeLevels();
  camera->Init(200);
  Frames();
  // At the nearest level the colours are not even written, so the material has no such property
  // yet.
  EXPECT_FALSE(fog->mat->Find("_ExploreColor")) << "not at level 0";
  camera->Init(800);
  Frames();
  // The pulse starts at the target colours when the level is entered, which is why one frame after
  // Init is enough to see them.
  EXPECT_EQ(fog->mat->GetColor("_ExploreColor"), fog->march_target_color);
  EXPECT_EQ(fog->mat->GetColor("_TintColor"), fog->selectedtarget_color);
  // Half a cycle is 0.75 s, so a full pulse takes 1.5 s.
  Seconds(0.75f);
  // Half a cycle on, the pulse runs back from the source colour.
  EXPECT_NEAR(fog->mat->GetColor("_ExploreColor").a, 0.3f, 0.02f);
  EXPECT_NEAR(fog->mat->GetColor("_TintColor").a, 0.1f, 0.02f);
}

}  // namespace
}  // namespace dusk::world
