/*
 * Lets scripts start, steer and close a level. A start by asset name leaves its level in a
 * world-local record while a coroutine waits for the launch steps, so that closing the board or a
 * later start can call it off. The steering calls hold no board of their own: they look up the
 * open space on each call, take the field or the limit from its context and change it. After a
 * change they wake the turn engine if it has nothing queued.
 */
#include "match3/content/bridge/match3_utils.h"

#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "kit/base/text/reading.h"
#include "kit/launch/match_three_system.h"
#include "kit/launch/on_launch.h"
#include "kit/pages/localization/localization.h"
#include "match3/board/field/field.h"
#include "match3/board/space/level_camera.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/turn/click_enable.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/level_script.h"
#include "match3/content/goals/level_limitation.h"
#include "match3/content/script/level_complete_node.h"

namespace dusk::match3 {
namespace {

/// The level that waits for the kit's launch steps, which take some frames.
struct PendingStart : Object {
  // Releasing the match-three system thus drops the waiting level as well as the board, since
  // `DestroyBoard` does both.
  PendingStart() { kit::MatchThreeSystem::OnRelease().Add(*this, &Match3Utils::DestroyBoard); }

  // Weak, so the record alone keeps no level alive; during the wait the coroutine's own `level`
  // does.
  Weak<LevelScriptBase> level;
};

Routine LaunchingGame(Ref<LevelScriptBase> level) {
  // Recorded before the wait, so a later start with another script overwrites it and the earlier
  // one fails the check below.
  WorldLocal<PendingStart>().level = level;
  co_yield kit::OnLaunchAttribute::Launching(kit::LaunchType::Game);
  // After `DestroyBoard` the record is empty and differs from `level`, so no board opens.
  if (WorldLocal<PendingStart>().level == level) PuzzleSpace::Start(level);
}

template <class T>
Ref<T> InOpenLevel() {
  const Ref<PuzzleSpace> space = PuzzleSpace::Current();
  return space ? space->context->Get<T>() : nullptr;
}

/// Empty until the turn engine has started.
Ref<LevelGameplay> RunningGameplay() {
  const Ref<Field> field = InOpenLevel<Field>();
  return field && field->gameplay && field->gameplay->IsPlaying() ? field->gameplay : nullptr;
}

Ref<LevelGameplay> GameplayFor(std::string_view call) {
  const Ref<LevelGameplay> gameplay = RunningGameplay();
  if (!gameplay) LogWarning(Format("Match3Utils.{0}: no level is being played", call));
  return gameplay;
}

template <class Limit>
Ref<Limit> LimitFor(std::string_view call) {
  const Ref<Limit> limit = InOpenLevel<Limit>();
  if (!limit) LogWarning(Format("Match3Utils.{0}: no level with a {1} is open", call, TypeOf<Limit>().ShortName()));
  return limit;
}

// Queues a task only where none is next, so a turn in progress keeps its own. An empty `gameplay`
// is accepted because a limit may change before the turn engine runs.
void WakeUp(const Ref<LevelGameplay>& gameplay) {
  if (gameplay && !gameplay->GetNextTask()) gameplay->NextTask<WaitTask>();
}

// The count is in place before the engine is woken, so the new look at the limits finds it.
void SetMoves(LevelMovements& movements, int moves) {
  movements.moves_left = moves;
  movements.Refresh();
  WakeUp(RunningGameplay());
}

}  // namespace

Match3Utils::DialogueHooks& Match3Utils::Dialogues() { return WorldLocal<DialogueHooks>(); }

void Match3Utils::StartGame(std::string_view bundle_name, const std::string& asset_name, bool default_click_enable) {
  Ref<LevelScriptBase> level;
  Guarded([&] { level = CreateLevel(bundle_name, asset_name); });
  // Catches both ways to get no level: `CreateLevel` threw inside `Guarded`, or the text was
  // empty.
  if (!level) return LogError(Format("The level \"{0}\" is not started: it gives no level script", asset_name));
  // Set only once there is a level, so a failed start leaves the taps as they were.
  ClickEnable() = default_click_enable;
  kit::GlobalCoroutine::Run(LaunchingGame(level));
}

void Match3Utils::StartGame(const Ref<LevelScriptBase>& level) {
  if (!level) return LogError("No level is started: there is no level script");
  PuzzleSpace::Start(level);
}

Ref<LevelScriptBase> Match3Utils::CreateLevel(std::string_view /*bundle_name*/, const std::string& location) {
  const std::optional<std::string> text = Assets::LoadText(location);
  if (!text) throw BadValue::Must("location", "name a level text", Format("\"{0}\", which names none", location));
  const kit::TextSource named(location);
  return text->empty() ? nullptr : LevelScriptBase::Load(*text, false);
}

void Match3Utils::Resume() { WakeUp(GameplayFor("Resume")); }

void Match3Utils::AddMovements(int count) {
  if (const auto movements = LimitFor<LevelMovements>("AddMovements")) {
    // Added as doubles, so the sum itself cannot overflow: 2147483647 + 1 reaches `Truncate` as
    // 2147483648. A negative count takes moves away.
    SetMoves(*movements, Truncate(static_cast<double>(movements->moves_left) + count));
  }
}

void Match3Utils::SetMoveCount(int move_count) {
  if (const auto movements = LimitFor<LevelMovements>("SetMoveCount")) SetMoves(*movements, move_count);
}

void Match3Utils::SetBonusCount(int count) {
  if (const auto limit = LimitFor<LevelCustomLimitation>("SetBonusCount")) {
    limit->SetBonusCount(count);
    // Asks `RunningGameplay` and not `GameplayFor`: the limit is already changed, so an engine
    // that is not running deserves no warning.
    WakeUp(RunningGameplay());
  }
}

void Match3Utils::Fail() {
  if (const auto gameplay = GameplayFor("Fail")) gameplay->NextTask<LevelFailedTask>();
}

void Match3Utils::FastForward() {
  if (const auto gameplay = GameplayFor("FastForward")) StartFastForward(*gameplay->field);
}

void Match3Utils::DestroyBoard() {
  // Calls off a start that still waits; the next line closes a board that is already open.
  WorldLocal<PendingStart>().level = {};
  Space::KillAll<PuzzleSpace>();
}

void Match3Utils::CloseBoard(Action action) { PuzzleSpace::Close(std::move(action)); }

void Match3Utils::Restart() { PuzzleSpace::Restart(); }

void Match3Utils::SetGetText(Callback<std::string(const std::string&)> get_text) {
  kit::Localization::GetText() = std::move(get_text);
}

Vector3 Match3Utils::GetBoardCenter() {
  const auto area = kit::Behaviour::GetByID<UIAreaRect>("FieldRect");
  const auto camera = InOpenLevel<LevelCamera>();
  // The camera only shows that a level is open; the result comes from the area alone.
  if (!area || !camera || !camera->camera) return {};
  return {Vector2(area->GetTransform().Position()), 0};
}

bool Match3Utils::IsGuide() { return !ClickEnable(); }

}  // namespace dusk::match3
