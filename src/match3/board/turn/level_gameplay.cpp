/*
 * Drives a level from its first gravity task to its end. One long routine takes tasks from the
 * front of a queue, announces each and runs its logic; the tasks queue their successors through
 * the same object. A finished or started task goes to a pool, from which the queueing calls draw
 * before they make a new one. Work from outside has a queue of its own, run when a task asks for
 * it. Moves, goals, limits and shuffling are answered here from the items in the context of the
 * space, and a state of flags records how far the level has come.
 */
#include "match3/board/turn/level_gameplay.h"

#include "app/audio/audio_api.h"
#include "kit/base/text/serializator.h"
#include "kit/launch/match_three.h"
#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/space/screens.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/color_bake.h"
#include "match3/content/design/colors.h"
#include "match3/content/goals/level_goal.h"
#include "match3/content/goals/level_limitation.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {
namespace {

constexpr int kShuffleTries = 100;

// A chip without a known colour, or of a class that does not take part, keeps its cell in a
// shuffle.
bool IsShuffled(const Ref<Chip>& chip) {
  return chip && chip->IsColored() && chip->color_info.type == ItemColor::Known && chip.As<IShuffled>();
}

}  // namespace

void LevelGameplay::OnAddToSpace(Space& target) {
  LevelContent::OnAddToSpace(target);
  SetRandom(field->Random().NewRandom("Gameplay"));
  GetColorBake()->Bake(*Context());

  slots = NewWithBody<Slots>(slot_renderer);
  field->AddContent(*slots);
  Context()->SetArgument<Slots>(slots);
  Context()->SetupItem(color_palette);
  target.context->SetupItem(score);
}

void LevelGameplay::OnKill() {
  LevelContent::OnKill();
  SetState(State::WaitTurn, false);
  internal_tasks_.clear();
  complete_tasks_.clear();
  external_tasks_.clear();
  current_task_ = {};
  on_next_turn.Clear();
}

void LevelGameplay::Start() {
  // The field is tested first, so a call made before there is one does not use up the single
  // start.
  if (field && !std::exchange(started_, true)) RunOnField(InternalTaskProcessor());
}

// The members go in before `OnCreate`, because a task may subscribe to `events` there, as the wait
// task does.
void LevelGameplay::Adopt(Task& task) {
  task.gameplay = this;
  task.field = field;
  task.events = events;
  task.OnCreate();
}

Routine LevelGameplay::InternalTaskProcessor() {
  events->on_level_start.RaiseGuarded();
  // Whatever the hooks of the level start have queued is dropped, so that gravity is the first
  // task to run.
  internal_tasks_.clear();
  SetState(State::Playing, true);
  NextTask<GravityTask>();

  while (IsAlive()) {
    current_task_ = TakeNextTask();
    // This reference of its own keeps the task while it runs, since `OnKill` empties
    // `current_task_` and the pool.
    const Ref<InternalTask> task = current_task_;
    if (task) events->on_start_task.RaiseGuarded(*task);
    // The hooks just raised may have killed the gameplay. An empty routine costs one step, which
    // is also how the loop idles on an empty queue.
    const bool runs = task && IsAlive();
    co_yield runs ? task->Logic() : Routine();
  }
}

Ref<InternalTask> LevelGameplay::TakeNextTask() {
  // A lost level drops its queue at each take, so nothing queued by late hooks gets to run.
  if (IsLevelFailed()) internal_tasks_.clear();
  Ref<InternalTask> task = kit::Grab(internal_tasks_);
  if (!task) return {};
  complete_tasks_.push_back(task);

  // A hook has asked for a wait before the move was resolved. The matching ends with a wait of its own.
  if (unmatched_move_ && task.As<WaitTask>()) {
    // The matching goes to the front and the wait stays in the pool. The nested call therefore
    // takes the matching, which clears the flag, and goes no deeper.
    NextTask<MatchingTask>();
    return TakeNextTask();
  }
  if (task.As<MatchingTask>()) unmatched_move_ = false;
  return task;
}

// A killed gameplay still hands out a task, but does not queue it.
Ref<ExternalTask> LevelGameplay::NewExternalTask() {
  const auto task = New<ExternalTask>();
  Adopt(*task);
  if (IsAlive()) external_tasks_.push_back(task);
  return task;
}

Routine LevelGameplay::DoExternalTasks() { return external_tasks_.empty() ? Routine() : ExternalTaskProcessor(); }

Routine LevelGameplay::ExternalTaskProcessor() {
  // The queue is read again on each pass, so a task added while another runs is served in the same
  // go.
  while (const Ref<ExternalTask> task = kit::Grab(external_tasks_)) {
    co_yield task->Logic();
    co_yield {};
  }
}

