/*
 * Runs whole levels as scripts of connected nodes and checks when each node lets control pass to
 * the next. A test hangs nodes behind `build`, starts the level, plays moves, and reads what
 * happened from two records: the script's log through TakeLogs() and the hook names gathered in
 * `called`. The Completion fixture adds a colour goal, the pages of a result and a fast-forward
 * button, and follows a win from the last swap through its bonus to the result page. Nodes and
 * level settings have to be in place before Start() or Launch(), because the running level is read
 * from text written there.
 */
#include "kit/runtime/presentation/button.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/outline/slots_body.h"
#include "match3/content/hud/score_hud.h"
#include "match3/content/levels/level_test.h"
#include "match3/content/pieces/blockers.h"
#include "match3/content/script/layers_controller_node.h"

namespace dusk::match3 {
namespace {

using testing::HasSubstr;
using Flow = LevelTest;

TEST_F(Flow, NodesWaitForTheBoardTheMovesAndTheGoals) {
  AddGoal("Pieces", 9);
  const auto started = script->AddNode<OnFieldStartNode>();
  // The same two ports are connected twice, yet "started" is expected in the log once: a doubled
  // connection must not double the push.
  for (int twice = 0; twice < 2; ++twice) script->Connect(build->output_port, started->events_port);
  Announce(started->output_port, "started");
  const auto settled = Then<WaitTaskNode>(*Then<ClickDisableNode>(*build));
  Announce(settled->output_port, "settled");
  const auto no_turn = Then<WaitTurnNode>(*settled);
  // Zero turns to wait for must let control through at once. If this node took a turn for itself,
  // the next one would need a third move and the guide would still be on after Move(1).
  no_turn->turns_count = 0;
  const auto two_turns = Then<WaitTurnNode>(*no_turn);
  two_turns->turns_count = 2;
  const auto reached = Then<WaitGoalsReachedNode>(*Then<ClickEnableNode>(*two_turns));
  const auto destroyed = Then<DestroyFieldNode>(*reached);
  Announce(Then<DestroyFieldNode>(*destroyed)->output_port, "gone");
  // No field is left when this node is reached, and its text must stay out of the log: clearing
  // without a field ends the branch, while a second destroy still passes control on to "gone".
  Announce(Then<ClearFieldNode>(*destroyed)->output_port, "cleared without a field");

  Start();
  EXPECT_EQ(TakeLogs(), "started\nsettled\n");
  // Each move takes three chips. After the first, one of two turns is missing and input is still
  // guided; after the second, clicks are enabled again but the goal stands at 6 of 9; the third
  // makes it 9 of 9 and the field is destroyed.
  Move(0);
  Lua("assert(Utils.IsGuide())");
  Move(1);
  Lua("assert(not Utils.IsGuide())");
  EXPECT_TRUE(field);
  Move(2);
  Frames(5);
  EXPECT_FALSE(field);
  EXPECT_EQ(TakeLogs(), "gone\n");
}

TEST_F(Flow, WaitsOnAKilledFieldEndWithoutAPush) {
  Announce(Then<WaitTurnNode>(*build)->output_port, "moved");
  Announce(Then<WaitGoalsReachedNode>(*build)->output_port, "won");
  Then<LevelCompleteNode>(*build);
  Start();
  const size_t routines = space->scheduler->Routines().size();
  field->Kill();
  Frames(5);
  // The three nodes behind `build` each hold one waiting routine. All three have to end once their
  // field is dead, without a push to the log nodes and without a call to the hooks.
  EXPECT_EQ(space->scheduler->Routines().size(), routines - 3);
  EXPECT_EQ(TakeLogs() + called, "");
}

TEST_F(Flow, ASecondBuildReplacesTheFieldAndKeepsTheScore) {
  // The second build is held back by a turn, so it starts only once the first field has scored its
  // 30 points. The new board "ab" has nothing to match, so the 30 found at the end can only be
  // carried over.
  const auto second = Then<BuildLevelNode>(*Then<WaitTurnNode>(*build));
  second->level = MakeLevel({"ab"});
  Start();
  const Ref<Field> first = field;
  Move(0);
  AwaitBoard();
  EXPECT_FALSE(first);
  EXPECT_EQ(Print(), Rows{"ab"});
  EXPECT_EQ(Points(), 30);
}

TEST_F(Flow, ALevelThatCannotBePlayedStopsAtItsBuild) {
  build->level->game_play = "Unknown";
  Announce(build->output_port, "built");
  // Launch() is used instead of Start() because no field ever begins to play here, and
  // AwaitBoard() would run to the frame limit and throw.
  Launch();
  Seconds(2);
  EXPECT_THAT(TakeErrors(), HasSubstr("no play mode"));
  EXPECT_EQ(TakeLogs(), "");
  EXPECT_FALSE(PuzzleSpace::Current()->GetField());
}

TEST_F(Flow, ClearingWaitsUntilTheChipsHaveFallen) {
  build->level = MakeLevel({"a.", "..", "b#"});
  Announce(Then<ClearFieldNode>(*build)->output_port, "cleared");
  Launch();
  Rows last_with_chips;
  // The board is cleared soon after it is built, so it is sampled every frame and the last picture
  // that still holds a chip is kept. That picture has to show "a" already resting on "b", which
  // proves that the clearing did not cut its fall short.
  FramesUntil([&] {
    field = PuzzleSpace::Current() ? PuzzleSpace::Current()->GetField() : nullptr;
    if (field && field->IsBuilt() && field->field_context->Contains<Chip>()) last_with_chips = Print();
    // TakeLogs() hands out the log and empties it, so the comparison sees only what was written
    // since the frame before.
    return TakeLogs() == "cleared\n";
  });
  Settle();
  // The "#" outlives the clearing, which takes only the chips.
  EXPECT_EQ(last_with_chips, Rows({"..", "a.", "b#"}));
  EXPECT_EQ(Print(), Rows({"..", "..", ".#"}));
}

TEST_F(Flow, LayersShowAndHideCellsThatKeepTheirContent) {
  using enum LayersControllerNode::LayerState;
  const auto body = AddPrefab<SlotsBody>("Board");
  const auto cell_sprite = SceneObject::Create("Cell", body->GetTransform())->AddComponent<SpriteRenderer>();
  body->slot_background = cell_sprite;
  LevelContent::GetItem<LevelGameplay>()->slot_renderer = "Board";
  build->level = MakeLevel({"abcd"});
  build->level->layers.clear();
  const auto& cells = build->level->slots;
  for (const auto& [id, first] : {std::pair{"left", 0}, {"right", 2}}) {
    const auto layer = New<SlotLayer>();
    layer->id = id;
    layer->is_default = first == 0;
    layer->SetSelection({cells[first], cells[first + 1]});
    build->level->layers.push_back(layer);
  }
  // Each step pairs the actions of one node with the board expected after it; "_" is a cell that
  // is not shown. The first step also names a layer that does not exist, which must be passed over
  // without stopping the action after it.
  const std::vector<std::pair<std::vector<LayersControllerNode::LayerAction>, std::string>> steps = {
      {{{"unknown", Hide}, {"left", Show}}, "ab__"},
      {{{"right", OnlyThis}}, "__cd"},
      {{{"left", Show}}, "abcd"},
      {{{"right", Hide}}, "ab__"},
  };
  // Each layer node is chained behind the one before with a wait for a turn between them, so a
  // single OnNextTurn() in the loop below releases exactly one step.
  Ref<ActionNode> last = build;
  for (const auto& [actions, board] : steps) {
    const auto node = Then<LayersControllerNode>(*Then<WaitTurnNode>(*last));
    node->layers = actions;
    Announce(node->output_port, "changed");
    last = node;
  }

  Start();
  const Ref<Chip> first_chip = ChipAt(0, 0);
  for (const auto& [actions, board] : steps) {
    field->gameplay->OnNextTurn();
    FramesUntil([&] { return TakeLogs() == "changed\n"; });
    Settle();
    EXPECT_EQ(Print(), Rows{board});
    // The chip is held from the start and must be switched off and on with its cell. A chip made
    // anew would print the same letter but would not be the same object, which the last check of
    // the test compares.
    EXPECT_EQ(first_chip->Enabled(), board.starts_with("a")) << board;
    // Each cell carries one background sprite, so a cell that is shown again must not gain a
    // second one.
    EXPECT_EQ(field->root->GetComponentsInChildren<SpriteRenderer>().size(), field->slots->all.size()) << board;
    EXPECT_TRUE(field->gameplay->shuffle_lockers.empty());
  }
  EXPECT_EQ(ChipAt(0, 0), first_chip);
}

TEST_F(Flow, ABigBlockInCellsThatAreShownCoversThemAll) {
  AddItem<BigSimpleBlock>("Big");
  Legend('B', "Big");
  build->level = MakeLevel({"ab..", "cdB."});
  build->level->layers.clear();
  const auto hall = New<SlotLayer>();
  hall->id = "hall";
  hall->is_default = true;
  std::vector<Ref<SlotInfo>> left;
  for (const Ref<SlotInfo>& cell : build->level->slots) {
    // Only the columns 0 and 1 belong to the default layer, so the block at column 2 starts out
    // hidden. Once "all" is shown it must fill two by two cells, from its own cell to the right
    // and upwards.
    if (cell->coordinate.X() < 2) left.push_back(cell);
  }
  hall->SetSelection(left);
  const auto all = New<AllSlotsLayer>();
  all->id = "all";
  build->level->layers = {hall, all};
  Then<LayersControllerNode>(*Then<WaitTurnNode>(*build))->layers = {{"all", LayersControllerNode::LayerState::Show}};

  Start();
  EXPECT_EQ(Print(), Rows({"ab__", "cd__"}));
  field->gameplay->OnNextTurn();
  Settle();
  EXPECT_EQ(Print(), Rows({"abBB", "cdBB"}));
}

class Completion : public LevelTest {
 protected:
  // The goal goes into the level that `build` holds at this moment. A test that assigns another
  // level afterwards plays without it.
  Completion() { AddGoal("Colors", 3, ItemColorInfo::ByID(0)); }
  // Swaps without settling, unlike Move(), so that a test can count the frames of the bonus that
  // follows. The swap lines up three chips of colour 0, which is the whole goal.
  void Win() {
    Start();
    Gameplay().Swap({2, 0}, {3, 0});
  }
  int FramesToResult() {
    return FramesUntil([&] { return result->ActiveSelf(); });
  }

