/*
 * Checks how several components compete for one scene-wide setting: light, shadows and which
 * lights burn. Change components or scripts hand their settings to a manager, the latest one in
 * force wins, and its removal brings an earlier one back. The outcome is read from the engine's
 * own settings or from the lights.
 */
#include "app/look/scene_settings.h"

#include "support/world_test.h"

namespace dusk::app {
namespace {

class SceneSettings : public WorldTest {
 protected:
  SceneSettings() : WorldTest({RegisterLookTypes}) {}

  /// Adds a component that is set up before it wakes.
  template <class T, class F>
  static Ref<T> SpawnWith(F set_up) {
    // AddComponent on an active object would wake the component at once, before set_up had filled
    // its fields. Activating the object last lets it wake with its final values.
    const auto object = SceneObject::Create();
    object->SetActive(false);
    const auto component = object->AddComponent<T>();
    set_up(*component);
    object->SetActive(true);
    return component;
  }

  static Ref<LightSettingChange> ChangeFogTo(float distance) {
    return SpawnWith<LightSettingChange>([&](LightSettingChange& change) {
      change.light_setting_asset = New<LightSettingAsset>();
      // Sync has to come before the next line, which writes through light_setting.
      change.light_setting_asset->Sync();
      change.light_setting_asset->light_setting->fog_end_distance = distance;
    });
  }
};

TEST_F(SceneSettings, LightSettingsStackAndTheScenesOwnComesBack) {
  // A reference, so each later check reads the current value.
  const float& fog = RenderSettings::Current().fog_end_distance;
  const auto manager = Spawn<LightSettingManager>();
  Frames();
  const auto first = ChangeFogTo(1);
  const auto second = ChangeFogTo(2);
  // Taking away the lower entry leaves the upper one in force; after the second goes too, the
  // scene's own 300 returns.
  first->SetEnabled(false);
  EXPECT_EQ(fog, 2);
  second->SetEnabled(false);
  EXPECT_EQ(fog, 300);
  first->SetEnabled(true);
  // Destroying the manager takes back the 1 that first had just set again. Enabling second
  // afterwards finds no manager and changes nothing.
  manager->DestroyImmediate();
  second->SetEnabled(true);
  EXPECT_EQ(fog, 300);
}

TEST_F(SceneSettings, ScriptsStackShadowSettings) {
  // Pop(nil) names no setting and takes the top one, far. Near then counts again and has been
  // written to the engine.
  Lua(R"(
    local manager = Native.SceneObject():AddComponent(Native.ShadowSettingManager)
    local near, far = Native.ShadowSetting.FromEngine(), Native.ShadowSetting()
    near.shadowDistance, far.shadowDistance = 5, 500
    manager:Push(near); manager:Push(far); manager:Pop(nil)
    assert(manager.Current == near and Native.ShadowSetting.FromEngine().shadowDistance == 5))");
}

TEST_F(SceneSettings, TheNewestTypeDecidesWhichLightsBurn) {
  std::vector<Ref<Light>> lights;
  for (int type = 0; type < 3; ++type) {
    SpawnWith<SceneParameterChange>([&](SceneParameterChange& change) {
      change.lit_type = type;
      // The light is added during set-up, while the object is inactive, so it is there when the
      // change component wakes.
      lights.push_back(change.GetSceneObject().AddComponent<Light>());
    });
  }
  const auto burning = [&] { return std::array{lights[0]->Enabled(), lights[1]->Enabled(), lights[2]->Enabled()}; };
  // With no manager present, the lights of type 0 burn.
  EXPECT_THAT(burning(), testing::ElementsAre(true, false, false));
  const auto first = SpawnWith<SceneParameterManager>([](auto& manager) { manager.type = 1; });
  SpawnWith<SceneParameterManager>([](auto& manager) { manager.type = 2; });
  EXPECT_THAT(burning(), testing::ElementsAre(false, false, true));
  // Although the first manager is the one that goes, it is type 2 that stops counting and type 1
  // that burns again.
  first->DestroyImmediate();
  EXPECT_THAT(burning(), testing::ElementsAre(false, true, false));
}

}  // namespace
}  // namespace dusk::app
