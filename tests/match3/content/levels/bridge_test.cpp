/*
 * Plays whole levels through the script bridge: levels written as text files or built in code are
 * started and steered by Lua calls on Utils, and the hooks' reports, collected in order in called,
 * are compared with the expected sequence. The catalogue has to be read before a level text that
 * names its items, and a started level needs AwaitBoard before a move. The last fixture replays a
 * level many times, ends it from inside a hook or after a given number of frames, and compares the
 * number of live objects with that of an undisturbed run.
 */
#include "engine/assets/asset_package.h"
#include "engine/core/types/json.h"
#include "kit/base/text/serializator.h"
#include "kit/pages/localization/localization.h"
#include "match3/board/space/level_camera.h"
#include "match3/content/bridge/match3_debug.h"
#include "match3/content/bridge/match3_utils.h"
#include "match3/content/levels/level_test.h"

namespace dusk::match3 {
namespace {

using testing::HasSubstr;
using Bridge = LevelTest;

// Holds the items that the level text below refers to by ID. The chip's reward of 20 gives the
// score of 60 for one match of three.
constexpr std::string_view kLeastCatalogue = R"({items: {
  {type: QMatchThree.Core.ItemColorPalette, ID: Palette, color: {FF0000FF, 00FF00FF, 0000FFFF}},
  {type: QMatchThree.Core.SimpleChip, ID: Chip, storageElementFlags: 2, scoreReward: 20},
  {type: QMatchThree.Core.StraightChipPhysic, ID: Straight, acceleration: 40, speedMax: 20, speedInitial: 2},
  {type: QMatchThree.Core.MatchThreeGameplay, ID: Swap, swapDuration: 0.2},
  {type: QMatchThree.Core.LevelMovements, ID: Moves},
  {type: QMatchThree.Core.ColorCollectionGoal, ID: Colors}
}})";

// The connections contain a bracket followed by a quote, which would end a plain raw string, hence
// the delimiter. The row has the colours 0, 0, 1, 0, so swapping the last two cells makes three of
// colour 0, just what the goal counts. A connection reads (node, port)-(node, port).
constexpr std::string_view kLeastLevel = R"kit({
  type: QMatchThree.Core.LevelScriptBase,
  id: least,
  colorSettings: {type: QMatchThree.Core.FixedSizeColorSettings, count: 3},
  extensions: {{type: ContentInfo, ID: Moves, count: 2}},
  nodes: {
    {type: QMatchThree.Core.OnLaunchNode, ID: 0},
    {type: QMatchThree.Core.BuildLevelNode, ID: 1, level: {
      type: QMatchThree.Core.Level, size: 4x1, gamePlay: Swap, physic: Straight, seed: 1,
      layers: {{type: QMatchThree.Core.AllSlotsLayer, default: 1}},
      slots: {
        {type: SlotInfo, coordinate: 0x0, content: {{type: ContentInfo, ID: Chip, info: {type: ItemColorInfo, t: 1, ID: 0}}}},
        {type: SlotInfo, coordinate: 1x0, content: {{type: ContentInfo, ID: Chip, info: {type: ItemColorInfo, t: 1, ID: 0}}}},
        {type: SlotInfo, coordinate: 2x0, content: {{type: ContentInfo, ID: Chip, info: {type: ItemColorInfo, t: 1, ID: 1}}}},
        {type: SlotInfo, coordinate: 3x0, content: {{type: ContentInfo, ID: Chip, info: {type: ItemColorInfo, t: 1, ID: 0}}}}
      },
      extensions: {{type: ContentInfo, ID: Colors, colcount: 3, info: {type: ItemColorInfo, t: 1, ID: 0}}}
    }},
    {type: QMatchThree.Core.LevelCompleteNode, ID: 2}
  },
  connections: {"(0, 0)-(1, 0)", "(1, 1)-(2, 0)"}
})kit";

