#pragma once
// The turn engine of a board, and the base of the play modes. It runs one task at a time, and each queues the next.

#include <deque>

#include "kit/pages/localization/localization.h"
#include "match3/board/cells/slot_content.h"
#include "match3/board/turn/task.h"

namespace dusk::match3 {

class ColorBake;

enum class FailReason { Shuffle = 0, Context = 1 };

/// An item of a field that can say why the level was lost.
class IFailReason {
 public:
  virtual ~IFailReason() = default;
  /// Empty when it is not to blame.
  virtual std::string GetFailReason() const = 0;
};

enum class GameplayState {
  Default = 0,
  Playing = 1,
  WaitTurn = 2,
  LevelComplete = 4,
  LevelFailed = 8,
  GoalsComplete = 16
};
DUSK_FLAGS(GameplayState);

/// A hook of the scripts may close the level inside any call that reaches one. A killed gameplay queues nothing.
class LevelGameplay : public LevelContent, public kit::ILocalized {
 public:
  using State = GameplayState;
  using Task = match3::Task;
  using InternalTask = match3::InternalTask;

  // What a play mode provides.
  virtual Ref<ColorBake> GetColorBake() const = 0;
  /// Resolves the matches that are on the board. The matching pool is open meanwhile.
  virtual Routine Matching() = 0;
  virtual void ShowHint() {}
  /// Whether the player has a move.
  virtual bool IsThereAnyPotentialTurns() = 0;
  /// Whether there is a match without one.
  virtual bool IsThereAnySolutions() = 0;

  /// Once; later calls do nothing.
  void Start();

  /// Queues a task at the front.
  template <class T>
  void NextTask() {
    if (IsAlive()) internal_tasks_.push_front(EmitTask<T>());
  }
  /// Queues a task at the back.
  template <class T>
  void NewTask() {
    if (IsAlive()) internal_tasks_.push_back(EmitTask<T>());
  }
  /// Empty when none is queued.
  Ref<InternalTask> GetNextTask() const { return internal_tasks_.empty() ? nullptr : internal_tasks_.front(); }
  /// Empty while it idles.
  const Ref<InternalTask>& GetCurrentTask() const { return current_task_; }
  /// Until the current task is a `T` that the filter accepts, or the gameplay has been killed.
  template <class T>
  Routine WaitForTask(Callback<bool(T&)> filter = {}) {
    return WaitUntil([self = Ref<LevelGameplay>(this), filter] {
      const Ref<T> task = self->current_task_.As<T>();
      return !self || (task && (!filter || filter(*task)));
    });
  }
  /// It starts when a wait task has the board.
  Ref<ExternalTask> NewExternalTask();
  /// Runs all that are queued; no routine when there is none.
  Routine DoExternalTasks();

  State GetState() const { return state_; }
  void SetState(State flag, bool on) { state_ = on ? state_ | flag : state_ & ~flag; }
  bool IsPlaying() const { return kit::ContainsFlag(state_, State::Playing); }
  bool IsWaitingForPlayerTurn() const { return kit::ContainsFlag(state_, State::WaitTurn); }
  bool IsLevelComplete() const { return kit::ContainsFlag(state_, State::LevelComplete); }
  bool IsLevelFailed() const { return kit::ContainsFlag(state_, State::LevelFailed); }

  /// Once true, it stays so. A level without goals has reached them when its limits are spent.
  bool AreGoalsComplete();
  bool IsGoalFailed() const;
  bool AllowToMove() const;
  /// Fills the labels of the failure page.
  void SetFailReason(FailReason reason) const;

  /// A mode calls this as it accepts a move. A matching task follows, whatever the hooks queue.
  void OnNextTurn();
  void NextTurn() { ++turns_; }
  int Turns() const { return turns_; }
  /// Whether a move has been counted whose matching task has not started.
  bool HasUnmatchedMove() const { return unmatched_move_; }
  /// To the score of the space, if that has one.
  void AddScore(int points) const;

  /// Reorders the plain chips until there is a move and no match. Their pictures follow at once with `immediate`,
  /// and otherwise in the next gravity task. False when it is locked, or finds no such order.
  bool Shuffle(bool immediate);

  const TypeInfo& GetContentBaseType() const final { return TypeOf<LevelGameplay>(); }
  std::vector<std::string> GetLocalizationKeys() const override;
  void OnAddToSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  // The names of templates; each may be empty.
  std::string score_effect;
  std::string slot_renderer;
  std::string slot_highlighter;
  /// Seconds without a move before the hint; with 0 there is none.
  float hint_delay = 10;
  /// How a coordinate without a cell treats falling chips.
  Block::BlockingType null_slot_blocking_type = Block::BlockingType::Obstacle;
  Ref<kit::LocalizedText> shuffle_text;
  Ref<kit::LocalizedText> shuffle_fail_reason;

  /// The match clock. Each resolution, bomb and mix moves it on.
  int match_date = 0;
  /// Matchings that found a match since a wait task last had the board.
  int cascades = 0;
  Ref<ItemColorPalette> color_palette;
  Ref<Slots> slots;
  Ref<Score> score;
  /// While these hold anything there is no hint, and no shuffle.
  std::vector<Weak<Object>> hint_lockers;
  std::vector<Weak<Object>> shuffle_lockers;
  Event<> on_next_turn;

 protected:
  LevelGameplay() = default;
  void OnKill() override;

 private:
  /// A task is back in the pool as it starts, so one that queues its own class gets itself.
  template <class T>
  Ref<InternalTask> EmitTask() {
    auto pooled = kit::Grab(complete_tasks_, [](const Ref<InternalTask>& task) { return bool(task.As<T>()); });
    if (pooled) return pooled;
    const Ref<T> task = New<T>();
    Adopt(*task);
    return task;
  }
  void Adopt(Task& task);
  Ref<InternalTask> TakeNextTask();
  Routine InternalTaskProcessor();
  Routine ExternalTaskProcessor();

  std::deque<Ref<InternalTask>> internal_tasks_;
  std::vector<Ref<InternalTask>> complete_tasks_;
  std::deque<Ref<ExternalTask>> external_tasks_;
  Ref<InternalTask> current_task_;
  State state_ = State::Default;
  int turns_ = 0;
  bool started_ = false;
  bool unmatched_move_ = false;
};

}  // namespace dusk::match3
