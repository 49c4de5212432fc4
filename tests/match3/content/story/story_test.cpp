/*
 * Plays short stories described in JSON and checks what their commands do to the scene, to time
 * and to the scripts that listen. Build turns a list of commands, and the objects they refer to,
 * into a running chart, after which the tests advance frames or seconds and look at the result.
 * Events reach a Lua table that Heard reads and empties, while native state is read from the
 * chart's children. Assets come from files written into a simulated package, so they have to be
 * written before the command that loads them runs.
 */
#include "match3/content/story/story.h"

#include "app/base/logger.h"
#include "engine/assets/asset_package.h"
#include "engine/flowchart/flowchart_fixture.h"
#include "match3/content/story/erase_handler.h"
#include "match3/content/story/loading_commands.h"
#include "match3/content/story/playing_commands.h"

namespace dusk::match3 {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// Moves its object from x = 0 to x = 10 in ten seconds.
constexpr const char* kCart = R"({"name": "Cart", "components": [{"type": "WidgetPanel", "Enabled": false},
  {"type": "SequenceDirector", "Sequence": {"$type": "SequenceAsset", "Tracks": [{"$type": "SequenceTrack", "Clips": [
    {"$type": "SequenceAnimationClip",
     "Clip": {"$type": "AnimationClip", "Tracks": {"LocalPosition.x": [[0, 0], [10, 10]]}}}]}]}}]})";
// Starting at second 2 of a ten-second sequence leaves 8 seconds to wait.
constexpr const char* kPlayCart = R"({"type": "StoryCommands.PlayTimeline", "startTime": 2, "_waitForTimelineEnd": true,
  "sequenceDirector": {"$ref": "Cart", "component": "SequenceDirector"}, "isSuccess": true,
  "uiPanel": {"$ref": "Cart", "component": "WidgetPanel"},
  "BattleBloodDatas": [{"ProgressDatas": [{"Time": 1, "Percent": 0.5}]}]})";

