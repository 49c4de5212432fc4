// The course of a turn and of a level: hits, reactions, the wait, the hooks, and closing at any moment.

#include "kit/base/text/serializator.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/content/reactions/reactions.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

using testing::HasSubstr;

/// Writes its priority into `story`, and gives its answers in turn.
class Scripted final : public Reaction {
 public:
  // Keeps a reference to the story, so the string has to outlive the reaction.
  Scripted(int priority, std::string& story, std::vector<Reactor::Result> answers)
      : priority_(priority), story_(story), answers_(std::move(answers)) {}
  int GetPriority() const override { return priority_; }
  Type GetReactionType() const override { return Type::Move; }
  Routine React() override {
    story_ += ToText(priority_);
    // With no answers left the routine ends without yielding a result, which the test below
    // expects to count as finished.
    if (!answers_.empty()) co_yield Yield::Of(kit::Grab(answers_));
  }

 private:
  int priority_;
  std::string& story_;
  std::vector<Reactor::Result> answers_;
};

class TurnTest : public BoardTest {
 protected:
  /// One move from a line of three, with a goal and a limit.
  void Begin(int moves) {
    // Swapping the "a" at (2, 1) with the "b" under it completes "aaa" in the bottom row. That is
    // the swap Move() makes.
    const auto level = MakeLevel({"cdae", "aabd"});
    level->extensions.push_back(Design("Goal"));
    OpenSpace();
    limit = space->AddNew<PlainLimit>();
    limit->moves = moves;
    Play(level);
    // The goal is created from the level's design, so it can be fetched only after Play(). The
    // limit is not part of the design and goes into the space beforehand.
    goal = field->field_context->Get<PlainGoal>();
    // Forgets the hooks called during the start, so the tests compare just what their own moves
    // cause.
    called.clear();
  }
  void Move() {
    Gameplay().Swap({2, 0}, {2, 1});
    Settle();
  }

  Ref<PlainLimit> limit;
  Ref<PlainGoal> goal;
};

TEST_F(TurnTest, AMoveGoesThroughTheTasksInOrder) {
  Begin(2);
  std::string tasks;
  field->events->on_start_task.Add([&](Task& task) { tasks += task.ToString() + " "; });
  Move();
  // The first matching removes the line, the second finds nothing new after the fall, and only
  // then do the reactions and the wait follow.
  EXPECT_EQ(tasks, "MatchingTask GravityTask MatchingTask ReactionTask WaitTask ");
  EXPECT_EQ(Print(), Rows({"...e", "cdbd"}));
  EXPECT_EQ(Points(), 30);
  EXPECT_EQ(called, "move match-end ");
  EXPECT_EQ(limit->moves, 1);
}

TEST_F(TurnTest, GoalsComeBeforeLimitsAndAWinIsFinal) {
  Begin(1);
  // The single move is spent at the moment the goal is reached, so a loss and a win are both
  // possible here and the goal has to be asked first.
  goal->complete = true;
  Move();
  goal->complete = false;
  // Neither withdrawing the goal nor asking for a failure may undo the win. External tasks can
  // still run after it.
  Gameplay().NextTask<LevelFailedTask>();
  const auto bonus = Gameplay().NewExternalTask();
  Frames(5);
  EXPECT_EQ(called, "move match-end goals complete end ");
  EXPECT_EQ(bonus->GetState(), ExternalTask::State::Started);
  EXPECT_FALSE(Gameplay().IsWaitingForPlayerTurn());
}

TEST_F(TurnTest, SpentLimitsWinALevelWithoutGoals) {
  OpenSpace();
  space->AddNew<PlainLimit>()->moves = 0;
  Play({"ab"});
  EXPECT_EQ(called, "goals complete end ");
}

