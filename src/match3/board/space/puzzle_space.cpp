/*
 * Runs one level in a space of its own and handles the moves between level, map and pages. Start
 * kills the open space, hides the map and gives the script to a new space, whose Complete runs
 * Launch on its own scheduler. Launch waits for the level list and the pages, completes the
 * script, adds camera, background and extensions, and then launches the script. Restart, Close and
 * NextLevel run on the global scheduler, because they must outlive the space they end.
 */
#include "match3/board/space/puzzle_space.h"

#include "engine/scene/loop/time.h"
#include "kit/runtime/controls/camera_operator.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/space/launcher.h"
#include "match3/board/space/level_camera.h"
#include "match3/board/space/screens.h"
#include "match3/content/design/content_info.h"
#include "match3/content/design/level_script.h"
#include "match3/content/map/level_map_space.h"
#include "match3/content/script/level_script_pipeline.h"

namespace dusk::match3 {
namespace {

// The answer is written into this routine's own frame, which stays alive while the question is
// awaited. The script is passed on as a fresh Ref, since Script() refers to a member of the space
// that Start is about to kill.
Routine Restarting() {
  bool passed = false;
  co_yield PuzzleSpace::LoseLifeWarrning([&passed](bool answer) { passed = answer; });
  if (!passed) co_return;
  co_yield ShowPageAndWait("Field");
  // It may have been closed meanwhile.
  if (const Ref<PuzzleSpace> space = PuzzleSpace::Current()) PuzzleSpace::TryToStart(Ref(space->Script()));
}

// The loading page is fully shown before the space is killed, so the board does not vanish in
// view.
Routine Leaving() {
  co_yield ShowPageAndWait("Field");
  co_yield ShowPageAndWait("Loading");
  Space::KillAll<PuzzleSpace>();
  if (const auto map = LevelMapSpace::Current()) map->SetEnabled(true);
}

Routine Closing(Action on_closed) {
  bool passed = false;
  co_yield PuzzleSpace::LoseLifeWarrning([&passed](bool answer) { passed = answer; });
  if (!passed) co_return;
  co_yield Leaving();
  co_yield {};
  // Guarded, so that a callback that throws does not keep the map page from being shown.
  Guarded(on_closed);
  ShowPage("Map");
}

Routine NextLevelLogic() {
  // Has to be looked up before Leaving, which kills the open space that GetNextLevel reads.
  const Ref<LevelScriptOrdered> next = PuzzleSpace::GetNextLevel();
  co_yield Leaving();
  co_yield ShowPageAndWait("Map");
  if (!next) co_return;
  co_yield {};
  if (const auto map = LevelMapSpace::Current()) co_return map->Select(*next);
  PuzzleSpace::TryToStart(next);
}

}  // namespace

void PuzzleSpace::Start(const Ref<LevelScriptBase>& script) {
  if (!script) return LogError("There is no level script to start");
  // The parameter may refer to the script held by the space that is killed below, so a copy of the
  // Ref keeps the script alive for the new one.
  const Ref<LevelScriptBase> kept = script;
  // A level's jobs and routines also step in the fixed steps, whose share of a frame would otherwise depend on what
  // the world ran before, and a seed would not replay.
  Time::RestartFixedSteps();
  KillAll<PuzzleSpace>();
  Hide(TypeOf<LevelMapSpace>());
  Show<PuzzleSpace>([kept](Space& created) { static_cast<PuzzleSpace&>(created).script_ = kept; });
}

void PuzzleSpace::Restart() {
  if (!Current()) return LogError("There is no open level to restart");
  kit::GlobalCoroutine::Run(Restarting());
}

void PuzzleSpace::Close(Action on_closed) { kit::GlobalCoroutine::Run(Closing(std::move(on_closed))); }

void PuzzleSpace::NextLevel() { kit::GlobalCoroutine::Run(NextLevelLogic()); }

Routine PuzzleSpace::LoseLifeWarrning(Callback<void(bool)> on_answer) {
  co_yield {};
  on_answer(true);
}

// Looks for exactly the next order number: with levels 1, 2 and 4 and level 2 open, the result is
// empty. The sum is made in 64 bits so that the largest order cannot overflow.
Ref<LevelScriptOrdered> PuzzleSpace::GetNextLevel() {
  const Ref<PuzzleSpace> space = Current();
  const Ref<LevelScriptOrdered> open = space ? space->script_.As<LevelScriptOrdered>() : nullptr;
  const Ref<LevelWorld> world = open ? LevelWorld::Find(open->world_name) : nullptr;
  if (!world) return {};
  return kit::FirstOrDefaultFiltered(world->levels,
                                     [&](const auto& level) { return level->order == int64_t{open->order} + 1; });
}

Ref<Field> PuzzleSpace::GetField() const { return context->Get<Field>(); }

void PuzzleSpace::Destroy() {
  Space::Destroy();
  if (script_events) script_events->Dispose();
  script_ = {};
}

void PuzzleSpace::Initialize() {
  Space::Initialize();
  // The clock took its first step at once, by the length of whatever frame ran before. A level counts from nothing.
  time->Break();
}

// Starts the launch without waiting for it; a space without a script stays empty.
Routine PuzzleSpace::Complete() {
  if (script_) scheduler->Run(Launch());
  co_return;
}

// Works on its own Ref, because Destroy empties script_. The order matters: the script has to be
// complete before it goes into the context, and OnLaunch has to set script_events before the
// handler is added.
Routine PuzzleSpace::Launch() {
  const Ref<LevelScriptBase> script = script_;
  ShowPage("Loading");
  SetLabels("Field.Limitation", "");
  while (!InitialPoint::IsLevelsLoaded()) co_yield {};
  co_yield WaitForPages();

  AddCamera();
  if (script->IsPreview()) co_yield script->LoadCompletely();
  // Why it could not be completed has been logged.
  if (script->IsPreview()) co_return;
  if (const auto ordered = script.As<LevelScriptOrdered>()) ordered->OnSelect();
  context->SetArgument<LevelScriptBase>(script);

  if (!script->background.name.empty()) {
    const auto background = New<LevelBackground>();
    background->info = script->background;
    AddItem(*background);
  }
  OnLaunch(*script);
  // The loading page stays up until the script first asks for the player's attention. The handler
  // removes itself, so later requests do not bring the field page back.
  script_events->on_player_attention.Add(*this, [this] {
    script_events->on_player_attention.Remove(*this);
    ShowPage("Field");
  });
  script->Launch(*context);
}

// The operator may not rotate, zoom or move, which leaves the framing to LevelCamera.
void PuzzleSpace::AddCamera() {
  AddNew<LevelCamera>();
  const auto camera_operator = New<kit::CameraOperator>();
  camera_operator->allow_to_rotate = camera_operator->allow_to_zoom = camera_operator->allow_to_move = false;
  AddItem(*camera_operator);
}

// The pipeline is added before the events are read from the context; keep that order. An extension
// that cannot be added is logged and killed, and the remaining ones are still tried.
void PuzzleSpace::OnLaunch(LevelScriptBase& script) {
  AddNew<LevelScriptPipeline>(script.stars);
  script_events = context->GetArgument<LevelScriptEvents>();
  for (const Ref<ContentInfo>& design : script.extensions) {
    const Ref<LevelContent> extension = design->Emit();
    if (!extension || Guarded([&] { AddItem(*extension); })) continue;
    LogError(Format("\"{0}\" cannot be an extension of the level script \"{1}\"", extension->ID(), script.id));
    extension->Kill();
  }
  // An ordered level also lets the map of its world, if one is found, set up the field.
  if (const auto* ordered = dynamic_cast<LevelScriptOrdered*>(&script)) {
    const auto shows_it = [ordered](LevelMap& map) { return map.world_name == ordered->world_name; };
    if (const Ref<LevelMap> map = LevelMap::GetStorage().GetItem(shows_it)) map->SetupField(*this);
  }
}

}  // namespace dusk::match3
