/*
 * Lays the locations of a map out as one strip and keeps alive only those that the camera sees.
 * StackLocations works out every span from the templates alone, before a location exists. After
 * that each camera move goes through OnMove to the LocationInfo entries, which create or remove
 * their location with its buttons and have the line drawn anew. The level reached is shared by all
 * maps of a world-local state, and is read when buttons are filled or the map is enabled.
 */
#include "match3/content/map/level_map.h"

#include "kit/base/text/serializator.h"
#include "kit/launch/app.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/content/ui_refresh.h"
#include "kit/shapes/shapes.h"

namespace dusk::match3 {
namespace {

struct Progress {
  int current_order = 1;
};

void ShowLockStates(const LevelMapLocation& location) {
  const int current = LevelMap::CurrentOrder();
  for (const Ref<LevelButton>& button : location.buttons) {
    const int order = button->level->order;
    // With level 5 reached, button 5 plays its "Current" clip, 6 and above are locked, and 4 and
    // below are simply open.
    order == current ? button->UnlockCurrent() : order > current ? button->Lock() : button->UnlockFast();
  }
}

}  // namespace

Ref<LevelMapPointsProvider> LevelMapLocation::PointsProvider() const {
  return Body() ? Body()->points_provider.Live() : nullptr;
}

void LevelMapLocation::OnAddToSpace(Space& target) {
  SpacePhysicalItem::OnAddToSpace(target);
  // Gives the parts of the body the context of this space, in which the parallax animators look up
  // their camera.
  if (Body()) Body()->InitializeComponents(*Context());
}

void LevelMapLocation::OnRemoveFromSpace(Space& target) {
  SpacePhysicalItem::OnRemoveFromSpace(target);
  // The list is emptied before the first Kill, so whatever that sets off finds no half-dead
  // buttons here.
  for (const Ref<LevelButton>& button : std::exchange(buttons, {})) button->Kill();
}

bool LevelMap::LocationInfo::IsVisible(const kit::SpaceCamera& camera) {
  return visible = top_visible >= camera.Bottom() && bottom_visible <= camera.Top();
}

void LevelMap::LocationInfo::OnCameraMove(const kit::SpaceCamera& camera) {
  // The location itself is the record of the last state, so a move that changes nothing costs one
  // comparison and does not rebuild the line.
  if (IsVisible(camera) == bool(location)) return;
  visible ? Create() : Remove();
  map->BuildLine();
}

void LevelMap::LocationInfo::Create() {
  location = LevelMapLocation::NewWithBody<LevelMapLocation>(prefab->Name());
  // Puts the lower edge, not the origin, on the strip. With a bottom of 10 and an edge at -4 the
  // origin goes to 14.
  location->SetPosition({0, bottom - prefab->Edges().min});
  map->space->AddItem(*location);
  // The points are read through the body's transform, so the location must stand in its place by
  // now.
  map->FillButtons(*this);
}

void LevelMap::LocationInfo::Remove() {
  if (const Ref<LevelMapLocation> leaving = std::exchange(location, {})) leaving->Kill();
}

LevelMap::CameraLimiter::CameraLimiter(const LevelMap& map) {
  // Without this, front and back would be read from an empty list.
  if (map.location_infos_.empty()) return;
  edges.y = map.location_infos_.front().prefab->Edges().min;
  edges.height = map.location_infos_.back().top;
}

bool LevelMap::CameraLimiter::CropPosition(Vector2 position, Vector2& cropped, Vector2 /*view_size*/,
                                           float /*allowed_offset*/) {
  // A map that is shorter than the view stands in its middle.
  const float margin = std::min(GetCamera()->ViewSizeVertical(), edges.height / 2);
  // View sizes are halves, measured from the centre. On a strip from 0 to 100 a size of 8 keeps
  // the camera between 8 and 92; on one of height 10 the margin becomes 5 and both bounds meet at
  // 5. Sideways it does not move at all.
  cropped = {edges.x, Clamp(position.y, edges.y + margin, edges.y + edges.height - margin)};
  return true;
}

void LevelMap::CameraLimiter::SetupCamera(kit::SpaceCamera& camera) {
  camera.SetViewSizeHorizontal(LevelMapLocationBody::kWidth / 2);
  // The width comes first because it also settles the height by the shape of the window. This
  // second call can only enlarge the view, which then shows more than a location's width.
  if (camera.ViewSizeVertical() < kLeastViewHeight / 2) camera.SetViewSizeVertical(kLeastViewHeight / 2);
}

int LevelMap::CurrentOrder() { return WorldLocal<Progress>().current_order; }

void LevelMap::SetCurrentOrder(int order) { WorldLocal<Progress>().current_order = order; }

Ref<LevelWorld> LevelMap::GetWorld() {
  // Only a world that was found is kept; after a failure the next call looks again.
  if (!world_) world_ = LevelWorld::Find(world_name);
  return world_;
}

void LevelMap::ApplyAccent() const { kit::UIRefresh::Invoke(); }

void LevelMap::OnAddToSpace(Space& target) {
  GameEntity::OnAddToSpace(target);
  target.BlindCatch<kit::SpaceCamera>(*this, [this](kit::SpaceCamera& caught) {
    camera_ = caught;
    caught.on_move.Add(*this, [this](Vector2) { OnMove(); });
  });
  // LevelMapSpace adds the operator after the map, so it cannot be looked up here and is caught
  // when it arrives. Until then the methods that use it return early.
  target.BlindCatch<kit::CameraOperator>(*this, [this](kit::CameraOperator& caught) { camera_operator_ = caught; });
  // The order matters from here on. HeightOfLevel reads the stack, and the line has to exist
  // before the first OnMove, whose new buttons it joins; BuildLine does nothing without one.
  StackLocations();
  current_level_position = HeightOfLevel(CurrentOrder());
  line = kit::AssetManager::Create<kit::QLine2D>(level_line_name);
  if (line) line->GetTransform().SetParent(target.root);
  kit::App::OnScreenResize().Add(*this, &LevelMap::OnScreenResize);
  OnMove();
}

void LevelMap::OnRemoveFromSpace(Space& target) {
  GameEntity::OnRemoveFromSpace(target);
  if (const Ref<kit::QLine2D> drawn = std::exchange(line, {})) drawn->GetSceneObject().Destroy();
  kit::App::OnScreenResize().Remove(*this);
  // Let go before the locations are removed, so that no camera move can create one again.
  if (const Ref<kit::SpaceCamera> camera = std::exchange(camera_, {})) camera->on_move.Remove(*this);
  for (LocationInfo& info : location_infos_) info.Remove();
}

void LevelMap::StackLocations() {
  location_infos_.clear();
  int levels = 0;
  float height = 0;
  for (size_t i = 0; i < locations.size(); ++i) {
    const auto prefab = kit::AssetManager::GetPrefab<LevelMapLocationBody>(locations[i]);
    if (!prefab) {
      LogError(Format("The level map \"{0}\" has no template for its location \"{1}\"", id_, locations[i]));
      // A skipped location takes up neither height nor levels: the next one moves down and takes
      // over its orders.
      continue;
    }
    // Two locations of length 20 with 10 points each: the second gets a bottom of 20 and a first
    // level of 10, and so holds orders 11 to 20.
    const float top = height + prefab->Length();
    location_infos_.push_back({.map = this,
                               .prefab = prefab,
                               .index = static_cast<int>(i),
                               .first_level = levels,
                               .bottom = height,
                               .top = top,
                               .bottom_visible = height - prefab->MarginBelow(),
                               .top_visible = top + prefab->MarginAbove()});
    levels += prefab->PointCount();
    height = top;
  }
}

float LevelMap::HeightOfLevel(int order) const {
  for (const LocationInfo& info : location_infos_) {
    // Orders count from 1 and points from 0: order 13 in a location whose first level is 10 is
    // point 2. The wider type keeps the subtraction from overflowing for extreme orders.
    const int64_t point = int64_t{order} - 1 - info.first_level;
    if (point < 0 || point >= info.prefab->PointCount()) continue;
    // Uses the template's own point, because the location may not exist yet. The offset is the one
    // that Create gives the origin.
    return info.bottom - info.prefab->Edges().min + info.prefab->points_provider->GetPoint(static_cast<int>(point)).y;
  }
  return 0;
}

void LevelMap::OnMove() {
  for (LocationInfo& info : location_infos_) {
    if (camera_) info.OnCameraMove(*camera_);
  }
}

void LevelMap::FillButtons(const LocationInfo& info) {
  const Ref<LevelWorld> world = GetWorld();
  const Ref<LevelMapPointsProvider> provider = info.location->PointsProvider();
  if (!world || !provider) return;
  for (int k = 0; k < std::ssize(provider->points); ++k) {
    const Ref<LevelScriptOrdered> level = world->GetLevel(info.first_level + k + 1);
    // The world has run out of levels, so the remaining points stay without buttons.
    if (!level) break;
    const auto button = LevelButton::NewWithBody<LevelButton>(level_button_name);
    button->level = level;
    button->SetPosition(provider->GetPoint(k));
    // The level remembers its location's name and its height above that location's origin, not its
    // height on the map.
    level->background = {info.prefab->Name(), button->Position().y - info.location->Position().y};
    info.location->buttons.push_back(button);
    space->AddItem(*button);
  }
  ShowLockStates(*info.location);
}

void LevelMap::BuildLine() const {
  if (!line) return;
  // Drawn from scratch each time. Locations run upwards and their buttons in level order, so the
  // points need no sorting.
  line->Clear();
  for (const LocationInfo& info : location_infos_) {
    if (!info.location) continue;
    for (const Ref<LevelButton>& button : info.location->buttons) line->AddPoint(button->Position());
  }
}

void LevelMap::OnEnable() {
  GameEntity::OnEnable();
  for (const LocationInfo& info : location_infos_) {
    if (info.location) ShowLockStates(*info.location);
  }
  // OnScreenResize ignores a disabled map, so a change of size during that time is made up for
  // here.
  OnScreenResize();
}

void LevelMap::OnScreenResize() {
  if (!Enabled() || !camera_operator_ || !camera_) return;
  // The limits depend on the size of the view, so that comes first.
  if (const auto& limiter = camera_operator_->Limiter()) limiter->SetupCamera(*camera_);
  camera_operator_->Crop();
  OnMove();
}

void LevelMap::ShowCurrentLevel() {
  if (!camera_operator_) return;
  camera_operator_->SetPosition({0, current_level_position});
  camera_operator_->Crop();
  // Creates the locations at the new position at once, so that a caller can look for a button
  // right after this.
  OnMove();
}

// Stores names and settings only. The world, the stack and the starting height are worked out
// again from them.
void LevelMap::Serialize(Writer& writer) const {
  GameEntity::Serialize(writer);
  writer.Write("worldName", world_name);
  writer.Write("levelButton", level_button_name);
  writer.Write("levelLine", level_line_name);
  writer.Write("locations", locations);
  writer.Write("fieldColor", field_color);
}

void LevelMap::Deserialize(const Reader& reader) {
  GameEntity::Deserialize(reader);
  reader.Read("worldName", world_name);
  reader.Read("levelButton", level_button_name);
  reader.Read("levelLine", level_line_name);
  reader.ReadCollection("locations", locations);
  reader.Read("fieldColor", field_color);
}

}  // namespace dusk::match3