TEST_F(Bridge, TheLeastLevelIsWonAndThenLost) {
  LevelContent::GetStorage().Deserialize(Reader(kLeastCatalogue));
  WriteFile(Folder() / "package/content/Levels/least.txt", kLeastLevel);
  const auto won = AddPage("LevelComplete");
  const auto lost = AddPage("LevelFailed");
  const auto score = AddLabel("Score");

  Lua("Utils.StartGame(nil, 'Levels/least', true)");
  AwaitBoard();
  Swipe({2, 0}, {3, 0});
  // Waits for the page instead of a fixed time, as the reports listed below come one after another
  // before it opens.
  FramesUntil([&] { return won->ActiveSelf(); });
  Frames();
  EXPECT_EQ(std::exchange(called, ""), "move match-end goals complete end hide ");
  EXPECT_EQ(score->Text(), "60");
  EXPECT_FALSE(field);
  EXPECT_FALSE(lost->ActiveSelf());

  // The page is closed by hand, so that the last check can show that the lost level did not open
  // it again.
  won->SetActive(false);
  // The match yields three chips and the goal now asks for four. With the count set to 1 the same
  // swap is also the last move, so the level fails.
  WriteFile(Folder() / "package/content/Levels/hard.txt", Replace(kLeastLevel, "colcount: 3", "colcount: 4"));
  Lua("Utils.StartGame(nil, 'Levels/hard', true)");
  AwaitBoard();
  Lua("Utils.SetMoveCount(1)");
  Settle();
  Swipe({2, 0}, {3, 0});
  EXPECT_TRUE(lost->ActiveSelf());
  Seconds(3);
  EXPECT_EQ(called, "move match-end fail end ");
  EXPECT_FALSE(field);
  EXPECT_FALSE(won->ActiveSelf());
}

TEST_F(Bridge, ALevelTextThatCannotBePlayedSaysWhy) {
  LevelContent::GetStorage().Deserialize(Reader(kLeastCatalogue));
  // Each case replaces one piece of the level text: a cell given twice, a port 5 that the node
  // does not have, and a node 7 that does not exist.
  const struct {
    const char* from;
    const char* to;
    const char* error;
  } cases[] = {
      {"coordinate: 3x0", "coordinate: 1x0", "it has the cell (1, 0) twice"},
      {"\"(0, 0)-(1, 0)\"", "\"(0, 0)-(1, 5)\"",
       "its connection \"(0, 0)-(1, 5)\" names a node or a port that is not there"},
      {"\"(1, 1)-(2, 0)\"", "\"(1, 1)-(7, 0)\"", "its connection \"(1, 1)-(7, 0)\" names a node or a port"},
  };
  for (size_t index = 0; index < std::size(cases); ++index) {
    const auto& [from, to, error] = cases[index];
    // Each under a name of its own, since a level that has been read is kept.
    const std::string name = Format("spoilt{0}", index);
    WriteFile(Folder() / Format("package/content/Levels/{0}.txt", name), Replace(kLeastLevel, from, to));
    Lua(Format("Utils.StartGame(nil, 'Levels/{0}', true)", name));
    Seconds(2);
    // The message names the level by the id in its text, which is still "least" although the file
    // is called otherwise.
    EXPECT_THAT(TakeErrors(), HasSubstr(Format("\"least\" cannot be played: {0}", error)));
    // The space exists but has no field: the fault is found before a board is built.
    EXPECT_FALSE(PuzzleSpace::Current()->GetField()) << to;
  }
}

TEST_F(Bridge, AnErrorInTheTextHookDoesNotKeepALevelFromFailing) {
  const auto reason = AddLabel("LevelFailed.Reason");
  const Ref<kit::LocalizedText> text = LevelContent::GetItem<LevelGoal>("Colors")->fail_reason;
  // Gives the catalogue's goal a reason that must be looked up, so that showing the failure calls
  // the text hook.
  text->localized = true;
  text->key = "TooFew";
  LimitMoves(2);
  AddGoal("Colors", 9, ItemColorInfo::ByID(0));
  Start();
  // The hook raises an error just when the reason is needed. The level must still report its
  // failure, and the label falls back to the bare key.
  Lua("Utils.SetGetText(function() error('no texts') end); Utils.SetMoveCount(0)");
  Settle();
  EXPECT_THAT(TakeErrors(), HasSubstr("no texts"));
  EXPECT_EQ(called, "fail end ");
  EXPECT_EQ(reason->Text(), "TooFew");
}

