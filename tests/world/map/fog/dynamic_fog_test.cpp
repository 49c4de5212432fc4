#include "world/map/fog/dynamic_fog_system.h"

#include "engine/scene/scene_object.h"
#include "support/world_test.h"
#include "world/map/fog/fog_system.h"

namespace dusk::world {
namespace {

class DynamicFogTest : public WorldTest {
 protected:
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
  DynamicFogSystem::FillCircle(buffers, kSide, 10, {5, 5}, 4);
  const auto alpha = [&](int x, int y) { return buffers.edge_buffer[GridIndex(x, y, kSide)][3]; };
  const auto red = [&](int x, int y) { return buffers.edge_buffer[GridIndex(x, y, kSide)][0]; };
  EXPECT_EQ(alpha(8, 5), 255);
  EXPECT_EQ(alpha(9, 5), 0) << "exactly on the radius";
  EXPECT_EQ(alpha(5, 5), 255);
  EXPECT_EQ(red(5, 5), 255) << "the highest value stretches to 255";
  EXPECT_EQ(red(8, 5), 0) << "the lowest to 0";
  EXPECT_EQ(red(7, 5), 85) << "127 of 63 to 255";
}

TEST_F(DynamicFogTest, GoingAwayWithAnUpdateInFlightLeavesNothing) {
  fog->Test1();
  fog->GetSceneObject().Destroy();
  Frames(2);
}

}  // namespace
}  // namespace dusk::world
