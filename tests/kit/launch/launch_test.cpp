/*
 * Drives the launch phases and checks, through a short text, which steps ran and in what order.
 * The test steps and the modifier append words with Tell, and Told returns the text and clears it,
 * so a check sees what came since the last one. RegisterSteps goes to the WorldTest constructor so
 * that the steps are known to the launch. The last test covers the watch over screen size and safe
 * area.
 */
#include "app/resource/resource_system.h"
#include "engine/core/types/describe.h"
#include "engine/device/device.h"
#include "kit/launch/app.h"
#include "kit/launch/match_three_system.h"
#include "kit/launch/on_launch.h"
#include "kit/pages/localization/localization.h"
#include "kit/pages/page.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/content/object_tag.h"
#include "kit/runtime/routines/coroutine_extensions.h"
#include "support/world_test.h"

namespace dusk::kit {
namespace {

using testing::HasSubstr;

struct Story {
  std::string text;
  bool broken = false;
};

void Tell(std::string_view what) { WorldLocal<Story>().text.append(what).append(" "); }
std::string Told() { return std::exchange(WorldLocal<Story>().text, ""); }

// Takes its text by value so that the coroutine still owns it after the five frames. The delay
// shows whether later steps wait for this one.
Routine Slowly(std::string what) {
  co_yield SkipFrames(5);
  Tell(what);
}

class Modifier final : public OnLaunchModifier {
  void BeforeSceneLoaded() override { Tell("before"); }
  Routine PreLoad() override { return Slowly("pre"); }
  Routine PostLoad() override { return Slowly("post"); }
};

void RegisterSteps(TypeRegistry& types) {
  using enum LaunchType;
  types.Include(RegisterKitTypes);
  types.Class<Modifier, OnLaunchModifier>("Test.Modifier");
  // Slow and Equal share order 1 and keep their order of registration, while First goes ahead of
  // them with INT_MIN although it is registered later. The unary plus turns a lambda into a
  // function pointer.
  types.Statics("Test.Steps")
      .Marker(OnLaunchAttribute(
          1, Init | Editor, "Steps:Slow", +[] { return Slowly("slow"); }))
      .Marker(OnLaunchAttribute(
          1, Init, "Steps:Equal", +[] { Tell("equal"); }))
      .Marker(OnLaunchAttribute(
          INT_MIN, Init, "Steps:First",
          +[] {
            Tell("first");
            if (WorldLocal<Story>().broken) throw std::runtime_error("broken");
          }))
      .Marker(OnLaunchAttribute(
          0, Editor, "Steps:Never", +[] { Tell("editor"); }))
      .Marker(OnLaunchAttribute(0, App, "Steps:App", +[] { Tell("app"); }));
}

class LaunchTest : public WorldTest {
 protected:
  LaunchTest() : WorldTest({RegisterSteps}) {}
};

TEST_F(LaunchTest, TheAppPhaseWaitsForThePackagesAndForInit) {
  Assets::Simulate();
  WriteFile(Folder() / "package/content/Match3/Quenor.ContentManager.AssetManager.json",
            R"({"type": "Quenor.ContentManager.AssetManager"})");
  WorldLocal<Story>().broken = true;
  OnLaunchAttribute::PreLaunch();
  OnLaunchAttribute::Launch();
  Container& container = StartServices<MatchThreeServiceProvider>();
  // The event comes while Slow still has frames to wait, so the App phase has to hold until Init
  // is done. First throws, yet the later steps run and the error is logged.
  container.Raise(app::ResourceEvents::OnInitializeSuccess);
  EXPECT_FALSE(OnLaunchAttribute::AfterInit());
  Frames(20);
  EXPECT_EQ(Told(), "before first slow equal app ");
  EXPECT_THAT(TakeErrors(), HasSubstr("broken"));
  // Init is not repeated: raising the event again runs the App step alone.
  container.Raise(app::ResourceEvents::OnInitializeSuccess);
  Frames(5);
  EXPECT_EQ(Told(), "app ");
}

TEST_F(LaunchTest, TheStandAloneSceneRunsTheModifiersAroundTheAppPhase) {
  OnLaunchAttribute::PreLaunch();
  SceneManager::Open("Glimmerfold", LoadSceneMode::Single);
  OnLaunchAttribute::Launch();
  Frames(30);
  // No Init words appear in this scene; pre and post take five frames each and enclose the App
  // step.
  EXPECT_EQ(Told(), "before pre app post ");
  EXPECT_THAT(TakeLogs(), testing::AllOf(HasSubstr("Reflection"), HasSubstr("Storage:OnLaunch")));
}

TEST_F(LaunchTest, TheGamePhaseFindsWhatSleepsUnderTheHost) {
  const auto host = SceneObject::Create("Host");
  const auto loading = SceneObject::Create("Loading", host->GetTransform());
  // The panel and the tag sit on an inactive object, and the Game phase must still find them below
  // the host. SetHost therefore comes before Launching.
  loading->SetActive(false);
  const auto panel = loading->AddComponent<UIPanel>();
  loading->AddComponent<ObjectTag>()->tag = "Processing";
  OnLaunchAttribute::SetHost(host);
  GlobalCoroutine::Run(OnLaunchAttribute::Launching(LaunchType::Game));
  EXPECT_EQ(Page::GetPanel("Loading"), panel);
  EXPECT_EQ(ObjectTag::Get("Processing"), loading);
  EXPECT_TRUE(App::IsGameLaunched() && !Page::IsAnimating());
}

TEST_F(LaunchTest, TheEditorPhaseLoadsTheLanguageAndShowsTheDefaultPage) {
  Assets::Simulate();
  WriteFile(Folder() / "package/content/Match3/Pages.qs", R"({"items":{{"type":"Page","ID":"Map","defaultMode":1}}})");
  WriteFile(Folder() / "package/builtin/Languages/English.qs", R"({"content":{"a":"Apple"}})");
  AssetManager::SetInstance(New<AssetManager>());
  const auto panel = Spawn<UIPanel>();
  panel->SetVisible(false);
  GlobalCoroutine::Run(OnLaunchAttribute::Launching(LaunchType::Editor));
  ASSERT_TRUE(RunUntil(&App::IsGameLaunched));
  // Order 0 comes before order 1, and Equal and First are left out because they are marked for
  // Init alone.
  EXPECT_EQ(Told(), "editor slow ");
  EXPECT_EQ(Localization::Translate("a"), "Apple");
  EXPECT_TRUE(panel->IsShown());
}

TEST_F(LaunchTest, TheScreenIsWatched) {
  struct Tablet final : Device {
    bool IsMobile() const override { return true; }
    float Dpi() const override { return 200; }
    Rect SafeArea() const override { return {0, 20, 720, 1200}; }
  };
  Device::Replace(std::make_unique<Tablet>());
  int resizes = 0;
  App::OnScreenResize().Add([&] { ++resizes; });
  App::EndLaunch();
  Frames(3);
  EXPECT_TRUE(App::IsTablet());
  // 20 + 1200 + 60 = 1280 in height. After the resize the width is 800, so 800 - 720 = 80 is left
  // on the right.
  EXPECT_EQ(App::SafeOffset(), (Insets{0, 60, 0, 20}));
  World::Current().SetScreenSize({800, 1280});
  Frames(3);
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(App::SafeOffset().right, 80);
}

}  // namespace
}  // namespace dusk::kit