TEST_F(TurnTest, AFailedLevelStaysFailed) {
  Begin(5);
  // This replaces the hook that writes "move", so the word is missing from the expected calls.
  hooks->on_move_change = [&] { Gameplay().NextTask<LevelFailedTask>(); };
  Move();
  // A goal reached late, a new wait and a second failure must not call any hook again.
  goal->complete = true;
  Gameplay().NextTask<WaitTask>();
  Gameplay().NextTask<LevelFailedTask>();
  Seconds(1);
  EXPECT_EQ(called, "fail end ");
  EXPECT_FALSE(Gameplay().IsLevelComplete() || Gameplay().IsWaitingForPlayerTurn());
}

TEST_F(TurnTest, ScriptsVetoALossAndAnErrorInAHookDoesNotStopTheTurn) {
  Begin(1);
  Lua(R"(local hooks = Native.MatchThree.Instance
         hooks.OnMoveChange = function() error("in move") end
         hooks.ShouldFail = function() return false end)");
  Move();
  EXPECT_THAT(TakeErrors(), HasSubstr("in move"));
  EXPECT_FALSE(Gameplay().GetCurrentTask());
  EXPECT_EQ(called, "match-end ");

  // An error in the veto counts as no veto, so the level fails this time. The failing OnFail
  // writes nothing to the record, yet "end" must still follow it.
  Lua(R"(Native.MatchThree.Instance.ShouldFail = function() error("in veto") end
         Native.MatchThree.Instance.OnFail = function() error("in fail") end)");
  // The loss is decided on entering a wait, so a new wait makes the level ask again.
  Gameplay().NextTask<WaitTask>();
  Settle();
  EXPECT_THAT(TakeErrors(), testing::AllOf(HasSubstr("in veto"), HasSubstr("in fail")));
  EXPECT_EQ(called, "match-end end ");
}

TEST_F(TurnTest, AMoveIsMatchedThoughAHookAsksForAWait) {
  Begin(1);
  int asked = 0;
  hooks->should_fail = [&] { return ++asked, false; };
  // The hook asks for a wait while the swap is still to be matched. The match must come first all
  // the same, and the question about the loss must be put once, not twice.
  hooks->on_move_change = [&] { Gameplay().NextTask<WaitTask>(); };
  Move();
  EXPECT_EQ(Points(), 30);
  EXPECT_EQ(asked, 1);
}

TEST_F(TurnTest, AStuckBoardIsShuffledOrLost) {
  LevelContent::GetItem<PlainMode>()->needs_moves = true;
  const Rows stuck = {"abcd", "cdab", "abcd", "cdab"};
  Play(stuck);
  const Rows shuffled = Print();
  EXPECT_NE(shuffled, stuck);
  EXPECT_TRUE(Gameplay().FindSwap() && Points() == 0 && Gameplay().IsWaitingForPlayerTurn());
  Play(stuck);
  // The same design is shuffled into the same board again, so the shuffle follows the level's
  // seed.
  EXPECT_EQ(Print(), shuffled);

  Build(stuck);
  Gameplay().shuffle_lockers.emplace_back(hooks);
  field->Start();
  Settle();
  EXPECT_EQ(Print(), stuck);
  // Three different chips cannot form a line in any order, so shuffling is useless here.
  Play({"abc"});
  // Both lost games report a shuffle before the failure, even the one in which it is locked. The
  // two boards that could be saved leave no entry.
  EXPECT_EQ(called, "shuffle fail end shuffle fail end ");
}

TEST_F(TurnTest, ABoardThatMatchesForEverIsLostWithAMessage) {
  // With a single colour every refill matches again, so the turn cannot end by itself.
  script = MakeScript(1);
  const auto level = MakeLevel(Rows(3, "..."));
  AddGenerators(*level);
  Build(level);
  field->SetSimulation(New<FastForwardSimulation>());
  field->Start();
  Settle();
  EXPECT_THAT(TakeErrors(), HasSubstr("\"test\" cannot be played: it has matched 200 times after one move"));
  EXPECT_TRUE(field->gameplay->IsLevelFailed());
  EXPECT_EQ(called, "fail end ");
}

