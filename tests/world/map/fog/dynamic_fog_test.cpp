/*
 * Checks fog that is drawn from a grid of cells into a snap picture and an animation picture, both
 * bound to one material. The fixture builds a single active system; the drawing tests hand it a
 * grid, run frames until IsUpdating is false and then read texels back. In the snap picture red is
 * fog, green the band along its edge, blue what the latest grid revealed and alpha an edge texel
 * shared with the grid before. Blue and alpha compare two grids, so the order of the Test0 and
 * Test1 calls matters.
 */
#include "world/map/fog/dynamic_fog_system.h"

#include "engine/scene/scene_object.h"
#include "support/world_test.h"
#include "world/map/fog/fog_system.h"

namespace dusk::world {
namespace {

class DynamicFogTest : public WorldTest {
 protected:
  // The material and camera are assigned while the object is inactive, so they are in place by the
  // time activation runs.
  DynamicFogTest() : WorldTest({RegisterWorldMapFogTypes}) {
    const Ref<SceneObject> object = SceneObject::Create("DynamicFog");
    object->SetActive(false);
    camera = object->AddComponent<Camera>();
    fog = object->AddComponent<DynamicFogSystem>();
    fog->material = New<Material>();
    fog->camera_matrix = camera;
    object->SetActive(true);
  }

  /// A texel of the fog picture, as uploaded.
  Pixel Snap(int x, int y) const { return fog->SnapTexture()->GetImage().At(x, y); }
  Pixel Control(int x, int y) const { return fog->AnimationTexture()->GetImage().At(x, y); }