TEST_F(Bridge, AVetoedFailureWaitsForTheScripts) {
  hooks->GetSceneObject().AddComponent<Match3Debug>();
  const auto reason = AddLabel("LevelFailed.Reason");
  LimitMoves(2);
  AddGoal("Colors", 9, ItemColorInfo::ByID(0));
  Start();
  // These two moves use up the limit while the goal of nine is far off. The scripts veto the
  // failure, so the level neither ends nor lets the player go on.
  Move(0);
  Move(1);
  EXPECT_FALSE(field->gameplay->IsWaitingForPlayerTurn());
  // Resuming alone brings no new moves, so the board keeps waiting for the scripts.
  Lua("Utils.Resume()");
  Settle();
  EXPECT_FALSE(field->gameplay->IsWaitingForPlayerTurn());

  Lua("Utils.AddMovements(5)");
  Settle();
  EXPECT_TRUE(field->gameplay->IsWaitingForPlayerTurn());
  // The count stood at 0, so the five added are exactly what is left.
  EXPECT_EQ(space->context->Get<LevelMovements>()->moves_left, 5);

  // Without the hook nothing vetoes the failure, and setting the count to 0 ends the level.
  Lua("hooks.ShouldFail = nil; Utils.SetMoveCount(0)");
  Settle();
  // The level has already failed. Another Fail must not be reported again and added moves must not
  // revive it, so "fail end " stands only once below.
  Lua("Utils.Fail(); Utils.AddMovements(3)");
  Seconds(2);
  EXPECT_EQ(called, "move match-end move match-end fail end ");
  EXPECT_EQ(reason->Text(), "Too few chips");
}

TEST_F(Bridge, ACustomLimitCountsOnlyOnceTheScriptsHaveSetIt) {
  script->extensions.push_back(Design("Custom"));
  AddGoal("Colors", 9, ItemColorInfo::ByID(0));
  Start();
  Move(0);
  EXPECT_EQ(space->context->Get<LevelLimitation>()->GetUnits(5), 1);
  // The limit takes effect here: the move made before did not end the level, and of the next two
  // the second does.
  Lua("Utils.SetBonusCount(2)");
  Settle();
  Move(1);
  EXPECT_FALSE(field->gameplay->IsLevelFailed());
  Move(2);
  EXPECT_TRUE(field->gameplay->IsLevelFailed());
}

TEST_F(Bridge, SteeringWithoutALevelOnlyLogs) {
  // The strings stop before the closing bracket, which is added below, so that a call with an
  // argument and one without can share the loop.
  for (const std::string call :
       {"Resume(", "AddMovements(1", "SetMoveCount(1", "SetBonusCount(1", "Fail(", "FastForward("}) {
    Lua("Utils." + call + ")");
    EXPECT_THAT(TakeLogs(), HasSubstr("no level")) << call;
  }
  // Closing a board that is not there does nothing, and the centre of no board is the zero vector.
  Lua("Utils.DestroyBoard()");
  EXPECT_EQ(Match3Utils::GetBoardCenter(), Vector3());
}

TEST_F(Bridge, ABadLevelTextLeavesTheOpenLevelAlone) {
  Start();
  // Three ways to be unplayable: no file is written for the first name, the second file is empty,
  // and the third holds a Level where a level script is expected.
  WriteFile(Folder() / "package/content/Levels/empty.txt", "");
  WriteFile(Folder() / "package/content/Levels/other.txt", "{type: QMatchThree.Core.Level}");
  for (const std::string name : {"missing", "empty", "other"}) {
    Lua("Utils.StartGame('', 'Levels/" + name + "', false)");
    Frames(10);
    EXPECT_THAT(TakeErrors(), HasSubstr("\"Levels/" + name + "\" is not started"));
    // The refused start must leave the running board and the guide flag as they were, though the
    // call passed false, which turns the guide on when a level does start.
    EXPECT_TRUE(field);
    EXPECT_FALSE(Match3Utils::IsGuide());
  }
  EXPECT_TRUE(Lua("return Utils.CreateLevel('', 'Levels/empty')").IsNil());

  // StartGame also takes a script made by CreateLevel. The old field is gone as soon as the call
  // returns, while the new board takes some frames.
  Lua("Utils.StartGame(Utils.CreateLevel('', 'Levels/1'))");
  EXPECT_FALSE(field);
  AwaitBoard();
}