TEST_F(TurnTest, TheHintComesOnceInAWaitUnlessItIsLocked) {
  Begin(5);
  Seconds(9);
  Move();
  Seconds(9);
  // Eighteen seconds have passed, but the move in between started the wait anew. Twelve more bring
  // the hint, once.
  EXPECT_EQ(Gameplay().hints, 0);
  Seconds(12);
  EXPECT_EQ(Gameplay().hints, 1);

  ChipAt(0, 0)->Flashing();
  Gameplay().hint_lockers.emplace_back(hooks);
  // Leaving the wait must stop the flashing, and the locker then keeps the next wait from giving a
  // second hint.
  Gameplay().NextTask<GravityTask>();
  Seconds(11);
  EXPECT_FALSE(ChipAt(0, 0)->IsFlashing());
  EXPECT_EQ(Gameplay().hints, 1);
}

TEST_F(TurnTest, ExternalTasksTakeTheBoardInTurn) {
  Begin(5);
  const auto withdrawn = Gameplay().NewExternalTask();
  const auto first = Gameplay().NewExternalTask();
  const auto second = Gameplay().NewExternalTask();
  // A task disposed of before its turn must not hold up those behind it.
  withdrawn->Dispose();
  Frames(5);
  EXPECT_EQ(first->GetState(), ExternalTask::State::Started);
  EXPECT_EQ(second->GetState(), ExternalTask::State::None);
  EXPECT_FALSE(Gameplay().IsWaitingForPlayerTurn());
  first->Dispose();
  Frames(5);
  second->Dispose();
  Frames(5);
  EXPECT_TRUE(Gameplay().IsWaitingForPlayerTurn());
}

TEST_F(TurnTest, ReactionsRunByPriorityAndMayAskForGravity) {
  using enum Reactor::Result;
  std::string story;
  Build({"ab"});
  // The reactions are added as 3, 1, 2, so the order in the story can come only from their
  // priorities.
  field->AddContent(*New<Scripted>(3, story, std::vector<Reactor::Result>()));
  field->AddContent(*New<Scripted>(1, story, std::vector{GravityToRepeate, CompleteToContinue}));
  field->AddContent(*New<Scripted>(2, story, std::vector{CompleteToGravity}));
  field->Start();
  Settle();
  // Added after the board has settled, so the falls of the start are not counted.
  field->events->on_start_task.Add([&](Task& task) { story += dynamic_cast<GravityTask*>(&task) ? "g" : ""; });
  Gameplay().Swap({0, 0}, {1, 0});
  Settle();
  // Reaction 1 asks for gravity and to be repeated, then completes. Reaction 2 asks for gravity
  // but is finished, so 3 follows it.
  EXPECT_EQ(story, "1g12g3");
  EXPECT_EQ(called, "move match-end ");
}

TEST_F(TurnTest, AMatchTakesOneLayerOffThePiecesBesideIt) {
  Play({"31_1", "aaa_"});
  // The piece at the right end survives because a gap lies between it and the match, and another
  // below it. The two that are hit add 1 and 5 points.
  EXPECT_EQ(Print(), Rows({"2._1", "..._"}));
  EXPECT_EQ(Points(), 30 + 1 + 5);
}

TEST_F(TurnTest, WhatIsNewbornOrDyingIgnoresHits) {
  Play({"ab"});
  const auto hit = [&](int x, HitReason reason) {
    return At(x, 0).Hit(New<HitContext>(*field->field_context, At(x, 0), "", reason));
  };
  // A birth date equal to the current match date makes the chip newborn. A bomb then leaves it
  // alone, while the player's hit works once, until the chip is dying.
  ChipAt(0, 0)->birth_date = Gameplay().match_date;
  InMatching([&] {
    EXPECT_EQ(hit(0, HitReason::BombExplosion), 0);
    EXPECT_EQ(hit(0, HitReason::Player), 10);
    EXPECT_EQ(hit(0, HitReason::Player), 0);
  });
  // Outside the matching the hit is refused with a logged error, so "b" is still there at the end.
  EXPECT_EQ(hit(1, HitReason::Player), 0);
  EXPECT_THAT(TakeErrors(), HasSubstr("You can use the pool only during the MatchingTask"));
  Settle();
  EXPECT_EQ(Print(), Rows({".b"}));
}

