// Starting and leaving levels, their files, and the camera.

#include "engine/scene/preferences.h"
#include "engine/ui/layer/ui_canvas.h"
#include "kit/base/text/serializator.h"
#include "kit/runtime/presentation/button.h"
#include "match3/board/space/launcher.h"
#include "match3/board/space/level_camera.h"
#include "match3/content/map/location_body.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

using kit::Serializator::ToTextData;
using testing::HasSubstr;

class SpaceTest : public BoardTest {
 protected:
  // Replaces a file that is already there, which lets a test spoil a level after LoadWorld() has
  // read the headers.
  void Ship(const std::string& name, const std::string& text) {
    WriteFile(Folder() / ("package/BundlesRes/MatchThreeLevelScriptOrdered/" + name + ".qs.txt"), text);
  }
  /// The world "W" with two levels, of which only the headers are read.
  void LoadWorld() {
    const auto list = New<LevelScriptOrderedPreviews>();
    for (const int order : {1, 2}) {
      const auto level = list->scripts.emplace_back(New<LevelScriptOrdered>());
      level->id = ToText(order);
      level->order = order;
      level->world_name = "W";
      level->chip_body = "Gem";
      Ship("level_" + level->id, ToTextData(level));
    }
    Ship("LevelsPreview", ToTextData(list));
    // Complete() runs the loading to its end at once, so the world can be searched as soon as
    // LoadWorld() returns.
    kit::RunningRoutine(InitialPoint::LevelsLoading()).Complete();
  }
  // No click handler is set here: the tag is all that connects the button with an action.
  Ref<kit::Button> BoundButton(const std::string& key) {
    const auto button = Spawn<kit::Button>();
    button->context_tag.id = "Bind." + key;
    return button;
  }
};

TEST_F(SpaceTest, ButtonsRestartCloseAndLeadThroughAWorld) {
  const auto next = BoundButton("Next"), restart = BoundButton("Restart"), close = BoundButton("Close");
  GameBinder::Bind();
  LoadWorld();
  script = LevelWorld::Find("W")->GetLevel(1);
  // The header leaves out the chip body although the file has it. Opening the space loads the rest
  // into the same script object, as the check after it shows.
  EXPECT_EQ(script->chip_body, "");
  OpenSpace();
  EXPECT_EQ(script->chip_body, "Gem");

  restart->Click();
  Frames(20);
  // A restart replaces the space, so the old reference becomes empty while the script stays the
  // same.
  EXPECT_FALSE(space);
  EXPECT_EQ(PuzzleSpace::Current()->Script(), script);
  next->Click();
  Frames(20);
  EXPECT_EQ(PuzzleSpace::Current()->Script()->ToString(), "2. Level Script Ordered");
  // The world has two levels, so nothing follows the second.
  EXPECT_FALSE(PuzzleSpace::HasNextLevel());
  close->Click();
  Frames(20);
  EXPECT_TRUE(Space::All().empty());
}

TEST_F(SpaceTest, CallsWithoutALevelOrAScriptAreLogged) {
  PuzzleSpace::Restart();
  EXPECT_THAT(TakeErrors(), HasSubstr("no open level"));
  OpenSpace();
  PuzzleSpace::Start({});
  EXPECT_THAT(TakeErrors(), HasSubstr("no level script"));
  // A refused start must leave the level that is already open alone.
  EXPECT_TRUE(space);
}

TEST_F(SpaceTest, AStoredNameCannotLeaveItsFolder) {
  LoadWorld();
  const auto ask = [](const std::string& type, const std::string& id) {
    Preferences::SetString("TestScript_Type", type);
    Preferences::SetString("TestScript_ID", id);
    return Launcher::GetTestScript();
  };
  EXPECT_EQ(ask("LevelScriptOrdered", "2")->id, "2");
  // The first call used up the stored request, so asking again without new preferences gives
  // nothing.
  EXPECT_FALSE(Launcher::GetTestScript());
  // This path leads back to the real folder, and a level "2" exists there. The error must
  // therefore come from checking the name, not from a file that was not found.
  EXPECT_THROW(ask("LevelScriptOrdered/../MatchThreeLevelScriptOrdered", "2"), BadValue);
  EXPECT_THROW(ask("LevelScriptOrdered", "/../../x"), BadValue);
}

TEST_F(SpaceTest, WhatReadingALevelFileLogsNamesTheFile) {
  LoadWorld();
  const std::string folder = "BundlesRes/MatchThreeLevelScriptOrdered/";
  // The file is spoiled after the headers were read, so the unknown type turns up only in the
  // complete load. The same message is then expected from the test script and from the list of
  // previews, each with its own file name.
  Ship("level_1", R"({"type":"QMatchThree.Core.LevelScriptOrdered","id":"1","extensions":{{"type":"Nope"}}})");
  kit::RunningRoutine(LevelWorld::Find("W")->GetLevel(1)->LoadCompletely()).Complete();
  EXPECT_THAT(TakeErrors(), HasSubstr(folder + "level_1.qs.txt: Uknown type for deserialization: Nope"));
  Preferences::SetString("TestScript_Type", "LevelScriptOrdered");
  Preferences::SetString("TestScript_ID", "1");
  // An unknown extension is logged, but the level is still returned.
  EXPECT_TRUE(Launcher::GetTestScript());
  EXPECT_THAT(TakeErrors(), HasSubstr(folder + "level_1.qs.txt: Uknown type for deserialization: Nope"));
  Ship("LevelsPreview", R"({"scripts":{{"type":"Nope"}}})");
  kit::RunningRoutine(InitialPoint::LevelsLoading()).Complete();
  EXPECT_THAT(TakeErrors(), HasSubstr(folder + "LevelsPreview.qs.txt: Uknown type for deserialization: Nope"));
}