TEST_F(Bridge, WhatReadingALevelLogsNamesItsFile) {
  // The entry in extensions has no type. The level is still created, and the logged error begins
  // with the path of its file, which tells the reader where to look.
  WriteFile(Folder() / "package/content/Levels/broken.txt",
            "{type: QMatchThree.Core.LevelScriptOrdered, extensions: {{ID: Moves, count: 12}}}");
  EXPECT_FALSE(Lua("return Utils.CreateLevel('', 'Levels/broken')").IsNil());
  EXPECT_THAT(TakeErrors(), HasSubstr("Levels/broken: 'type' parameter is empty or doesn't exist"));
}

TEST_F(Bridge, TheScriptsReachTheBoardsPlaceItsTextsAndItsEnd) {
  // The depth of 7 must not reach the scripts: the centre is returned with z at 0.
  Show<UIAreaRect>("FieldRect")->GetTransform().SetPosition({360, 500, 7});
  Start();
  EXPECT_EQ(Lua("return Utils.GetBoardCenter()").As<Vector3>(), Vector3(360, 500, 0));
  Lua("Utils.SetGetText(function(key) return key .. '!' end)");
  EXPECT_EQ(kit::Localization::Translate("Go"), "Go!");

  Lua("Utils.StartGame('', 'Levels/1', false); assert(Utils.IsGuide())");
  AwaitBoard();
  // The function is called once the board is gone, so the check for closed comes after the frames.
  Lua("Utils.CloseBoard(function() closed = true end)");
  Frames(20);
  EXPECT_FALSE(PuzzleSpace::Current());
  Lua("assert(closed)");
}

TEST_F(Bridge, TheCompanionReportsHitsFliesMarkersAndTakesTheLevelAlong) {
  const auto companion = hooks->GetSceneObject().AddComponent<Match3Debug>();
  companion->fly_template = AddPrefab<SpaceObject>("Marker")->GetSceneObject();
  // With no button to tap, InitTapToContinue answers false. The hook keeps the report in a global
  // variable, where the test reads it back.
  Lua("assert(not Utils.InitTapToContinue()); hooks.OnHit = function(text) report = text end");
  Start();
  Move(0);

  const auto report = Lua("return report").As<std::string>();
  // The beginning and the end are compared as text because the scripts receive exactly this JSON;
  // the coordinates between them are checked after parsing.
  EXPECT_THAT(report, testing::StartsWith(R"({"reason":"Matching","mixName":"Plain","points":[{"x":)"));
  EXPECT_THAT(report, testing::EndsWith(R"("type":"Known_0"}],"Count":3})"));
  const auto hit = ParseJson(report).As<Match3Debug::HitInfo>();
  EXPECT_LT(hit.points.at(0).x, hit.points.at(1).x);

  // The bonus is reported at the cell (1, 0), the middle chip of the match before. Its marker must
  // stand at the same x as the second point of the hit, so both go through the same conversion of
  // positions.
  hooks->bonus({At(1, 0).Position(), 0});
  Seconds(0.5f);
  const auto marker = SceneObject::Find("Marker(Clone)");
  EXPECT_NEAR(marker->GetTransform().Position().x, hit.points.at(1).x, 0.01f);
  // About two seconds after the bonus the marker has removed itself, and the reference to it tests
  // false.
  Seconds(1.6f);
  EXPECT_FALSE(marker);

  // The companion owns the end of the level as well: destroying it closes the space.
  companion->DestroyImmediate();
  EXPECT_FALSE(PuzzleSpace::Current());
}

// Ends a level at awkward moments and checks that nothing of it stays alive. An undisturbed run
// gives the number of objects that remain for good, and the disturbed runs must come back to
// exactly that number.
class Interruption : public LevelTest {
 protected:
  static constexpr std::array kCalls = {"DestroyBoard", "Restart", "Fail"};