  Ref<Camera> camera;
  Ref<DynamicFogSystem> fog;
};

TEST_F(DynamicFogTest, SetsUpItsPicturesAndClock) {
  EXPECT_EQ(camera->target_texture, fog->GetRenderTexture());
  EXPECT_EQ(fog->GetRenderTexture()->Width(), 128);
  EXPECT_EQ(fog->material->GetTexture("_MainTex"), fog->SnapTexture());
  EXPECT_EQ(fog->material->GetTexture("_ControlTex"), fog->AnimationTexture());
  // A quarter second of half a second is halfway, and the tolerance of 0.04 allows 0.02 s of frame
  // rounding. The further second would bring the ratio to 2.5, so the value has to stop at 1.
  fog->animation_time = 0.5f;
  Seconds(0.25f);
  EXPECT_NEAR(fog->material->GetFloat("_LerpTime"), 0.5f, 0.04f);
  Seconds(1);
  EXPECT_EQ(fog->material->GetFloat("_LerpTime"), 1);
  fog->UpdateFogData(std::vector<bool>(100, true));
  EXPECT_FALSE(fog->IsUpdating()) << "80 × 80 cells or nothing";
}

TEST_F(DynamicFogTest, TheFirstGridShowsItsClearRectangleWithAnEdgeBandAndNoReveal) {
  fog->Test0();
  Frames();
  ASSERT_FALSE(fog->IsUpdating());
  // At 3.2 texels to a cell, cells 10 to 29 are texels 32 to 95; texel 96 belongs to cell 30 as well.
  EXPECT_EQ(Snap(32, 60)[0], 0);
  EXPECT_EQ(Snap(95, 95)[0], 0);
  EXPECT_EQ(Snap(96, 60)[0], 255);
  EXPECT_EQ(Snap(31, 60), (Pixel{255, 255, 0, 0})) << "the edge band, on the fogged side";
  // The band is 10 texels wide, as the default edge size: 22 to 31 before the rectangle and 96 to
  // 105 after it. The corner (105, 105) belongs to it, so the width is counted along each axis and
  // not as a straight distance.
  EXPECT_EQ(Snap(22, 60)[1], 255);
  EXPECT_EQ(Snap(21, 60)[1], 0);
  EXPECT_EQ(Snap(105, 105)[1], 255);
  EXPECT_EQ(Snap(106, 60)[1], 0);
  EXPECT_EQ(Snap(60, 60)[1], 0) << "clear texels are no edge";
  EXPECT_EQ(Snap(60, 60)[2], 0) << "nothing revealed the first time";
  EXPECT_EQ(Control(60, 60)[3], 0);
}

TEST_F(DynamicFogTest, ALaterGridMarksWhatItRevealsAndItsDistances) {
  fog->Test0();
  fog->Test1();  // waits for the first
  // Two frames are needed because the second grid can start only after the first has landed.
  Frames(2);
  ASSERT_FALSE(fog->IsUpdating());
  // Cell (20, 40) was fogged and is clear now.
  EXPECT_EQ(Snap(64, 128)[2], 255);
  EXPECT_EQ(Snap(60, 60)[2], 0) << "clear before as well";
  EXPECT_EQ(Snap(31, 60)[3], 255) << "an edge texel then and now";
  EXPECT_EQ(Control(64, 128)[3], 255);
  EXPECT_GT(Control(64, 128)[0], 0);
  EXPECT_EQ(Control(64, 128)[1], std::min(Control(64, 128)[0] + 10, 255));
  // Nearer the point is a higher value.
  EXPECT_GT(Control(64, 100)[0], Control(64, 170)[0]);
}

TEST_F(DynamicFogTest, TheCircleEndsBeforeItsRadius) {
  constexpr int kSide = 12;
  DynamicFogSystem::Buffers buffers;
  // Every texel revealed: clear now, with blue set by the comparison with the last picture.
  buffers.new_buffer.assign(kSide * kSide, Pixel{0, 0, 255, 0});
  buffers.edge_buffer.assign(kSide * kSide, Pixel{});
  // A radius of 4 about (5, 5) stays inside the 12 × 12 picture, so no border cuts the circle.
  DynamicFogSystem::FillCircle(buffers, kSide, 10, {5, 5}, 4);
  const auto alpha = [&](int x, int y) { return buffers.edge_buffer[GridIndex(x, y, kSide)][3]; };
  const auto red = [&](int x, int y) { return buffers.edge_buffer[GridIndex(x, y, kSide)][0]; };
  EXPECT_EQ(alpha(8, 5), 255);
  EXPECT_EQ(alpha(9, 5), 0) << "exactly on the radius";
  EXPECT_EQ(alpha(5, 5), 255);
  EXPECT_EQ(red(5, 5), 255) << "the highest value stretches to 255";
  EXPECT_EQ(red(8, 5), 0) << "the lowest to 0";
  // Before stretching, the value falls with distance: 2 of 4 leaves 127 and 3 of 4 leaves 63.
  // Stretched, (127 - 63) × 255 / (255 - 63) = 85.
  EXPECT_EQ(red(7, 5), 85) << "127 of 63 to 255";
}

TEST_F(DynamicFogTest, SizesOutsideTheirRangeAreRefused) {
  Scripts().Globals().Set("fog", fog);
  struct Case {
    std::string call;
    std::string refusal;
  };
  // An edge of -20 or near the integer limit read the edge search's table outside it.
  const std::vector<Case> cases = {
      {"fog.edgeSize = -20", "edgeSize must lie from 0 to 64, got -20"},
      {"fog.edgeSize = 2147483647", "edgeSize must lie from 0 to 64, got 2147483647"},
      {"fog.fogSize = 100000", "fogSize must lie from 1 to 2048, got 100000"},
      {"fog.fogSize = 0", "fogSize must lie from 1 to 2048, got 0"},
      {"fog.renderSize = 0", "renderSize must lie from 1 to 2048, got 0"},
      {"fog.renderSize = 4096", "renderSize must lie from 1 to 2048, got 4096"},
      {"fog.edgeWidth = 2147483647", "edgeWidth must lie from -255 to 255, got 2147483647"},
      {"fog.animationTime = 0", "animationTime must be more than 0, got 0"},
  };
  for (const Case& each : cases) EXPECT_THAT(LuaError(each.call), testing::HasSubstr(each.refusal)) << each.call;
  // A refused write leaves the field at the value it had, here the default.
  EXPECT_EQ(fog->edge_size, 10);
  EXPECT_EQ(fog->fog_size, 80);
  EXPECT_EQ(fog->render_size, 256);
}

TEST_F(DynamicFogTest, AWaitingGridKeepsItsSizeAndANewPictureSizeTakesEffectAtTheNextUpdate) {
  fog->Test0();
  fog->Test1();  // waits, 80 cells to a side
  // The waiting grid has 6400 cells. Read with the new side of 160 it would be far too short, so
  // its own side must travel with it.
  fog->fog_size = 160;
  Frames(2);
  ASSERT_FALSE(fog->IsUpdating());
  EXPECT_EQ(Snap(64, 128)[2], 255) << "drawn as the 80 cells it was given";

  fog->render_size = 128;
  fog->Test0();  // 160 cells on 128 texels: cells 10 to 29 are texels 8 to 24
  EXPECT_TRUE(fog->IsUpdating());
  Frames();
  ASSERT_FALSE(fog->IsUpdating());
  ASSERT_EQ(fog->SnapTexture()->Width(), 128);
  EXPECT_EQ(fog->AnimationTexture()->Width(), 128);
  EXPECT_EQ(fog->material->GetTexture("_MainTex"), fog->SnapTexture());
  // At 0.8 texels to a cell, texel 16 is cell 20, inside the clear rectangle, and texel 40 is cell
  // 50, outside it.
  EXPECT_EQ(Snap(16, 16)[0], 0);
  EXPECT_EQ(Snap(40, 40)[0], 255);
  EXPECT_EQ(Snap(16, 16)[2], 0) << "a new size starts from an empty previous picture";
}

TEST_F(DynamicFogTest, GoingAwayWithAnUpdateInFlightLeavesNothing) {
  fog->Test1();
  // No value is left to compare; the frames must simply run to their end after the object is gone.
  fog->GetSceneObject().Destroy();
  Frames(2);
}

}  // namespace
}  // namespace dusk::world
