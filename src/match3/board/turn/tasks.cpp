/*
 * Carries out the steps of a turn as routines, each of which ends by choosing what is queued next.
 * Gravity hands over to matching, which goes back to gravity while pieces are being destroyed and
 * otherwise on to the reactions. Those return to gravity if a reactor asks for it, or end in the
 * wait. The wait tests for the end of the level first, then for a possible move, and then holds
 * until a move or a queued task interrupts it. Tasks are reused, so whatever a run leaves in their
 * members is still there in the next.
 */
#include "match3/board/turn/tasks.h"

#include "kit/launch/match_three.h"
#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip.h"
#include "match3/board/chips/chip_generator.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/content/design/level.h"
#include "match3/content/design/level_script.h"
#include "match3/content/reactions/reactions.h"

namespace dusk::match3 {
namespace {

using kit::MatchThree;
using State = LevelGameplay::State;

/// Seconds of the space's clock from one row of new chips to the next.
constexpr float kGenerationPeriod = 0.1f;
/// Matches that follow one another with no wait for a move between them. Far more than any board that can settle
/// makes: past them the board would match for ever, as one of a single colour does.
constexpr int kMostCascades = 200;

}  // namespace

Ref<LiveContext> Task::Context() const { return gameplay->Context(); }

// It also ends when the task is disposed or the gameplay is gone, so the caller has to check the
// field before touching the board.
Routine ExternalTask::WaitAccess() {
  while (state_ == State::None && gameplay) co_yield {};
}

Routine ExternalTask::Logic() {
  // A task disposed before its turn is already complete: it keeps that state here and passes the
  // loop without holding the board.
  if (state_ == State::None) state_ = State::Started;
  while (state_ != State::Complete) co_yield {};
  state_ = State::None;
}

void GravityTask::Watch(Chip& chip) {
  chips_.emplace_back(chip);
  chip.StartSimulation();
}

Routine GravityTask::Logic() {
  const Ref<kit::SpaceTime> time = gameplay->Time();
  const auto generators = Context()->Get<ChipGeneratorController>();
  Context()->Get<ChipPhysic>()->OnStartGravity();
  gameplay->slots->Bake();

  // The task outlives its run in the pool and would otherwise hold on to these chips. The guard
  // also works when the routine is destroyed halfway.
  const ScopeExit forget([this] { chips_.clear(); });
  for (const Ref<Slot>& slot : gameplay->slots->Cells()) {
    if (const Ref<Chip> chip = slot->GetCurrentChip(); chip && slot->Visible()) Watch(*chip);
  }

  bool moved = false;
  {
    // Chips that the generators make during the loop are watched as well, so the board does not
    // count as settled while they fall.
    events->on_generate.Add(*this, &GravityTask::Watch);
    const ScopeExit unwatch([this] { events->on_generate.Remove(*this); });
    float generated_at = 0;
    const auto generating = [&] {
      // Between two rows it answers true without generating, which keeps the loop going. After a
      // row at 12.0 the next is tried from 12.1 on.
      if (time->AbsoluteTime() - generated_at < kGenerationPeriod) return true;
      if (!generators->Generate()) return false;
      generated_at = time->AbsoluteTime();
      return true;
    };
    const auto carrying = [this] {
      return Context()->Contains<IChipMover>([](IChipMover& mover) { return mover.HasChipToMove(); });
    };
    // `generating` has to stand first: behind the others, `||` would skip it while a chip is still
    // falling, and no new row would come until the board had settled.
    while (generating() || !std::ranges::all_of(chips_, &Chip::IsStable) || carrying()) {
      moved = true;
      co_yield {};
    }
  }
  for (const Ref<Chip>& chip : chips_) chip->StopSimulation();
  while (std::ranges::any_of(chips_, &Chip::IsSimulating)) co_yield {};

  // A board that was already at rest never entered the loop, and adds no gravity reactions.
  if (moved) Reactions::Get(*field)->Fill(Reaction::Type::Gravity);
  gameplay->NextTask<MatchingTask>();
}

Routine MatchingTask::Logic() {
  const Ref<MatchingPool> pool = MatchingPool::Get(*Context());
  pool->Open();
  // Closes the pool however the routine ends. Closing throws if the pool is not open, hence the
  // guard. It also clears the dirty mark, so the tests below must run before it.
  const ScopeExit close([&pool] { Guarded([&] { pool->Dispose(); }); });
  co_yield gameplay->Matching();
  co_yield pool->Wait();
  // The wait above costs a step even when it ends at once, and a ticket may be taken in that step.
  while (!pool->IsEmpty()) co_yield {};

  // A matching without destruction does not count. The 200th that destroys something still leads
  // to gravity, and the 201st loses the level.
  if (pool->IsDirty() && ++gameplay->cascades > kMostCascades) {
    LogUnplayable(Context()->GetArgument<LevelScriptBase>(),
                  Format("it has matched {0} times after one move, and would never wait for another", kMostCascades));
    gameplay->SetFailReason(FailReason::Shuffle);
    gameplay->NextTask<LevelFailedTask>();
  } else if (pool->IsDirty()) {
    Reactions::Get(*field)->Fill(Reaction::Type::Match);
    gameplay->NextTask<GravityTask>();
  } else {
    gameplay->NextTask<ReactionTask>();
  }
}

Routine ReactionTask::Logic() {
  using Result = Reactor::Result;
  const Ref<Reactions> reactions = Reactions::Get(*field);
  while (!reactions->reactors.empty()) {
    const Ref<Reactor> reactor = reactions->reactors.front();
    Result result = Result::CompleteToContinue;
    while (reactor->Step()) {
      const Yield yielded = reactor->logic.Current();
      // The last result that the reactor yields is the one that counts; one that yields none is
      // complete.
      if (const Result* asked = yielded.As<Result>()) result = *asked;
      co_yield yielded;
    }

    if (result == Result::GravityToRepeate) {
      // The reactor stays in the list, so a later reaction task can run it again from its start
      // once gravity and matching are through.
      reactor->Reset();
    } else {
      std::erase(reactions->reactors, reactor);
    }
    if (result == Result::CompleteToContinue) continue;
    // The reactors behind this one stay queued for the reaction task that follows the new gravity.
    gameplay->NextTask<GravityTask>();
    co_return;
  }
  // The matches that settle the board before the first move are not reported.
  if (gameplay->Turns() > 0) MatchThree::Notify(&MatchThree::on_match_end);
  // Queued at the back, so that tasks already waiting run before the player gets the board.
  gameplay->NewTask<WaitTask>();
}

// Done once for each task made, not for each run, as the pool hands the same task out again.
void WaitTask::OnCreate() { events->on_start_task.Add(*this, &WaitTask::OnStartTask); }

void WaitTask::OnStartTask(Task& task) {
  // The hint goes out as soon as some other task starts, and the flag spares the walk over the
  // cells when there was none.
  if (&task != this && std::exchange(hint_triggered_, false)) StopFlashing();
}

void WaitTask::StopFlashing() const {
  for (const Ref<Slot>& slot : gameplay->slots->Cells()) {
    if (const Ref<SlotContent> content = slot->GetCurrentContent()) content->StopFlashing();
  }
}

Routine WaitTask::Logic() {
  gameplay->cascades = 0;
  // After the win this neither tests for an end nor waits for a move, and leaves when another task
  // is queued.
  if (gameplay->IsLevelComplete()) {
    while (!gameplay->GetNextTask()) co_yield gameplay->DoExternalTasks();
    co_return;
  }
  if (EndsLevel()) co_return;
  co_yield gameplay->DoExternalTasks();

  // Asked after the external tasks, since they may have changed the board. With a move or a task
  // pending the board is about to change, and the question is left for a later wait.
  if (!IsInterrupted() && !gameplay->IsThereAnyPotentialTurns()) {
    if (!gameplay->Shuffle(false)) co_return EndWithoutMoves();
    co_yield field->Feedback(gameplay->shuffle_text ? gameplay->shuffle_text->GetText() : "");
    // Gravity brings the pictures to their new cells, and leads back here through matching.
    co_return gameplay->NextTask<GravityTask>();
  }

  if (!IsInterrupted()) {
    BeginWaiting();
    const kit::RunningRoutine hint = field->scheduler->Run(ShowHintBase());
    // The hint runs beside this routine and has to be stopped with it, or it would flash on a
    // board that is moving.
    const ScopeExit stop_hint([&hint] { hint.Destroy(); });
    while (gameplay && !IsInterrupted()) {
      const Routine external = gameplay->DoExternalTasks();
      // While external work runs the player does not have the turn. An empty routine means there
      // is none, and yielding it costs a step.
      gameplay->SetState(State::WaitTurn, !external);
      co_yield external;
    }
    gameplay->SetState(State::WaitTurn, false);
  }
  if (!gameplay->GetNextTask()) gameplay->NewTask<MatchingTask>();
}

bool WaitTask::EndsLevel() {
  // Goals are asked before limits, so a last move that reaches the goals and also spends the limit
  // wins.
  if (gameplay->AreGoalsComplete()) {
    events->on_all_goals_are_reached.RaiseGuarded();
    MatchThree::Notify(&MatchThree::on_all_goals_are_reached);
    gameplay->NextTask<LevelCompleteTask>();
    return true;
  }
  if (!gameplay->IsGoalFailed() && gameplay->AllowToMove()) return false;
  if (field->complete) {
    gameplay->NextTask<LevelCompleteTask>();
  } else if (MatchThree::ConfirmsFailure() && gameplay) {
    gameplay->SetFailReason(FailReason::Context);
    gameplay->NextTask<LevelFailedTask>();
  }
  // When the failure is not confirmed, this ends the wait without queueing a task.
  return true;
}

void WaitTask::EndWithoutMoves() {
  gameplay->SetFailReason(FailReason::Shuffle);
  events->on_shuffle_is_not_possible.RaiseGuarded();
  MatchThree::Notify(&MatchThree::on_shuffle);
  if (field->complete) return gameplay->NextTask<LevelCompleteTask>();
  gameplay->NextTask<LevelFailedTask>();
}

void WaitTask::BeginWaiting() {
  events->on_start_waiting_next_move.RaiseGuarded();
  Reactions::Get(*field)->Fill(Reaction::Type::Move);
}

Routine WaitTask::ShowHintBase() {
  // A delay of zero or less gives no hint. With a delay of 10 at time 40, it is due at 50.
  if (!gameplay || !(gameplay->hint_delay > 0)) co_return;
  const Ref<kit::SpaceTime> time = gameplay->Time();
  const float hint_time = time->AbsoluteTime() + gameplay->hint_delay;
  while (time->AbsoluteTime() < hint_time) co_yield {};

  // The lockers are looked at once, when the time is up. A lock held at that moment costs this
  // wait its hint.
  if (!gameplay->hint_lockers.empty()) co_return;
  hint_triggered_ = true;
  if (!gameplay->IsWaitingForPlayerTurn()) co_return;
  StopFlashing();
  gameplay->ShowHint();
}

Routine LevelCompleteTask::Logic() {
  if (gameplay->IsLevelComplete()) co_return;
  // Set before the hooks, so that whatever they call already finds the level won and a failure
  // queued by them cannot undo it.
  gameplay->SetState(State::LevelComplete, true);
  events->on_level_complete.RaiseGuarded();
  MatchThree::Notify(&MatchThree::on_complete);
  events->on_level_end.RaiseGuarded();
  MatchThree::Notify(&MatchThree::on_end);
  gameplay->NextTask<WaitTask>();
}

Routine LevelFailedTask::Logic() {
  if (gameplay->IsLevelComplete() || field->complete) {
    // It has ended the wait task, which the completion bonus still needs.
    if (!gameplay->GetNextTask()) gameplay->NextTask<WaitTask>();
    co_return;
  }
  // From here on `TakeNextTask` empties the queue, so this task needs no successor.
  gameplay->SetState(State::LevelFailed, true);
  events->on_level_failed.RaiseGuarded();
  MatchThree::Notify(&MatchThree::on_fail);
  events->on_level_end.RaiseGuarded();
  MatchThree::Notify(&MatchThree::on_end);
  if (gameplay->sound) gameplay->sound->Play("Failed");
}

}  // namespace dusk::match3