// The constructor prepares the Lua side that the tests share: the table of calls, a function that
// subscribes to events by name, and one that finds the story's skip component. The latter two read
// the globals for the chart and the story when called, so they are for use after Build.
class StoryTest : public FlowchartFixture {
 protected:
  StoryTest() : FlowchartFixture({RegisterStoryTypes}) {
    Assets::Simulate();
    app::TessalLogger::SetEnableLog(true);
    // An event is noted with its first argument, as in "OnTimeScale=5.0". An object gives the bare
    // name, since its text would differ from run to run, and a missing argument gives "=nil".
    Lua(R"(
      calls = {}
      function hear(...)
        for _, event in ipairs {...} do
          chart[event]:Add(function(first) calls[#calls + 1] = event .. (type(first) == "userdata" and "" or "=" .. tostring(first)) end)
        end
      end
      function skipper() return story:GetComponent(Native.FlowchartSkip) end)");
  }

  // Emptying the table makes each check cover just the events since the one before.
  std::string Heard() { return Lua("local all = table.concat(calls, ' '); calls = {}; return all").As<std::string>(); }
  void Write(const std::string& name, const std::string& bytes) {
    WriteFile(Folder() / ("package/content/" + name), bytes);
  }
  // The result of the search is dereferenced at once, so the path must name an object that exists
  // under the chart.
  Transform& Child(std::string_view path) const { return *chart_->GetTransform().Find(path); }
  void Finger(Vector2 point, bool down = true) {
    Input::FeedTouch(0, point, down);
    Frames();
  }
};

TEST_F(StoryTest, ASequenceIsWaitedForFromItsStartTimeAndShowsTheBattlePanel) {
  Build(kPlayCart, kCart);
  Lua("hear('OnSkipBtnEnable', 'OnShowBattleInfo'); chart.OnShowBattleInfo:Add(function(...) shown = {...} end)");
  // The wait ends after 10 - 2 = 8 seconds, so 7.9 is just short of it and the further 0.2 goes
  // past.
  Seconds(7.9f);
  EXPECT_EQ(Heard(), "OnSkipBtnEnable=false OnShowBattleInfo=true");
  Lua("assert(shown[2].Name == 'Cart' and shown[3][1].ProgressDatas[1].Percent == 0.5)");
  EXPECT_FALSE(IsOver());
  Seconds(0.2f);
  EXPECT_TRUE(IsOver());
}

TEST_F(StoryTest, ASequenceIsFoundByNameOrPassedOver) {
  // Nothing is called Boat, and the wait asked for with it must not hold the story up. The second
  // command starts the cart without waiting, so the story is over while the cart has moved for one
  // second, to about x = 1.
  Build(
      R"({"type": "PlaySequenceByName", "_sourceObject": {"$ref": ""}, "_sequencePlayerName": "Boat", "_waitForSequenceEnd": true},
           {"type": "PlaySequenceByName", "_sourceObject": {"$ref": ""}, "_sequencePlayerName": "Cart"})",
      kCart);
  Seconds(1);
  EXPECT_TRUE(IsOver());
  EXPECT_NEAR(Child("Cart").LocalPosition().x, 1, 0.05f);
}

TEST_F(StoryTest, ASkipMarksCommandsUpToAStopAndNeverPassesAChoice) {
  Write("Props/Lamp.json", R"({"name": "Lamp"})");
  Write("Props/Well.json", R"({"name": "Well"})");
  // The skip should run through to the line marked as a stop. On the way the cart is put at its
  // end, Lamp is left out and Well is loaded because it asks to be done at a skip.
  Build(R"({"type": "SayCommand", "Text": "one"}, {"type": "SayCommand", "Text": "two"}, )" + std::string(kPlayCart) +
            R"(,
           {"type": "LoadObjFromBundle", "_sourceBundlePath": "Props/Lamp"},
           {"type": "LoadObjFromBundle", "_sourceBundlePath": "Props/Well", "isDoAtSkip": true},
           {"type": "SayCommand", "Text": "stop", "isSkipStop": true},
           {"type": "LoadUI", "uiName": "Choice", "option2TargetBlock": "Third"}, {"type": "SayCommand", "Text": "after"},
           {"type": "FlowBlock", "BlockName": "Third"}, {"type": "SetFlagCommand", "Variable": "third"},
           {"type": "FlowchartSkip"})",
        kCart);
  Lua(R"(hear("OnSkipTip", "OnShowBattleInfo", "OnStoryLoadUI")
         chart.OnStoryLoadUI:Add(function(_, command) choice = command end)
         skipper():Skip(); frames(2); skipper():Skip(); frames(5))");
  // Two skips bring one tip between them, and the skipped sequence does not show its battle panel.
  EXPECT_EQ(Heard(), "OnSkipTip=nil");
  EXPECT_EQ(Label().Text(), "stop");
  EXPECT_EQ(Child("Cart").LocalPosition().x, 10);
  EXPECT_TRUE(SceneObject::Find("Well(Clone)") && !SceneObject::Find("Lamp(Clone)"));

  // This skip leaves the stop but ends at the choice. The value 4 does not release it, so the
  // label stays as it was.
  Lua("skipper():Skip(); frames(5); choice.IsFinished = 4; frames(5)");
  EXPECT_EQ(Heard(), "OnStoryLoadUI=Choice");
  EXPECT_EQ(Label().Text(), "stop");
  // Answer 2 runs the block named as the second option, which sets the flag, and the line after
  // the choice is shown as well.
  Lua("choice.IsFinished = 2; frames(2)");
  EXPECT_TRUE(Flag("third"));
  EXPECT_EQ(Label().Text(), "after");
}

