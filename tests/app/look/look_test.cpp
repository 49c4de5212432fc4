#include "app/look/light_setting.h"
#include "engine/render/renderers.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

class LookTest : public WorldTest {
 protected:
  LookTest() : WorldTest({RegisterLookTypes}) {}
};

TEST_F(LookTest, ALightSettingIsCapturedBlendedAndApplied) {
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
  hidden->GetSceneObject().SetActive(false);
  Lua(R"(Native.Util.Render.SetSortingLayer(Native.SceneObject.Find("Top"), "Popup"))");
  EXPECT_EQ(top->SortingLayerName(), "Popup");
  EXPECT_EQ(hidden->SortingLayerName(), "Popup");
}

}  // namespace
}  // namespace dusk::app
