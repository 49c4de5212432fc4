/*
 * Checks the parts that fit the picture to the device: shadows and post-processing that follow the
 * quality level, camera stacks, interface shaders, stretching to the screen, a camera's own
 * texture and the grading of hardware. The quality tests set a level on the shared manager and
 * expect the components to react to each later change without waiting for a frame. Other
 * components act when they wake or start, so there the order of creating, configuring and
 * activating objects matters.
 */
#include "world/look/render_quality.h"

#include "engine/device/device.h"
#include "engine/ui/layer/ui_graphic.h"
#include "support/world_test.h"
#include "world/look/day_night.h"

namespace dusk::world {
namespace {

class RenderQuality : public WorldTest {
 protected:
  RenderQuality() : WorldTest({RegisterWorldLookTypes}) {}
  // The manager is one instance for the whole process, so a level left set here would carry over
  // into the next test.
  ~RenderQuality() override { app::QualityManager::Instance().Reset(); }
};

TEST_F(RenderQuality, ALightKeepsItsShadowsOnlyWhereTheQualityIsOn) {
  app::QualityManager::Instance().SetLevel(app::QualityLevel::Level1);
  const auto light = Spawn<Light>("Sun");
  light->shadows = LightShadows::Soft;
  const auto object = SceneObject::Create("Shadows");
  object->SetActive(false);
  const auto quality = object->AddComponent<LightShadowQuality>();
  // The light and the level are set while the object is inactive, so that waking already finds
  // Level1 in force against the wanted Level3 and drops the shadows.
  quality->light_shadow = light;
  quality->level = app::QualityLevel::Level3;
  object->SetActive(true);
  EXPECT_EQ(light->shadows, LightShadows::None);
  app::QualityManager::Instance().SetLevel(app::QualityLevel::Level3);
  // What comes back is the Soft the light had before, so the component has to remember it while
  // the shadows are off.
  EXPECT_EQ(light->shadows, LightShadows::Soft);
}

TEST_F(RenderQuality, PostProcessingFollowsTheQualityOnlyOnACamera) {
  app::QualityManager::Instance().SetLevel(app::QualityLevel::Level1);
  const auto camera = Spawn<Camera>("View");
  const auto post = camera->GetSceneObject().AddComponent<RenderPostProcessing>();
  const Ref<CameraPipelineData> data = camera->GetComponent<CameraPipelineData>();
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->render_post_processing);
  post->level = app::QualityLevel::Level2;
  // Writing the field alone notifies nobody; Apply brings the camera in line with the new level.
  post->Apply();
  EXPECT_FALSE(data->render_post_processing);
  app::QualityManager::Instance().SetLevel(app::QualityLevel::Level2);
  EXPECT_TRUE(data->render_post_processing);

  // Without a camera it is never registered, and so never switched.
  const auto bare = Spawn<RenderPostProcessing>("Bare");
  bare->level = app::QualityLevel::Level3;
  app::QualityManager::Instance().SetLevel(app::QualityLevel::Level3);
  EXPECT_FALSE(bare->GetComponent<CameraPipelineData>());
  // The level is Level3 now and the component names Level2, so it is off again: a higher level
  // does not count as a match.
  EXPECT_FALSE(data->render_post_processing);
}

TEST_F(RenderQuality, TheStageCameraIsStackedOnceTheCameraStarts) {
  const auto camera = Spawn<Camera>("View");
  camera->GetSceneObject().AddComponent<CameraStackUtil>();
  const auto lone = Spawn<Camera>("Lone");
  lone->GetSceneObject().AddComponent<CameraStackUtil>();
  Frames();
  // No stage camera exists yet, so there is nothing to stack, and that is no error.
  EXPECT_TRUE(CameraPipelineData::Of(*lone)->camera_stack.empty());

  // The stage camera is found by this name, so it must be spawned under it before the later camera
  // starts.
  const auto stage = Spawn<Camera>(CameraStackUtil::kStageCamera);
  const auto later = Spawn<Camera>("Later");
  later->GetSceneObject().AddComponent<CameraStackUtil>();
  Frames();
  const std::vector<Weak<Camera>>& stack = CameraPipelineData::Of(*later)->camera_stack;
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0].Get(), stage.Get());
  // This camera started before the stage camera existed, and its stack is not filled in
  // afterwards.
  EXPECT_TRUE(CameraPipelineData::Of(*camera)->camera_stack.empty());
}

TEST_F(RenderQuality, TheStartUpHookSwitchesTheInterfaceToItsLinearShaders) {
  // The plus sign in the type's name rules out dot syntax in Lua, hence the lookup by text.
  Lua("Native.World['ColorSpaceLinearFixToGammaForUI+Init'].OnBeforeSceneLoadRuntimeMethod()");
  EXPECT_EQ(UiShaders::Current().image, "Interface/Image-Linear");
  EXPECT_EQ(UiShaders::Current().text, "Interface/Text-Linear");
  EXPECT_EQ(UiShaders::Current().bm_font, "Interface/BMFont-Linear");
  EXPECT_THAT(TakeLogs(), testing::HasSubstr("Before first Scene loaded"));
  // A second call, this time from C++, must leave the same shaders in place.
  ColorSpaceLinearFixToGammaForUI::Init::OnBeforeSceneLoadRuntimeMethod();
  EXPECT_EQ(UiShaders::Current().image, "Interface/Image-Linear");
  TakeLogs();
}

