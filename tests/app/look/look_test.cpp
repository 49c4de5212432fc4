/*
 * Drives the light settings and rendering helpers mainly from Lua and checks the outcome on the
 * engine's renderers, camera, light and global render settings. The scripts and the C++
 * expectations work on the same objects: scripts find them by name or through a global, and
 * changes made on one side are read on the other.
 */
#include "app/look/light_setting.h"
#include "app/look/render_util.h"
#include "engine/render/renderers.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

class LookTest : public WorldTest {
 protected:
  LookTest() : WorldTest({RegisterLookTypes}) {}
};

TEST_F(LookTest, ALightSettingIsCapturedBlendedAndApplied) {
  // The blend factor is clamped: 7 gives night's distance of 100. Fog and its mode cannot be
  // mixed, so they are day's at 0 and already night's at 0.25. Applying day leaves the density of
  // 0.5 alone, although day was captured before that was set. At 0.25 the white ambient light
  // falls to 0.75, and the distance goes from 300 towards 100, to 250.
  Lua(R"(
    local scene, blend = Native.RenderSettings, Native.LightSetting()
    scene.AmbientLight = "#FFFFFF"
    local day = Native.LightSetting.FromScene()
    scene.AmbientLight, scene.Fog, scene.FogEndDistance = "#000000", true, 100
    scene.FogMode, scene.FogDensity = Native.FogMode.Exponential, 0.5
    local night = Native.LightSetting.FromScene()

    blend:Lerp(day, night, 0)
    assert(not blend.fog and blend.fogModel == Native.FogMode.Linear)
    blend:Lerp(day, night, 7)
    assert(blend.fogEndDistance == 100)
    day:Apply()
    assert(not scene.Fog and scene.FogDensity == 0.5)
    blend:Lerp(day, night, 0.25)
    blend:Apply()
    assert(scene.Fog and scene.FogMode == Native.FogMode.Exponential)
    assert(scene.AmbientLight.r == 0.75 and scene.FogEndDistance == 250)
  )");
}

TEST_F(LookTest, TheSortingLayerReachesInactiveDescendants) {
  const auto top = Spawn<SpriteRenderer>("Top");
  const auto hidden = Spawn<LineRenderer>("Hidden", top->GetTransform());
  // Deactivated before the call, so a search that skips inactive objects would miss this renderer.
  hidden->GetSceneObject().SetActive(false);
  Lua(R"(Native.Util.Render.SetSortingLayer(Native.SceneObject.Find("Top"), "Popup"))");
  EXPECT_EQ(top->SortingLayerName(), "Popup");
  EXPECT_EQ(hidden->SortingLayerName(), "Popup");
}

TEST_F(LookTest, ScriptsSetMasksOrdersInBandsAndMaterialsOfTheirOwn) {
  const auto top = Spawn<SpriteRenderer>("Top");
  const auto below = Spawn<SpriteRenderer>("Below", top->GetTransform());
  below->GetSceneObject().SetActive(false);
  top->SetSortingOrder(13);
  // The C++ remainder keeps the sign: −3 stays −3 in a band of 10 and lands below the band's base,
  // not 7 above it.
  below->SetSortingOrder(-3);
  const auto shared = New<Material>();
  top->SetSharedMaterial(shared);
  const auto camera = Spawn<Camera>("Camera");
  const auto light = Spawn<Light>("Light", top->GetTransform());
  Scripts().Globals().Set("camera", camera);
  // SetCullingMask returns the mask that it replaces: −1, every layer, at first, then 6. Called
  // without a mask or names, it leaves 0.
  Lua(R"(
    render, top = Native.Util.Render, Native.SceneObject.Find("Top")
    assert(render.SetCullingMask(camera, 6) == -1 and render.SetCullingMask(camera) == 6 and camera.CullingMask == 0)
    render.SetCullingMask(camera, "Default", "Nowhere")
    render.SetLightCullingMask(top, "UI")
    render.SetSortingOrder(top, 5, 10)
    render.SetTiling(top, "_Wave", 1, 2, 3, 4)
    render.SetSortingLayerAndOrderAndRenderQueue(top, "Popup", 2, 3100, 100)
  )");
  // Default is bit 0, and "Nowhere" contributes bit 31. The mask is signed, so it is cast before
  // the comparison.
  EXPECT_EQ(static_cast<uint32_t>(camera->culling_mask), 0x80000001U);
  EXPECT_EQ(light->culling_mask, 1 << Layers::kUI);
  // Bands of 10: 13 and −3 given 5 keep their remainders as 53 and 47; bands of 100 then give 253 and 247.
  EXPECT_EQ(below->SortingLayerName(), "Popup");
  EXPECT_EQ(top->SortingOrder(), 253);
  EXPECT_EQ(below->SortingOrder(), 247);
  EXPECT_EQ(top->GetMaterial()->GetVector("_Wave"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(top->GetMaterial()->RenderQueue(), 3100);
  // The changes went to a material of the renderer's own; other users of the shared one do not see
  // them.
  EXPECT_EQ(shared->GetVector("_Wave"), Vector4());
  // Without a band the order is set as given, and the remainders kept so far are dropped.
  Lua("render.SetSortingOrder(top, 5)");
  EXPECT_EQ(below->SortingOrder(), 5);
  // A band that no order can hold is refused before any renderer changes; the widest that fits is taken.
  EXPECT_THAT(LuaError("render.SetSortingOrder(top, 2^20, 2^20)"),
              testing::HasSubstr("sortingOrder 1048576 in bands of mask 1048576 must give orders from -2147483648 to "
                                 "2147483647"));
  // −2^30 times 2 is exactly the lowest int, but a remainder of −1 would go below it. The band is
  // refused for what it could hold, even though the current order of 5 would fit.
  EXPECT_THAT(LuaError("render.SetSortingLayerAndOrder(top, 'Popup', -2^30, 2)"),
              testing::HasSubstr("bands of mask 2"));
  EXPECT_EQ(top->SortingOrder(), 5);
  // The band starts at 2^31 − 2, and 5 leaves a remainder of 1, which gives the highest int
  // exactly.
  Lua("render.SetSortingOrder(top, 2^30 - 1, 2)");
  EXPECT_EQ(top->SortingOrder(), 2147483647);

  Lua(R"(
    render.EnableFog(true); render.SetFogDistence(5, 50); render.SetFogDensity(0.25)
    render.SetFogMode(Native.FogMode.ExponentialSquared); render.EnableKeyword("_Rain_ON")
  )");
  const RenderSettings& scene = RenderSettings::Current();
  EXPECT_TRUE(scene.fog);
  EXPECT_EQ(scene.fog_start_distance, 5);
  EXPECT_EQ(scene.fog_end_distance, 50);
  // 0.25 has an exact binary form, so it passes from Lua's double to float unchanged.
  EXPECT_EQ(scene.fog_density, 0.25f);
  EXPECT_EQ(scene.fog_mode, FogMode::ExponentialSquared);
  EXPECT_TRUE(Shader::Globals().IsKeywordEnabled("_Rain_ON"));
  Lua(R"(render.DisableKeyword("_Rain_ON"))");
  EXPECT_FALSE(Shader::Globals().IsKeywordEnabled("_Rain_ON"));
}

}  // namespace
}  // namespace dusk::app