TEST_F(StoryTest, AHeldFingerSpeedsTimeUpUnlessItIsOnTheInterface) {
  Build(R"({"type": "FlowchartSkip"})");
  Lua("hear('OnTimeScale'); skipper():SetIsCanSpeedUp(true); chart.OnIsTouchOnUI = function() return on_ui end");
  // The finger is never lifted in this test. After 0.4 seconds the hold is too short to count, and
  // a second later time runs at 5; touching the interface gives 1 until the touch is off it again.
  Finger({10, 10});
  Seconds(0.4f);
  EXPECT_EQ(Heard(), "");
  Seconds(1);
  Lua("on_ui = true; frames(60); on_ui = false; frames(40)");
  EXPECT_EQ(Heard(), "OnTimeScale=5.0 OnTimeScale=1.0 OnTimeScale=5.0");
  // Switching the story off in mid-hold must not leave the whole game running fast.
  Lua("story:SetActive(false)");
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(StoryTest, AStoryThatIsCalledInAHurryGivesTheUsualPaceBack) {
  Write("Stories/Next.json", R"({"name": "Next", "components": [{"type": "FlowchartSkip", "_isCanSpeedUp": true},
    {"type": "Flowchart"}]})");
  Build(R"({"type": "WaitCommand"}, {"type": "CallFlowchart", "_sourceBundlePath": "Stories/Next"},
           {"type": "FlowchartSkip", "_isCanSpeedUp": true})");
  Finger({10, 10});
  Seconds(2);
  // The caller is gone and its successor, which may speed up too, still has the finger down.
  // Switching that one off has to bring the scale back to 1, not to the 5 it started under.
  EXPECT_TRUE(!chart_ && Time::TimeScale() == 5);
  SceneObject::Find("Next(Clone)")->SetActive(false);
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(StoryTest, TheScriptsCallbacksGoWithTheStory) {
  std::vector<size_t> counts;
  for (int round = 0; round < 3; ++round) {
    Build(R"({"type": "EraseHandler"})");
    // Each callback refers to an object that directly or indirectly holds it, a ring through both
    // Lua and native objects. Destroying the story has to break it, or the live count would grow
    // with each round.
    Lua(R"(local own, wipe = chart, story:GetComponent(Native.EraseHandler)
           own.OnIsTouchOnUI = function() return own == nil end
           own.OnStoryClose:Add(function() own:StopAllBlocks() end)
           wipe.eraseStartEvent = function() wipe:Init() end
           wipe.eraseProgressEvent = function() return wipe end
           story:Destroy())");
    // Lua frees an object with a finalizer in a later cycle than the one that finds it unused,
    // hence two collections.
    Lua("frames(2); collectgarbage(); collectgarbage(); frames(2)");
    // As the first round may create lasting objects, the second and third are compared.
    counts.push_back(Object::LiveCount());
  }
  EXPECT_EQ(counts[1], counts[2]);
}

TEST_F(StoryTest, LinesAdvanceByThemselvesAfterThirtyFramesOrFifteenWhenSpedUp) {
  Build(R"({"type": "SayCommand"}, {"type": "FlowchartSkip", "_isAuto": true})");
  // Returns the longest wait seen in 60 frames, or -1 if the story has not ended by then, so a
  // line that hangs cannot pass for one that waited long enough.
  const auto longest_wait = [&] {
    int longest = 0;
    for (int frame = 0; frame < 60; ++frame, Frames()) {
      longest = std::max(longest, chart_->GetComponentInChildren<DialogWriter>()->WaitingFrames());
    }
    return IsOver() ? longest : -1;
  };
  EXPECT_NEAR(longest_wait(), 30, 1);
  Lua("skipper():SetIsCanSpeedUp(true)");
  Finger({10, 10});
  // The hold needs time to take effect before the block is run again.
  Seconds(1);
  chart_->ExecuteBlock("Main");
  EXPECT_NEAR(longest_wait(), 15, 1);
}