TEST_F(RenderQuality, AnObjectIsStretchedByHowMuchWiderTheScreenIsThanTheDesign) {
  World::Current().SetScreenSize({2340, 1080});
  const auto fit = Spawn<FullScreenFit>("Backdrop");
  fit->GetTransform().SetLocalScale({2, 3, 4});
  // Created at scale 1: the scale when it wakes is the one that counts.
  Frames();
  // The screen's 2340 / 1080 over the design's 1920 / 1080 is 1.21875. Only x is stretched, and
  // the 2, 3, 4 set after waking is overwritten.
  EXPECT_EQ(fit->GetTransform().LocalScale(), Vector3(1.21875f, 1, 1));
  // The window turned round after the start: the fit follows it.
  World::Current().SetScreenSize({1080, 2340});
  Frames();
  // The same ratio for the turned screen: 1080 / 2340 over 1920 / 1080, about 0.26.
  EXPECT_FLOAT_EQ(fit->GetTransform().LocalScale().x, (1080.0f / 1920) / (2340.0f / 1080));
}

TEST_F(RenderQuality, ACameraDrawsIntoATextureOfItsOwnAndHandsItOver) {
  std::vector<Object*> caught;
  // The size is static and must be set before the object is activated, because the texture is made
  // then.
  CameraRenderTexture::Width() = 64;
  CameraRenderTexture::Height() = 32;
  const auto object = SceneObject::Create("Camera");
  object->SetActive(false);
  object->AddComponent<Camera>();
  object->AddComponent<CameraRenderTexture>()->render_to_texture = true;
  object->SetActive(true);
  const Ref<RenderTexture> texture = CameraRenderTexture::Instance()->render_texture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 64);
  EXPECT_EQ(object->GetComponent<Camera>()->target_texture, texture);
  // The texture already exists, so the callback is called within Catch itself.
  CameraRenderTexture::Catch([&](Object* made) { caught.push_back(made); });
  EXPECT_EQ(caught, std::vector<Object*>{texture.Get()});
  object->Destroy();
  Frames();
  // The texture goes with its camera: the Ref held here reads as null once the destroyed object
  // has been cleared away.
  EXPECT_FALSE(texture);
}

TEST_F(RenderQuality, ADeviceIsGradedByItsMemoriesOnceItIsFastEnough) {
  using enum DeviceQualityUtil::QualityLevel;
  struct Case {
    DeviceQualityUtil::Figures figures;
    DeviceQualityUtil::QualityLevel level;
  };
  // The last two figures are scored and added: sums of 3 and 4 are middle, 2 is low and 6 is high.
  // The floors are inclusive, so a first figure of exactly 2 or a second of exactly 1536 is
  // already low.
  const Case cases[] = {
      {{4, 2000, 2048, 3072}, LOW},     // 1 + 1
      {{4, 2000, 2048, 4096}, MIDDLE},  // 1 + 2
      {{4, 2000, 4096, 8192}, HIGH},    // 2 + 4
      {{8, 3000, 8192, 8192}, HIGH},
      {{4, 2000, 4096, 4096}, MIDDLE},  // 2 + 2
      // Any one figure at its floor makes it low, whatever the rest.
      {{2, 3000, 8192, 8192}, LOW},
      {{8, 1536, 8192, 8192}, LOW},
      {{8, 3000, 1024, 8192}, LOW},
      {{8, 3000, 8192, 2048}, LOW},
  };
  for (const auto& [figures, level] : cases) EXPECT_EQ(DeviceQualityUtil::Grade(figures), level);

  EXPECT_EQ(DeviceQualityUtil::GetProcessorScore("Apple A12 Bionic"), MIDDLE);
  EXPECT_EQ(DeviceQualityUtil::GetProcessorScore("Apple M1"), HIGH);
  // Names are matched by case, and one that is not recognised, or is empty, grades low.
  EXPECT_EQ(DeviceQualityUtil::GetProcessorScore("apple m1"), LOW);
  EXPECT_EQ(DeviceQualityUtil::GetProcessorScore(""), LOW);

  // This machine reads its own figures; without a graphics device its memory is unknown, so it grades low.
  const Hardware hardware = Device::Current().ReadHardware();
  EXPECT_GT(hardware.processor_count, 0);
  EXPECT_GT(hardware.system_memory_mb, 0);
  EXPECT_EQ(DeviceQualityUtil::GetDeviceQuality(), LOW);
}

}  // namespace
}  // namespace dusk::world
