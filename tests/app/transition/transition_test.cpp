/*
 * Runs screen transitions from Lua in a test world and checks the events, the material's progress
 * and the cleanup that follow. The fixture installs the Lua globals for this: run subscribes to
 * three driver events and starts a transition, and heard returns the events noted since it was
 * last asked and clears the list. A test calls run, lets frames pass and then compares heard with
 * what it expects, often ALL, the full sequence in order.
 */
#include "app/base/startup.h"
#include "app/transition/transitions.h"
#include "engine/assets/asset_package.h"
#include "support/world_test.h"

namespace dusk::explore {
namespace {

using testing::HasSubstr;

class TransitionTest : public WorldTest {
 protected:
  // Handlers are added before the transition starts, so an event raised by the start itself would
  // be noted too. Each run adds three more to the current driver; if earlier ones were still
  // there, every event would be noted twice.
  TransitionTest() : WorldTest({RegisterTransitionTypes}) {
    Lua(R"(
      Driver = Native.TransitionDriver
      calls = {}
      function heard() local all = table.concat(calls, " "); calls = {}; return all end
      function run(transition)
        driver = Driver.Instance
        for _, event in ipairs {"OnScreenObscured", "OnSceneLoaded", "OnTransitionComplete"} do
          driver[event]:Add(function() calls[#calls + 1] = event end)
        end
        driver:TransitionWithDelegate(transition)
        return transition
      end
      function progress(transition) return transition.MaterialForTransitionCurrent:GetFloat("_Progress") end
      ALL = "OnScreenObscured OnSceneLoaded OnTransitionComplete")");
  }
};

TEST_F(TransitionTest, RunsOnOneDriverWhichGoesWithItsCapture) {
  // The driver's object and the capture are fetched while they live, because the last line looks
  // at them after the run has destroyed them.
  Lua(R"(
    local object = Driver.Instance.SceneObject
    assert(object.Name == "TransitionDriver" and object.Layer == 31 and object.Transform.Position.z == 99999)
    assert(Driver.Instance == Driver.Instance)
    local ripple = run(Native.RippleTransition())
    assert(heard() == "")
    frames(22)
    assert(object.Transform.ChildCount == 3 and not driver.nextTransitionImage.SceneObject.ActiveSelf)
    assert(progress(ripple) > 0.15 and progress(ripple) < 0.3)
    local capture = ripple.MaterialForTransitionCurrent.MainTexture
    assert(capture.Width == 720)
    frames(30)
    assert(heard() == ALL and progress(ripple) == 1)
    assert(object.IsDestroyed and capture.IsDestroyed))");
}

TEST_F(TransitionTest, WaitsForTheSceneAndThePredicateEvenWhenReused) {
  // Two gates hold the run back in turn. The delegate only stores done, so 60 frames bring just
  // the obscured event; after loaded() the scene event comes, but progress stays 0 until the
  // predicate returns true. The second pass reuses the object and must start from 0 again.
  Lua(R"(
    local wind = Native.WindTransition()
    wind.nextScene = "Map"
    for _ = 1, 2 do
      local loaded, ready
      Driver.LoadSceneDelegate = function(name, done) assert(name == "Map"); loaded = done end
      run(wind)
      driver.IsSceneLoaded = function() return ready end
      frames(60)
      assert(heard() == "OnScreenObscured" and progress(wind) == 0)
      loaded()
      frames(60)
      assert(heard() == "OnSceneLoaded" and progress(wind) == 0)
      ready = true
      frames(60)
      assert(heard() == "OnTransitionComplete")
    end)");
}

TEST_F(TransitionTest, StandsStillWithTimeUnlessUnscaled) {
  // Once unscaled time is switched on, the same run carries on. Its progress passes 0.9 and is
  // back at 0 at the end, whereas a ripple ends at 1.
  Lua(R"(
    Native.Time.TimeScale = 0
    local fade = run(Native.FadeTransition())
    frames(100)
    assert(progress(fade) == 0 and driver.Current == fade)
    driver.useUnscaledDeltaTime = true
    frames(50)
    assert(progress(fade) > 0.9 and fade.MaterialForTransitionCurrent.MainTexture.Width == 1)
    frames(50)
    assert(heard() == ALL and progress(fade) == 0))");
}

TEST_F(TransitionTest, AKeptDriverStartsEachRunAfresh) {
  // A kept driver is switched off instead of destroyed, so the scale of 5 that the zoom leaves on
  // it has to be undone by the next start. Three children show that the second run did not add to
  // those of the first.
  Lua(R"(
    Driver.KeepTransitionDriverInstance = true
    local pixelate = Native.PixelateTransition()
    pixelate.finalScaleEffect = Native.PixelateFinalScaleEffect.Zoom
    run(pixelate)
    frames(80)
    local kept = driver
    assert(heard() == ALL and kept.Transform.LocalScale.x == 5 and not kept.SceneObject.ActiveSelf)
    run(Native.FadeTransition())
    frames(1)
    assert(driver == kept and kept.Transform.LocalScale.x == 1 and kept.Transform.ChildCount == 3)
    frames(100)
    assert(heard() == ALL, "the first run's subscribers are gone, and the empty predicate holds nothing up"))");
}

TEST_F(TransitionTest, AReusedTransitionDoesNotFlashItsLastPicture) {
  Lua(R"(
    for property, transition in pairs {_Angle = Native.TwirlTransition(), _CellSize = Native.PixelateTransition()} do
      run(transition); frames(80)
      local last = transition.MaterialForTransitionCurrent:GetFloat(property)
      run(transition); frames(1)
      assert(transition.MaterialForTransitionCurrent:GetFloat(property) < last / 10, property)
      frames(80)
    end)");
}

TEST_F(TransitionTest, AStoredTransitionStaysLoadedForAsLongAsItRuns) {
  const Ref<AssetPackage> package = Assets::Simulate();
  WriteFile(Folder() / "package/content/Look.json", R"({"type": "Material"})");
  WriteFile(Folder() / "package/content/Wipe.json",
            R"({"type": "WindTransition", "transitionCurrent": {"$asset": "Look"}})");
  const Ref<AssetHandle> handle = package->LoadAssetSync("Wipe");
  TransitionDriver::Instance().TransitionWithDelegate(*handle->Get<WindTransition>());
  // From here on only the run can keep Wipe and its material Look loaded, so the release has to
  // come after the start.
  handle->Release();
  Frames(5);
  package->UnloadUnusedAssets();
  EXPECT_TRUE(TransitionDriver::Instance().transition_image->MainTexture());
  Frames(60);
  package->UnloadUnusedAssets();
  EXPECT_EQ(package->LoadedAssetCount(), 0);
}

TEST_F(TransitionTest, WaitsForALevelByItsIndex) {
  const Routine wait = TransitionDriver::WaitForLevelToLoad(0);
  SceneManager::Open("Map", LoadSceneMode::Single);
  // Step returns true while the wait goes on; opening Map does not end it, because index 0 is the
  // launcher scene.
  EXPECT_TRUE(wait.Step());
  SceneManager::Open(std::string(app::kLauncherScene), LoadSceneMode::Single);
  EXPECT_FALSE(wait.Step());
}

TEST_F(TransitionTest, SlicesSlideApartInTurn) {
  // The mesh is taken in the completion handler, at full distance and before the driver goes. Five
  // vertical slices of 4 vertices give 20 vertices and 10 triangles. For triangles, divisions is
  // set to 0, yet 12 vertices at 3 each make 4 triangles, so it must read back as 2. The first
  // slice's corner (-360, -640) moves down by the distance and the second slice moves up by it.
  Lua(R"(
    for _, case in ipairs {{Native.VerticalSlicesTransition, 5, 20, 4, 100}, {Native.TriangleSlicesTransition, 0, 12, 3, 200}} do
      local class, divisions, vertices, second_slice, distance = table.unpack(case)
      local slices, sink = class(), Native.VertexSink()
      slices.divisions = divisions
      run(slices)
      driver.OnTransitionComplete:Add(function() slices:OnPopulateMesh(driver.transitionImage, sink) end)
      frames(60)
      assert(#sink.Vertices == vertices and sink.TriangleCount == 2 * slices.divisions)
      assert(sink.Vertices[1].x == -360 and sink.Vertices[1].y == -640 - distance)
      assert(math.abs(sink.Vertices[second_slice + 1].y - distance) == 640)
    end)");
}

TEST_F(TransitionTest, OneTransitionMayFollowOrInterruptAnother) {
  // The second half calls TransitionWithDelegate directly, because the handlers of the first run
  // are still on the driver. Calling late() then reports a scene for the interrupted ripple, and
  // this must not add a second OnSceneLoaded.
  Lua(R"(
    run(Native.RippleTransition())
    driver.OnTransitionComplete:Add(function() run(Native.FadeTransition()) end)
    frames(200)
    assert(heard() == ALL .. " " .. ALL and driver.IsDestroyed)

    local late
    Driver.LoadSceneDelegate = function(_, done) late = done end
    local first = Native.RippleTransition()
    first.nextScene = "Map"
    run(first)
    frames(5)
    driver:TransitionWithDelegate(Native.WindTransition())
    late()
    frames(60)
    assert(heard() == "OnScreenObscured " .. ALL and driver.IsDestroyed))");
}

TEST_F(TransitionTest, ATransitionThatFailsStillRemovesTheOverlay) {
  // A refusal names the transition's class and the member that raised it, as a script's call does.
  const std::pair<const char*, const char*> cases[] = {
      {"run(Native.Special0Transition())",
       "Special0Transition.Setup: objectTemplate must be set to the scene object that it shows, got nil"},
      {"local t = Native.Special0Transition(); t.objectTemplate = Native.SceneObject(); run(t)",
       "Special0Transition.OnScreenObscured: objectTemplate must have a mesh renderer on its second child, got"},
      {"local t = Native.Special0Transition(); t.objectTemplate = shown(false); run(t)",
       "Special0Transition.OnScreenObscured: objectTemplate must hold a camera in its children, got its instance"},
      {"local t = Native.Special0Transition(); t.objectTemplate = shown(true); run(t)",
       "Special0Transition.OnScreenObscured: transitionNext must be set to the material that shows the next scene, "
       "got nil"},
      {"local t = Native.WindTransition(); t.nextScene = 'Map'; run(t)", "\"Map\""}};
  // A template with a mesh renderer on its second child, and a camera where asked.
  Lua(R"(function shown(with_camera)
    local template = Native.SceneObject("shown")
    for _, name in ipairs {"first", "screen"} do
      Native.SceneObject(name).Transform:SetParent(template.Transform, false)
    end
    template.Transform:GetChild(1).SceneObject:AddComponent(Native.MeshRenderer)
    if with_camera then template:AddComponent(Native.Engine.Camera) end
    return template
  end)");
  for (const auto& [start, message] : cases) {
    Lua(start);
    // Only the completion is looked for, since the cases fail at different steps and may raise
    // different events before it.
    Lua("frames(5); assert(heard():find('OnTransitionComplete') and driver.IsDestroyed)");
    EXPECT_THAT(TakeErrors(), HasSubstr(message));
  }
}

}  // namespace
}  // namespace dusk::explore
