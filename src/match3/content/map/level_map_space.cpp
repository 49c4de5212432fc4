/*
 * Opens, fills and closes the space of a level map. Open and the button both end in Showing, which
 * notes the wanted map, waits for the loading page, drops an open space that shows another map and
 * then asks for the space. A new space builds itself in Complete, where camera, map and operator
 * are added in an order that each step relies on. The wanted ID and the opening routine are kept
 * per world, so the static methods share them.
 */
#include "match3/content/map/level_map_space.h"

#include "engine/input/input.h"
#include "kit/base/text/serializator.h"
#include "kit/launch/match_three_system.h"
#include "kit/launch/on_launch.h"
#include "kit/runtime/presentation/button.h"
#include "match3/board/space/screens.h"

namespace dusk::match3 {
namespace {

struct NextMap : Object {
  // Ties the map's life to the system's: on release, Close ends both an opening on its way and the
  // open space.
  NextMap() { kit::MatchThreeSystem::OnRelease().Add(*this, &LevelMapSpace::Close); }

  std::string id;
  /// What the scripts asked for last, while it is on its way.
  kit::RunningRoutine opening;
};

Ref<LevelMap> FindNextMap() {
  const Ref<LevelMap> named = LevelMap::GetStorage().GetItemByID(LevelMapSpace::NextLevelMapID());
  return named ? named : LevelMap::GetStorage().GetItem();
}

/// A notch of the mouse wheel scrolls the map by this much, up the map as the wheel turns away from the player.
constexpr float kUnitsPerWheelNotch = 1.5f;

/// The operator reads the wheel as a zoom, which the map does not allow.
Routine ScrollingByWheel(Weak<kit::CameraOperator> camera_operator) {
  // The weak reference ends the routine once the operator is gone.
  while (camera_operator) {
    if (Input::Wheel() != 0 && camera_operator->IsControl() && !Input::IsTouchOverInterface()) {
      camera_operator->SetPosition(camera_operator->Position() + Vector2(0, Input::Wheel() * kUnitsPerWheelNotch));
      // SetPosition alone would let the wheel carry the camera past the ends of the map.
      camera_operator->Crop();
    }
    co_yield {};
  }
}

bool ShowsAnotherMap(const LevelMapSpace& space) {
  // Compares the map that would really be shown, not the wanted ID: one that names nothing falls
  // back to the first map, which may be the open one. A space without a map counts as another, and
  // so is built anew.
  const Ref<LevelMap> next = FindNextMap();
  return !space.level_map || !next || space.level_map->ID() != next->ID();
}

}  // namespace

std::string& LevelMapSpace::NextLevelMapID() { return WorldLocal<NextMap>().id; }

void LevelMapSpace::SetLevels(const std::vector<Ref<LevelScriptBase>>& levels) {
  LevelWorld::Rebuild(kit::CastIfPossible<LevelScriptOrdered>(levels));
}

void LevelMapSpace::Open(std::string id) {
  kit::RunningRoutine& opening = WorldLocal<NextMap>().opening;
  // Ends the request before this one, so that two openings cannot race for the screen.
  std::exchange(opening, {}).Destroy();
  opening = kit::GlobalCoroutine::Run(kit::ContinueWith(kit::OnLaunchAttribute::Launching(kit::LaunchType::Game),
                                                        LevelMapShowButton::Showing(std::move(id))));
}

void LevelMapSpace::Close() {
  // Killing the spaces is not enough, as an opening still on its way would show a new one
  // afterwards.
  std::exchange(WorldLocal<NextMap>().opening, {}).Destroy();
  KillAll<LevelMapSpace>();
}

Routine LevelMapSpace::Complete() {
  camera = AddNew<kit::SpaceCamera>();
  co_yield {};
  // The space may have been closed during the step that was just waited for.
  if (IsEnded()) co_return;
  // A clone, because the map gathers run-time state that must not stay in the storage's item.
  level_map = kit::Clone(FindNextMap());
  if (!level_map) co_return LogError("There is no level map to show");
  AddItem(*level_map);

  const auto camera_operator = New<kit::CameraOperator>();
  camera_operator->allow_to_rotate = camera_operator->allow_to_zoom = false;
  // The limiter copies the extent of the stacked locations, which exist only once the map has been
  // added.
  camera_operator->SetLimiter(New<LevelMap::CameraLimiter>(*level_map));
  AddItem(*camera_operator);
  scheduler->Run(ScrollingByWheel(camera_operator));
  // Comes last, as it moves the operator that the map has just caught.
  level_map->ShowCurrentLevel();
}

void LevelMapSpace::Select(const LevelScriptOrdered& level) const {
  if (!level_map) return;
  // Only locations in view have buttons, so the map scrolls first and the search follows. A level
  // whose button is elsewhere is not tapped.
  level_map->ShowCurrentLevel();
  const auto button = context->Get<LevelButton>([&level](LevelButton& other) { return other.level == &level; });
  if (button) button->OnClick(0);
}

void LevelMapShowButton::OnEnable() {
  GetSceneObject().GetOrAddComponent<kit::Button>()->SetAction([self = Weak<LevelMapShowButton>(this)] {
    if (self) self->Show();
  });
}

void LevelMapShowButton::Show(std::string id) { kit::GlobalCoroutine::Run(Showing(std::move(id))); }

Routine LevelMapShowButton::Showing(std::string id) {
  LevelMapSpace::NextLevelMapID() = std::move(id);
  co_yield ShowPageAndWait("Loading");
  // A space that shows the same map is left alone and keeps its scroll position.
  if (const auto open = LevelMapSpace::Current(); open && ShowsAnotherMap(*open)) open->Destroy();
  Space::Show<LevelMapSpace>();
  ShowPage("Map");
}

}  // namespace dusk::match3