TEST_F(TurnTest, ATicketOfAnEarlierOpeningIsForgotten) {
  const auto pool = New<MatchingPool>();
  pool->Open();
  MatchingPool::Ticket stale = pool->Use();
  pool->Dispose();
  pool->Open();
  const MatchingPool::Ticket fresh = pool->Use();
  // The pool was opened again after this ticket was issued. Returning it must not release the
  // place held by the fresh one.
  stale.Dispose();
  EXPECT_FALSE(pool->IsEmpty());
  EXPECT_THROW(pool->Open(), std::logic_error);
}

TEST_F(TurnTest, ALevelCanBeDestroyedFromInsideEachHook) {
  using kit::MatchThree;
  for (const auto hook : {&MatchThree::on_move_change, &MatchThree::on_match_end, &MatchThree::on_all_goals_are_reached,
                          &MatchThree::on_complete, &MatchThree::on_fail, &MatchThree::on_end}) {
    Begin(1);
    // A loss is needed to reach on_fail; the other hooks are reached with the goal complete.
    goal->complete = hook != &MatchThree::on_fail;
    // Destroys the level from inside the hook and keeps the usual one to put back, since the hooks
    // object serves all rounds.
    const Action usual = std::exchange((*hooks).*hook, [&] { space->Destroy(); });
    Move();
    EXPECT_FALSE(space || field);
    (*hooks).*hook = usual;
  }
  Begin(1);
  hooks->should_fail = [&] { return space->Destroy(), true; };
  Move();
  Begin(1);
  HitContext::OnHit() = [&](HitContext&) { space->Destroy(); };
  Move();
  EXPECT_FALSE(space);
}

TEST_F(TurnTest, ALevelDestroyedAtAnyFrameLeavesNothingBehind) {
  std::optional<size_t> live;
  for (int frames = 0; frames < 70; frames += 3) {
    {
      // The inner block releases this reference before the objects are counted.
      const auto level = MakeLevel({"....", "bcd2", "aaab"});
      AddGenerators(*level);
      OpenSpace();
      field = space->AddNew<Field>(level, *space);
    }
    space->scheduler->Run(kit::ContinueWith(field->BuildStage(), [&] { field->Start(); }));
    Frames(frames);
    // Empties the fixture's reference first; the temporary one lasts until the statement ends, so
    // the space stays alive during Destroy().
    std::exchange(space, {})->Destroy();
    field = {};
    Frames(3);
    // The first round has nothing to compare with and matches itself. After that, the count must
    // equal that of the round before, whatever frame the level was stopped in.
    EXPECT_EQ(Object::LiveCount(), live.value_or(Object::LiveCount())) << frames;
    live = Object::LiveCount();
  }
}

TEST_F(TurnTest, RandomBoardsComeToRestInOrderAfterEveryMove) {
  // The fixed seed makes the boards the same in each run, and a failure prints the rows it started
  // from.
  QRandom random(5);
  for (int game = 0; game < 12; ++game) {
    Rows rows(6, "??????");
    for (std::string& row : rows) std::ranges::generate(row, [&] { return "????????..#O2_"[random.Range(0, 13)]; });
    const auto level = MakeLevel(rows);
    level->physic = "Realistic";
    AddGenerators(*level);
    Play(kit::Clone(level));
    // Every third game changes to the fast simulation after it has started, so the exchange is
    // also tried on a running field.
    if (game % 3 == 0) field->SetSimulation(New<FastForwardSimulation>());
    for (int move = 0; move < 6; ++move) {
      const auto swap = Gameplay().FindSwap();
      if (!swap) break;
      Gameplay().Swap(swap->first, swap->second);
      Settle();
      // After settling, no finished match may be left on the board. HasFailure() also stops the
      // test at the first check that failed inside a helper.
      ASSERT_FALSE(Gameplay().IsThereAnySolutions() || HasFailure()) << testing::PrintToString(rows);
    }
  }
}

}  // namespace
}  // namespace dusk::match3