TEST_F(SpaceTest, TheCameraKeepsTheBoardInItsAreaAndTheBackgroundFillsTheView) {
  const auto canvas = Spawn<UiCanvas>();
  const auto ui_area = Spawn<UIAreaRect>("Area", canvas->GetTransform());
  ui_area->context_tag.id = "FieldRect";
  UiRect& rect = UiRect::Of(ui_area->GetSceneObject());
  rect.SetSize({360, 640});
  rect.SetAnchoredPosition({100, -200});
  const auto location = AddPrefab<LevelMapLocationBody>("Meadow");
  location->top = 30;
  location->bottom = -1;
  script->background.name = "Meadow";
  Play({"abcd", "bcda"});

  const auto corner = [&] { return field->camera->camera->WorldToScreenPoint({0, 0, 0}); };
  // The area's centre is at (460, 440) on the screen. The board is twice as wide as high, so in an
  // area 360 wide it measures 360 × 180 and its corner lies at 460 - 180 = 280 and 440 - 90.
  EXPECT_NEAR(corner().x, 280, 0.1f);
  EXPECT_NEAR(corner().y, 440 - 90, 0.1f);
  rect.SetSize({700, 100});
  Frames();
  // Now the height is the limit: the board measures 200 × 100, so its corner is at 460 - 100 and
  // 440 - 50 = 390.
  EXPECT_NEAR(corner().x, 460 - 100, 0.1f);
  EXPECT_NEAR(corner().y, 390, 0.1f);

  const auto background = space->context->Get<LevelBackground>();
  EXPECT_NEAR(background->Size() * 5, field->camera->ViewSizeHorizontal(), 1e-4f);
  // The location's bottom is -1, so its lower edge lies one scaled unit under its position and has
  // to meet the lower edge of the view.
  EXPECT_NEAR(background->Position().y - background->Size(), field->camera->Bottom(), 1e-4f);

  const Vector2 before = field->camera->Position();
  // Shifting the edge moves the place the camera aims at by 1. Halfway through the glide it should
  // have covered about 0.5.
  field->slots->edge.x += 1;
  const auto glide = space->scheduler->Run(field->camera->RefreshPositionSmooth());
  Seconds(0.5f);
  EXPECT_NEAR(field->camera->Position().x - before.x, 0.5f, 0.05f);
  Seconds(0.6f);
  EXPECT_TRUE(glide.IsComplete());
}

TEST_F(SpaceTest, TheFieldSlidesToExactPlaces) {
  Build({"a"});
  space->scheduler->Run(field->Hiding());
  // These are 1.12 seconds in long frames, and the field must still be on its way. The exact
  // comparisons after each slide need the last step to set the target itself, not a sum of small
  // moves.
  Frames(16, 0.07f);
  EXPECT_LT(field->root->Position().x, 10);
  Seconds(0.3f);
  EXPECT_EQ(field->root->Position(), Vector3(10, 0, 0));
  space->scheduler->Run(field->Showing());
  Seconds(1.1f);
  EXPECT_EQ(field->root->Position(), Vector3());
}

TEST_F(SpaceTest, TheHookObjectHoldsTheFrameRateWhileItIsEnabled) {
  EXPECT_EQ(World::Current().target_frame_rate, 60);
  hooks->SetEnabled(false);
  EXPECT_EQ(World::Current().target_frame_rate, -1);
}

TEST_F(SpaceTest, ALevelStartsFromTheSameClockWhateverRanBeforeIt) {
  int steps = 0;
  // The handle is kept because the callback refers to a local variable and has to be removed
  // before the test returns.
  const auto counting = World::Current().On(World::Phase::FixedUpdate).Add([&steps] { ++steps; });
  // The fixed steps in each of the first frames of a level that starts after a frame of `before` seconds, and its
  // clock after them. The frames before move the leftover of the world's steps round by a quarter of a step at a time.
  const auto start_after = [&](float before) {
    Frames(1, before);
    PuzzleSpace::Start(script);
    std::vector<int> counts;
    for (int frame = 0; frame < 6; ++frame) {
      steps = 0;
      // A frame of 1 / 20 second holds 2.5 fixed steps of 0.02, so the counts alternate between
      // two and three. Which comes first depends on the leftover, and that makes a carried
      // leftover visible.
      Frames(1, 1.0f / 20);
      counts.push_back(steps);
    }
    return std::pair(counts, PuzzleSpace::Current()->time->AbsoluteTime());
  };
  const auto first = start_after(0.005f);
  // If leftovers were carried over, these starts would fall 0.01, 0.005 and 0.015 seconds past the
  // first one within a step, so all four quarters are covered.
  for (const float before : {0.01f, 0.015f, 0.01f}) EXPECT_EQ(start_after(before), first) << before;
  World::Current().On(World::Phase::FixedUpdate).Remove(counting);
}

}  // namespace
}  // namespace dusk::match3