void LevelGameplay::OnNextTurn() {
  if (!IsAlive()) return;
  NextTurn();
  // Set before the hooks below, so a task they queue cannot make the turn skip its matching. A
  // move counted during a matching needs no other, and after the win none is wanted.
  if (!IsLevelComplete() && !current_task_.As<MatchingTask>()) unmatched_move_ = true;
  // The list is taken before the hooks run: a limit that they add is not charged for this move,
  // and one that they remove still is.
  const auto limitations = space->context->GetAll<LevelLimitation>();
  events->on_move_success();
  for (const Ref<LevelLimitation>& limitation : limitations) limitation->OnMove();
  kit::MatchThree::Notify(&kit::MatchThree::on_move_change);
  on_next_turn();
}

void LevelGameplay::AddScore(int points) const {
  if (score) score->AddScore(points);
}

bool LevelGameplay::AllowToMove() const {
  // One limit that refuses is enough. Without a space or without limits, moves are allowed.
  return !space ||
         !space->context->Contains<LevelLimitation>([](LevelLimitation& limit) { return !limit.AllowToMove(); });
}

bool LevelGameplay::AreGoalsComplete() {
  if (kit::ContainsFlag(state_, State::GoalsComplete)) return true;
  const auto goals = Context()->GetAll<LevelGoal>();
  // `all_of` holds for an empty list too, so a level without goals gets past this line and is
  // decided by the next: with moves left it is not complete, with its limit spent it is.
  if (!std::ranges::all_of(goals, [](const Ref<LevelGoal>& goal) { return goal->IsComplete(); })) return false;
  if (goals.empty() && AllowToMove()) return false;
  SetState(State::GoalsComplete, true);
  return true;
}

bool LevelGameplay::IsGoalFailed() const {
  // Goals that have once been reached can no longer fail, whatever happens on the board
  // afterwards.
  if (kit::ContainsFlag(state_, State::GoalsComplete)) return false;
  return std::ranges::any_of(Context()->GetAll<LevelGoal>(),
                             [](const Ref<LevelGoal>& goal) { return goal->IsFailed(); });
}

void LevelGameplay::SetFailReason(FailReason reason) const {
  std::string text;
  if (reason == FailReason::Context) {
    for (const auto& source : Context()->GetAll<IFailReason>()) {
      // The first source with a text wins. If none has one the label is set to an empty text,
      // which replaces that of an earlier failure.
      if (text.empty()) text = source->GetFailReason();
    }
  } else if (shuffle_fail_reason) {
    text = shuffle_fail_reason->GetText();
  }
  SetLabels("LevelFailed.Reason", text);
}

bool LevelGameplay::Shuffle(bool immediate) {
  if (!shuffle_lockers.empty()) return false;
  const auto cells =
      kit::Where(slots->Cells(), [](const Ref<Slot>& slot) { return IsShuffled(slot->GetCurrentChip()); });
  std::vector<Ref<Chip>> chips;
  for (const Ref<Slot>& slot : cells) chips.push_back(slot->GetCurrentChip());

  for (int attempt = 0; attempt < kShuffleTries; ++attempt) {
    // All chips leave their cells before any is placed, so no cell has to hold two. They are dealt
    // out to the same cells again, which keeps the number of each colour.
    for (const Ref<Chip>& chip : chips) chip->BreakParent();
    // The number of the attempt is part of the key, so each try draws under a key of its own. It
    // reorders the result of the try before.
    chips = kit::Shuffle(chips, Random(), Format("Shuffle_{0}", attempt));
    for (size_t i = 0; i < chips.size(); ++i) cells[i]->AddContent(*chips[i]);
    if (IsThereAnySolutions() || !IsThereAnyPotentialTurns()) continue;

    if (immediate) {
      for (const Ref<Chip>& chip : chips) chip->SetLocalPosition({});
    }
    app::PostAudio(app::GameEvent("Shuffle"));
    return true;
  }
  // The chips are left in the order tried last.
  return false;
}

std::vector<std::string> LevelGameplay::GetLocalizationKeys() const {
  std::vector<std::string> keys;
  for (const auto& text : {shuffle_text, shuffle_fail_reason}) {
    if (text) std::ranges::copy(text->GetLocalizationKeys(), std::back_inserter(keys));
  }
  return keys;
}

// The keys must stay the same as those in `Deserialize`.
void LevelGameplay::Serialize(Writer& writer) const {
  LevelContent::Serialize(writer);
  writer.Write("hintDelay", hint_delay);
  writer.Write("nullSlotBlockingType", null_slot_blocking_type);
  writer.Write("slotRenderer", slot_renderer);
  writer.Write("scoreEffect", score_effect);
  writer.Write("slotHighlighter", slot_highlighter);
  writer.Write("shuffleText", shuffle_text);
  writer.Write("shuffleFailReason", shuffle_fail_reason);
}

void LevelGameplay::Deserialize(const Reader& reader) {
  LevelContent::Deserialize(reader);
  reader.Read("hintDelay", hint_delay);
  reader.Read("nullSlotBlockingType", null_slot_blocking_type);
  reader.Read("slotRenderer", slot_renderer);
  reader.Read("scoreEffect", score_effect);
  reader.Read("slotHighlighter", slot_highlighter);
  reader.Read("shuffleText", shuffle_text);
  reader.Read("shuffleFailReason", shuffle_fail_reason);
}

}  // namespace dusk::match3