TEST_F(StoryTest, ACalledFlowchartReplacesTheCallerWhoseObjectsArePutBack) {
  // The lamp is inactive and three times its size in the file. Once loaded it must be active, at
  // scale 1 and at the position from the command, although its parent Shelf starts inactive as
  // well.
  Write("Props/Lamp.json", R"({"name": "Lamp", "active": false, "scale": [3, 3, 3], "components": [
    {"type": "FlowchartBinds", "variables": [["flame", {"$ref": "Flame"}]]}], "children": [{"name": "Flame"}]})");
  Write("Stories/Next.json", R"({"name": "Next", "components": [{"type": "Flowchart"},
    {"type": "FlowchartBinds", "variables": [["door", {"$ref": "Door"}]]}], "children": [{"name": "Door"}]})");
  // The first two calls fail, one for its path without a folder and one for a missing asset. Each
  // logs an error and the story goes on to the next command.
  Build(
      R"({"type": "CallFlowchart", "_sourceBundlePath": "Next"}, {"type": "CallFlowchart", "_sourceBundlePath": "No/Such"},
           {"type": "LoadObjFromBundle", "_sourceBundlePath": "Props/Lamp", "spawnPositionOLD": [1, 2, 3],
            "_parentTransform": {"$ref": "Shelf", "component": "Transform"}, "_newlySpawnedObject": {"variable": "lamp"}},
           {"type": "WaitCommand"}, {"type": "CallFlowchart", "_sourceBundlePath": "Stories/Next"})",
      R"({"name": "Shelf", "active": false}, {"name": "LoadingIcon"})");
  // The lamp is taken out of the story before the call, so it would survive if destroying the
  // caller's children were all that happened. It has to go because the caller loaded it.
  Lua(R"(
    chart.OnAddFlowchart:Add(function(object) added = object:GetComponent(Native.Flowchart) end)
    frames(10)
    local lamp = chart:GetVariable("lamp")
    assert(lamp.ActiveInHierarchy and lamp.Transform.LocalPosition.y == 2 and lamp.Transform.LocalScale.x == 1)
    assert(chart:GetVariable("flame").Name == "Flame" and not story.Transform:Find("LoadingIcon"))
    lamp.Transform:SetParent(nil)
    frames(60)
    assert(story.IsDestroyed and lamp.IsDestroyed and added:GetVariable("door").Name == "Door")
    added.SceneObject:Destroy(); frames(1))");
  EXPECT_THAT(TakeErrors(), AllOf(HasSubstr("不正确的bundle路径 Next"), HasSubstr("flowchart资源加载失败No/Such")));
  // With both stories gone nothing may hold an asset any longer, so unloading brings the count to
  // zero.
  Assets::DefaultPackage().UnloadUnusedAssets();
  EXPECT_EQ(Assets::DefaultPackage().LoadedAssetCount(), 0);
}

TEST_F(StoryTest, ClosingGivesUpALoadAndASpawnNeedsItsCity) {
  Write("Props/Lamp.json", R"({"name": "Lamp"})");
  SceneObject::Create("City");
  // The first spawn names a city that does not exist and yields nothing, so OnAddFlowchart is
  // heard once. The bundle is still loading when the story closes, and its object must not turn up
  // afterwards.
  Build(
      R"({"type": "LoadObj", "_sourceObject": {"$ref": "Extra"}, "_spawnInCity": true, "_mainCityStoryPath": "Nowhere"},
           {"type": "LoadObj", "_sourceObject": {"$ref": "Extra"}, "_spawnInCity": true, "_mainCityStoryPath": "City"},
           {"type": "LoadObjFromBundle", "_sourceBundlePath": "Props/Lamp"}, {"type": "StoryCommands.Close"})",
      R"({"name": "Extra", "active": false, "components": [{"type": "Flowchart"}]})");
  Lua("hear('OnAddFlowchart', 'OnStoryClose'); frames(10)");
  EXPECT_EQ(Heard(), "OnAddFlowchart OnStoryClose=nil");
  EXPECT_TRUE(chart_ && SceneObject::Find("City/Extra(Clone)") && !SceneObject::Find("Lamp(Clone)"));
}

TEST_F(StoryTest, ALoadedPictureStaysForAsLongAsItsCommand) {
  Write("Art/Faces/Wren.png", Image(4, 4).EncodePng());
  Build(
      R"({"type": "LoadSprite", "_sourceBundlePath": "Art/Faces/Wren", "_targetImage": {"$ref": "Face", "component": "UiImage"}})",
      R"({"name": "Face", "components": [{"type": "UiImage"}]})");
  // Loading takes a number of frames that is not fixed. Without a picture the rest of the test
  // would prove nothing, so it stops here.
  ASSERT_TRUE(RunUntil([&] { return !!Child("Face").GetComponent<UiImage>()->sprite; }));
  // The command owns what it loaded: once it is destroyed, the image must let go of the sprite.
  chart_->GetComponent<LoadSprite>()->DestroyImmediate();
  EXPECT_FALSE(Child("Face").GetComponent<UiImage>()->sprite);
}