  const Ref<LevelCompleteNode> complete = Then<LevelCompleteNode>(*build);
  const Ref<SceneObject> result = AddPage("LevelComplete");
  const Ref<SceneObject> lost = AddPage("LevelFailed");
  const Ref<SceneObject> reached = AddPage("GoalsAreReached");
  const Ref<kit::Button> button = Show<kit::Button>("Field.FastForward");
};

TEST_F(Completion, TheBonusSpendsTheMovesThatAreLeft) {
  LimitMoves(4);
  Win();
  EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
  EXPECT_GT(FramesToResult(), 4 * 60);
  EXPECT_TRUE(reached->ActiveSelf());
  // The winning swap uses one of 4 moves and earns 30 points. The three moves left bring 100 each:
  // 30 + 300 = 330.
  EXPECT_EQ(Points(), 330);
  EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
}

TEST_F(Completion, WithoutLimitsTheBonusIsAnnouncedButNotPlayed) {
  Win();
  FramesToResult();
  EXPECT_TRUE(reached->ActiveSelf());
  EXPECT_EQ(Points(), 30);
}

TEST_F(Completion, FastForwardReachesTheSameScoreAndHidesOnce) {
  LimitMoves(21);
  for (const bool by_button : {true, false}) {
    // The second round needs both resets: a result page left active would end FramesToResult() at
    // frame 0, and an old "hide " in `called` would end the wait below just as early.
    result->SetActive(false);
    called.clear();
    Win();
    FramesUntil([&] { return button->GetSceneObject().ActiveSelf(); });
    // Lua asks twice in a row, and the second request must not change the score. The cast gives
    // both branches of the conditional the type void.
    by_button ? button->Click() : static_cast<void>(Lua("Utils.FastForward(); Utils.FastForward()"));
    // Twenty moves are left after the winning swap. At a second each they would take at least 1200
    // frames, so staying under 240 shows that the rounds no longer wait, while 20 * 100 + 30 =
    // 2030 shows that none was skipped.
    EXPECT_LT(FramesUntil([&] { return called.ends_with("hide "); }), 4 * 60);
    EXPECT_LT(FramesToResult(), 2);
    EXPECT_EQ(Points(), 2030);
  }
}

TEST_F(Completion, FastForwardOfABoardThatStandsStillLetsFramesEnd) {
  LimitMoves(21);
  Win();
  FramesUntil([&] { return button->GetSceneObject().ActiveSelf(); });
  button->Click();
  FramesUntil([&] { return field->fast_forward; });
  // With its scheduler off the board makes no progress however often it is driven. Fast forward
  // must then still give the frame back, or Frames(10) would never return.
  field->scheduler->enable = false;
  Frames(10);
  field->scheduler->enable = true;
  FramesToResult();
  EXPECT_EQ(Points(), 2030);
}

TEST_F(Completion, ABoardWithoutMovesIsWonOnceWhereANodeWaitsForThat) {
  Then<LevelCompleteNode>(*build)->complete_type = LevelCompleteNode::CompleteType::NoMoves;
  LimitMoves(3);
  LevelContent::GetItem<PlainMode>()->needs_moves = true;
  // The new level replaces the one that holds the colour goal, so the win can come only from the
  // node that waits for a board without moves. The swap matches the three b and leaves a single
  // chip.
  build->level = MakeLevel({"bbab"});
  Start();
  Seconds(1);
  EXPECT_FALSE(field->complete);
  Move(0);
  FramesToResult();
  Seconds(2);
  // "complete" may appear once although two nodes wait for it. The two moves left are then played
  // by the bonus, which gives 30 + 2 * 100 = 230 points.
  EXPECT_EQ(Replace(called, "match-end ", ""), "move shuffle complete end move move hide ");
  EXPECT_EQ(Points(), 230);
  EXPECT_FALSE(lost->ActiveSelf());
}

TEST_F(Completion, AForcedWinIsNotLostToTheMovesThatItsBonusSpends) {
  complete->complete_type = LevelCompleteNode::CompleteType::Force;
  // The hook refuses the failure that the script asks for. The level then has to survive its own
  // bonus too, which uses up the moves whose end would otherwise lose it.
  hooks->should_fail = [] { return false; };
  LimitMoves(2);
  Start();
  Lua("Utils.Fail()");
  FramesToResult();
  EXPECT_THAT(called, testing::AllOf(HasSubstr("complete end"), testing::Not(HasSubstr("fail"))));
  EXPECT_FALSE(lost->ActiveSelf());
}

TEST_F(Flow, ALostLevelIsNotCompleted) {
  const auto result = AddPage("LevelComplete");
  Then<LevelCompleteNode>(*Then<WaitTurnNode>(*build))->complete_type = LevelCompleteNode::CompleteType::Force;
  Start();
  Lua("Utils.Fail()");
  Settle();
  // A successful move is reported by hand after the loss, and three seconds give a late completion
  // time to show itself. `called` may hold only the failure and the end.
  field->events->on_move_success();
  Seconds(3);
  EXPECT_EQ(called, "fail end ");
  EXPECT_FALSE(result->ActiveSelf());
}

TEST_F(Completion, AButtonThatIsSwitchedOffAsItLeavesIsOfferedAgainForGood) {
  SceneObject& object = button->GetSceneObject();
  const auto animator = Animate(object, {"Show", "Hide"});
  for (const auto& named : animator->clips) named.clip->SetLength(0.5f);
  LevelCompleteNode::SetFastForwardButton({});
  Frames(2);
  EXPECT_TRUE(object.ActiveSelf() && animator->IsPlaying("Hide"));
  // The object goes off in the middle of its half-second "Hide" clip. What is left of that leave
  // must not switch the button off again after it has been offered anew, which the three seconds
  // further down would reveal.
  object.SetActive(false);
  Frames(2);

  LevelCompleteNode::SetFastForwardButton([] {});
  EXPECT_TRUE(animator->IsPlaying("Show"));
  Seconds(3);
  EXPECT_TRUE(object.ActiveSelf());
  LevelCompleteNode::SetFastForwardButton({});
  Seconds(3);
  EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(Completion, StarsAreAwardedByNumberAQuarterOfASecondApart) {
  complete->complete_type = LevelCompleteNode::CompleteType::Force;
  complete->bonus_id = "Unknown";
  // With no points, the thresholds 0 and 0 are met and 10 is not, so two stars are won. Stars
  // numbered 1 start together, number 2 follows 15 frames later, and the numbers 3 and 0 stay
  // still.
  script->stars = {0, 0, 10};
  std::vector<Ref<kit::ContentAnimator>> stars;
  for (const int number : {2, 1, 1, 3, 0}) {
    const auto star = Show<LevelCompleteStar>();
    star->number = number;
    stars.push_back(Animate(star->GetSceneObject(), {"Award"}));
  }
  Launch();
  FramesToResult();
  // Holds the first frame in which each star was seen playing, in the order of the list above; -1
  // marks a star that never played.
  std::vector<int> awarded_at(stars.size(), -1);
  for (int frame = 0; frame < 60; ++frame, Frames()) {
    for (size_t i = 0; i < stars.size(); ++i) {
      if (stars[i]->IsPlaying() && awarded_at[i] < 0) awarded_at[i] = frame;
    }
  }
  EXPECT_FALSE(reached->ActiveSelf());
  EXPECT_GE(awarded_at[1], 0);
  EXPECT_EQ(awarded_at[2], awarded_at[1]);
  EXPECT_NEAR(awarded_at[0] - awarded_at[1], 15, 1);
  EXPECT_EQ(awarded_at[3], -1);
  EXPECT_EQ(awarded_at[4], -1);
}

}  // namespace
}  // namespace dusk::match3
