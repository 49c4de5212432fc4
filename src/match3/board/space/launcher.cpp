/*
 * Prepares the game at launch: loads the list of ordered levels, shows the default page and gives
 * buttons their actions by ID. The progress flags and the processing panel live in one
 * LaunchState, reached through WorldLocal. PuzzleSpace polls IsLevelsLoaded before it builds a
 * level, so each launch path has to raise that flag in the end.
 */
#include "match3/board/space/launcher.h"

#include "engine/scene/preferences.h"
#include "kit/base/util/timing.h"
#include "kit/launch/match_three.h"
#include "kit/pages/page.h"
#include "kit/runtime/content/object_tag.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/space/screens.h"
#include "match3/board/space/settings_page.h"
#include "match3/content/design/level_script.h"

namespace dusk::match3 {
namespace {

struct LaunchState {
  bool levels_loaded = false;
  bool launched = false;
  bool processing = false;
  Weak<SceneObject> processing_panel;
};

// The key "Next" finds the buttons with the ID "Bind.Next".
std::vector<Ref<kit::Button>> ButtonsOf(std::string_view key) {
  return kit::Behaviour::GetAllByID<kit::Button>(Format("Bind.{0}", key));
}

std::string TakePreference(const std::string& key) {
  std::string value = Preferences::GetString(key);
  Preferences::DeleteKey(key);
  return value;
}

}  // namespace

bool InitialPoint::IsLevelsLoaded() { return WorldLocal<LaunchState>().levels_loaded; }

Routine InitialPoint::LogicApp() {
  WorldLocal<LaunchState>().levels_loaded = true;
  co_yield {};
}

Routine InitialPoint::Logic() {
  World::Current().target_frame_rate = kit::MatchThree::kFrameRate;
  World::Current().screen_may_sleep = false;
  co_yield {};
  kit::GlobalCoroutine::Run(LevelsLoading());
}

// Lowering the flag makes a starting level wait. It is raised again outside the guarded block, so
// a failed read cannot leave that level waiting forever.
Routine InitialPoint::LevelsLoading() {
  co_yield {};
  WorldLocal<LaunchState>().levels_loaded = false;
  // Levels that come as texts can be played even when the list is missing.
  Guarded([] {
    const kit::ExecutionTimer timer("Loading");
    LevelWorld::Rebuild(LevelScriptOrderedPreviews::ReadList());
  });
  WorldLocal<LaunchState>().levels_loaded = true;
}

bool Launcher::IsLaunched() { return WorldLocal<LaunchState>().launched; }

Routine Launcher::PostLoad() {
  co_yield WaitForPages();
  if (const Ref<kit::Page> page = kit::Page::GetDefault()) page->Show();
  WorldLocal<LaunchState>().launched = true;
  kit::UIRefresh::Invoke();
}

// Both keys are needed. They are deleted before the file is loaded, so a level that fails to load
// is not tried again by the next call.
Ref<LevelScriptBase> Launcher::GetTestScript() {
  const std::string id_key = "TestScript_ID";
  const std::string type_key = "TestScript_Type";
  if (!Preferences::HasKey(id_key) || !Preferences::HasKey(type_key)) return {};
  const std::string id = TakePreference(id_key);
  const std::string type = TakePreference(type_key);
  return LevelScriptBase::LoadLevelFile(type, id);
}

void GameBinder::Bind() {
  BindButtons("Next", &PuzzleSpace::NextLevel);
  // Close has a default argument, which a function pointer would not carry, hence the lambda.
  BindButtons("Close", [] { PuzzleSpace::Close(); });
  BindButtons("Restart", &PuzzleSpace::Restart);
  BindButtons("Pause", [] { ShowPage("Pause"); });
  BindButtons("Settings", [] {
    if (const auto sidebar = kit::ComposedPage::ByID("Sidebar")) sidebar->Show(*New<SettingsPage>());
  });
}

// Reaches the buttons that can be found now; one created later needs another call.
void GameBinder::BindButtons(std::string_view key, const Action& on_click) {
  for (const Ref<kit::Button>& button : ButtonsOf(key)) button->on_click.Add(*button, on_click);
}

void GameBinder::SetVisisbleButtons(std::string_view key, bool visible) {
  for (const Ref<kit::Button>& button : ButtonsOf(key)) button->GetSceneObject().SetActive(visible);
}

bool GameBinder::Processing() { return WorldLocal<LaunchState>().processing; }

// Returns early only when the value is unchanged and the panel is known. So a first call with
// false still looks the panel up and switches it off, and a panel that has since been destroyed is
// looked up again.
void GameBinder::SetProcessing(bool processing) {
  LaunchState& state = WorldLocal<LaunchState>();
  if (std::exchange(state.processing, processing) == processing && state.processing_panel) return;
  if (!state.processing_panel) state.processing_panel = kit::ObjectTag::Get("Processing");
  const Ref<SceneObject> panel = state.processing_panel;
  if (!panel) return;
  panel->SetActive(processing);
  if (processing) panel->GetTransform().SetSiblingIndex(-1);
}

}  // namespace dusk::match3