TEST_F(StoryTest, SkeletonsAreWaitedForOneLapAndATransitionUntilItCovers) {
  const std::string data = R"("Data": {"$type": "SkeletonData", "Bones": [{"name": "body"}],
    "Animations": {"bow": {"tracks": {"body.rotation": [[0, 0], [1, 30]]}}}})";
  Build(R"({"type": "PlaySkeletonAnim", "skeletonAnimation": {"$ref": "Hero", "component": "SkeletonAnimation"},
            "animationName": "bow", "loop": true, "timeScale": 2},
           {"type": "StopSkeletonAnim", "skeletonAnimation": {"$ref": "Hero", "component": "SkeletonAnimation"}},
           {"type": "PlayDynamicSkeletonAnim", "skeletonParentNode": {"$ref": "", "component": "Transform"}, "animationName": "none"},
           {"type": "PlayDynamicSkeletonAnim", "skeletonParentNode": {"$ref": "", "component": "Transform"}, "animationName": "bow"},
           {"type": "SceneTransition", "transition": {"$type": "FadeTransition", "duration": 5}})",
        R"({"name": "Hero", "components": [{"type": "SkeletonAnimation", )" + data + R"(}]},
           {"name": "Icon", "components": [{"type": "SkeletonGraphic", )" +
            data + "}]}");
  // One lap of the hero takes 1 / 2 = 0.5 seconds at double speed, although it loops, and one of
  // the icon takes 1, so 1.45 is just short of both. The transition of five seconds is not waited
  // out, as the story is over by 1.7.
  Seconds(1.45f);
  EXPECT_FALSE(IsOver());
  Seconds(0.25f);
  EXPECT_TRUE(IsOver());
  EXPECT_THAT(TakeErrors(), HasSubstr("none"));
  Skeleton& hero = Child("Hero").GetComponent<SkeletonAnimation>()->GetSkeleton();
  EXPECT_EQ(hero.scale.x, -1);
  // Waiting listens for the end of a lap, and no listener may be left behind once the animation
  // has been stopped.
  EXPECT_TRUE(!hero.GetCurrent(0) && hero.on_complete.IsEmpty());
}

TEST_F(StoryTest, APictureIsWipedByDotsAndStrokesAndGoesWhenTheFingerLifts) {
  Build(R"({"type": "WaitForFlagCommand", "Variable": "wipeOut"})");
  const Ref<UiImage> image = Spawn<UiImage>("Fog", Child("Canvas"));
  image->SetTexture(New<Texture>(Image(200, 102, {9, 9, 9, 255})));
  image->FitToSprite();
  // The object is handed over as an argument of a Lua function, which keeps the component in a
  // global for the lines below.
  Lua("return function(object) wipe = object:AddComponent(Native.EraseHandler) end")
      .As<Function>()(image->GetSceneObject());
  // The picture is prepared when the wiping starts, and the latest share is kept for the checks.
  Lua("wipe.eraseStartEvent = function() wipe:Init() end; wipe.eraseProgressEvent = function(now) share = now end");
  Frames();
  Finger({360, 640});
  Finger({360, 640}, false);
  Lua("assert(wipe.eraseLength == 7845 and math.abs(share - 0.38) < 1e-6)");
  EXPECT_TRUE(Flag("firstWipe"));

  // The finger stays down between the two points, so they form one stroke across the picture,
  // which spans x 260 to 460 around the middle of the screen.
  for (const float x : {261, 459}) Finger({x, 640});
  Lua("assert(share >= 0.95 and not wipe.isFinish)");
  // Enough has been wiped already, but the picture goes when the finger lifts, which also sets the
  // flag the story waits for.
  Finger({459, 640}, false);
  Frames(2);
  EXPECT_TRUE(IsOver() && !image->Enabled());

  World::Current().SetScreenSize({720, 51});
  Lua("wipe:Init(); assert(wipe.eraseLength == 0 and math.abs(wipe.finishPercent - 0.45) < 1e-6)");
  // This pixel lay under the first dot; that it is opaque again shows that Init starts from an
  // unwiped picture.
  EXPECT_EQ(image->GetTexture()->GetPixel(100, 50).a, 1);
}

}  // namespace
}  // namespace dusk::match3