  Interruption() {
    LimitMoves(2);
    Then<LevelCompleteNode>(*build);
    hooks->GetSceneObject().AddComponent<Match3Debug>();
    // Removes the veto, so that a level whose moves are used up fails by itself.
    hooks->should_fail = {};
    // The first report makes the stage camera, which stays.
    hooks->on_hit = [](const std::string&) {};
  }
  /// Matches the three a, and then the three c.
  void PlayFor(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      Frames(1, 0.05f);
      // The field is fetched again in each frame, since a hook may have closed or restarted the
      // level during the last one.
      field = PuzzleSpace::Current() ? PuzzleSpace::Current()->GetField() : nullptr;
      if (!field || !field->gameplay || !field->gameplay->IsWaitingForPlayerTurn()) continue;
      // Each turn has its own group of four cells: turn 0 swaps (2, 0) with (3, 0), turn 1 swaps
      // (6, 0) with (7, 0). No further swap is made while the last has not been matched.
      const int x = 4 * field->gameplay->Turns() + 2;
      if (!field->gameplay->HasUnmatchedMove()) Gameplay().Swap({x, 0}, {x + 1, 0});
    }
  }
  size_t ObjectsOnceClosed() {
    Frames(10);
    // What could still hold objects is let go before the count: the board, the garbage of Lua and
    // the test's own field. The frames after it give delayed removals time to happen.
    Lua("Utils.DestroyBoard(); collectgarbage()");
    field = {};
    Frames(3);
    return Object::LiveCount();
  }
  /// Plays the level undisturbed to that end, and gives the objects that stay.
  size_t Rehearse(const std::string& ending) {
    Launch();
    PlayFor(100);
    // The run is a fair measure only if the level really got to its end, so the last reports are
    // checked first.
    EXPECT_THAT(called, testing::EndsWith(ending));
    return ObjectsOnceClosed();
  }
  void InterruptFrom(std::initializer_list<std::string_view> functions, size_t objects) {
    for (const char* call : kCalls) {
      for (const std::string_view function : functions) {
        // The hook removes itself before it makes the call, so a restarted level does not trigger
        // it again without end. For hooks.OnHit and Restart the text reads: hooks.OnHit =
        // function() hooks.OnHit = nil; heard = true; Utils.Restart(); return false end.
        Lua(Format("heard = false; {0} = function() {0} = nil; heard = true; Utils.{1}(); return false end", function,
                   call));
        Launch();
        PlayFor(100);
        // A hook that was never called would make the object count below prove nothing.
        EXPECT_TRUE(Lua("return heard").As<bool>()) << function;
        EXPECT_EQ(ObjectsOnceClosed(), objects) << call << " in " << function;
      }
    }
  }
};

TEST_F(Interruption, AWonLevelMayBeEndedFromEveryHookAndAtAnyFrame) {
  AddGoal("Colors", 3, ItemColorInfo::ByID(0));
  const size_t objects = Rehearse("hide ");
  InterruptFrom({"hooks.OnMoveChange", "hooks.OnHit", "hooks.OnMatchEnd", "hooks.OnAllGoalsAreReached",
                 "hooks.OnComplete", "hooks.OnEnd", "hooks.OnBeforeHide"},
                objects);

  for (const std::string call : kCalls) {
    // Steps of seven try the frames 1, 8, 15 and so on up to 99, which covers the swap, the match
    // and the ending without trying each frame.
    for (int frames = 1; frames < 100; frames += 7) {
      Launch();
      PlayFor(frames);
      // By the later frames the level may already have closed itself, and then there is nothing to
      // end.
      if (PuzzleSpace::Current()) Lua("Utils." + call + "()");
      PlayFor(30);
      EXPECT_EQ(ObjectsOnceClosed(), objects) << call << " after " << frames;
    }
  }
}

TEST_F(Interruption, ALostLevelMayBeEndedFromEveryHook) {
  build->level->extensions.push_back(Design("Scripted"));
  // A short name for the class, so that its functions can be replaced by the same text pattern as
  // the hooks.
  Lua("Goal = Native.QMatchThree.Core.LevelGoalDelegate");
  // The rehearsal is an argument, so it is finished before InterruptFrom replaces its first
  // function.
  InterruptFrom({"hooks.ShouldFail", "hooks.OnFail", "hooks.OnEnd", "Goal.IsCompleteFunc", "Goal.IsFailedFunc"},
                Rehearse("match-end fail end "));
}

TEST_F(Interruption, AStuckLevelMayBeEndedFromItsHook) {
  // The row "aaba" allows one match and then leaves no move. With this flag set the mode tries to
  // shuffle, and the level fails when that does not help.
  LevelContent::GetItem<PlainMode>()->needs_moves = true;
  build->level = MakeLevel({"aaba"});
  InterruptFrom({"hooks.OnShuffle"}, Rehearse("shuffle fail end "));
}

}  // namespace
}  // namespace dusk::match3
