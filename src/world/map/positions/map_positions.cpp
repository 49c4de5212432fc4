/*
 * Tells listeners when the camera's view centre falls inside a range's circles, and clears
 * streamed map objects away from registered ranges. Each camera change reaches the enabled ranges
 * that subscribed, which recompute `focusOn`, test the focus circle and call their listener. Map
 * objects join the manager's list on enabling or spawning; registering a range sweeps that list
 * once and parks whatever collides. The remaining components parse event ids and pull-line
 * settings, and turn a per-frame overlap query into enter and exit calls.
 */
#include "world/map/positions/map_positions.h"

#include <algorithm>

#include "app/base/logger.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "world/camera/world_camera.h"

namespace dusk::world {

std::vector<Weak<ViewRange>>& ViewRange::Ranges() {
  struct List {
    std::vector<Weak<ViewRange>> ranges;
  };
  return WorldLocal<List>().ranges;
}

// Returns a copy, so a listener that enables or disables a range cannot disturb a caller's loop.
std::vector<Ref<ViewRange>> ViewRange::ViewRanges() {
  std::vector<Ref<ViewRange>> ranges;
  for (const Weak<ViewRange>& range : Ranges()) {
    if (range) ranges.emplace_back(range);
  }
  return ranges;
}

// The range's height is dropped: one at (3, 50, 4) is 5 away from a view centre at the origin.
// Without a camera the distance is infinite and fails against any finite radius.
float ViewRange::DistanceToViewCenter() const {
  const Ref<WorldCamera> camera = WorldCamera::Instance();
  if (!camera) return kInfinity;
  const Vector3 position = GetTransform().Position();
  return glm::distance(Vector3(position.x, 0, position.z), camera->ViewCenter());
}

bool ViewRange::FocusOn() {
  focusOn = DistanceToViewCenter() <= viewRadius;
  return focusOn;
}

bool ViewRange::FocusOnPrecise() const { return focusOn && DistanceToViewCenter() <= focusRadius; }

void ViewRange::Test() {
  if (const Ref<MapPositionManager> manager = MapPositionManager::Instance()) manager->UpdateViewRange(*this);
}

// Testing a range also refreshes its `focusOn`, even when `enterIn` is false; ranges after the
// match keep their older value.
Ref<ViewRange> ViewRange::FocusViewRange() {
  for (const Ref<ViewRange>& range : ViewRanges()) {
    if (range->FocusOn() && range->enterIn) return range;
  }
  return {};
}

std::vector<Ref<ViewRange>> ViewRange::FocusViewRanges() {
  std::vector<Ref<ViewRange>> focused;
  for (const Ref<ViewRange>& range : ViewRanges()) {
    if (range->FocusOn() && range->enterIn) focused.push_back(range);
  }
  return focused;
}

void ViewRange::Notify(bool focused, bool precise) {
  if (OnChange) OnChange(focused, precise);
}

void ViewRange::NotifyFocus() {
  // Must be a statement of its own: C++ leaves the order of evaluating arguments open, and
  // `FocusOnPrecise` reads the `focusOn` written here.
  const bool focused = FocusOn();
  Notify(focused, FocusOnPrecise());
}

void ViewRange::OnEnable() {
  if (const Ref<WorldCamera> camera = WorldCamera::Instance()) {
    camera->on_range_change.Add(*this, &ViewRange::OnRangeChange);
  }
  Ranges().emplace_back(*this);
  NotifyFocus();
}

void ViewRange::OnDisable() {
  if (const Ref<WorldCamera> camera = WorldCamera::Instance()) camera->on_range_change.Remove(*this);
  // Even with the camera gone, a disabled range no longer counts.
  std::erase_if(Ranges(), [this](const Weak<ViewRange>& range) { return !range || range.Get() == this; });
  Notify(false, false);
}

void MapPosition::OnEnable() {
  const Ref<MapPositionManager> manager = MapPositionManager::Instance();
  if (!manager) {
    app::TessalLogger::LogError(Format("{0}: a map position needs a MapPositionManager in the scene", Name()));
    return;
  }
  manager->AddMapPosition(*this);
}

void MapPosition::OnDisable() {
  if (const Ref<MapPositionManager> manager = MapPositionManager::Instance()) manager->RemoveMapPosition(*this);
}

void MapPosition::OnSpawn() {
  if (const Ref<MapPositionManager> manager = MapPositionManager::Instance()) manager->AddMapPosition(*this);
}

void MapPosition::DeSpawn() {
  const Ref<MapPositionManager> manager = MapPositionManager::Instance();
  if (!manager) return;
  GetTransform().SetPosition(manager->invalidPos);
  manager->RemoveMapPosition(*this);
}

// `slot_` is 0 in a new object and goes stale after a removal, so the index alone proves nothing:
// the entry must also be this very object.
bool MapPositionManager::Contains(const MapPosition& position) const {
  return position.slot_ < _mapPositionSet.size() && _mapPositionSet[position.slot_].Get() == &position;
}

// Does nothing for an object already listed, so `OnEnable` and `OnSpawn` may both run. The
// newcomer is not tested against the registered ranges.
void MapPositionManager::AddMapPosition(const Ref<MapPosition>& position) {
  if (!position || Contains(*position)) return;
  position->slot_ = _mapPositionSet.size();
  _mapPositionSet.emplace_back(position);
}

void MapPositionManager::RemoveMapPosition(const Ref<MapPosition>& position) {
  if (position.IsEmpty() || !Contains(*position)) return;
  _mapPositionSet[position->slot_] = nullptr;
  // Strictly more than half: with 4 entries the first two removals leave holes, and the third (6 >
  // 4) closes the list up to 1.
  if (++holes_ * 2 > _mapPositionSet.size()) Compact();
}

void MapPositionManager::Compact() {
  std::erase_if(_mapPositionSet, [](const Weak<MapPosition>& position) { return position.IsEmpty(); });
  // `Contains` looks objects up by slot, so the slots must follow the new indexes.
  for (size_t slot = 0; slot < _mapPositionSet.size(); ++slot) _mapPositionSet[slot]->slot_ = slot;
  holes_ = 0;
}

void MapPositionManager::Clear() {
  _mapPositionSet.clear();
  holes_ = 0;
  _tempMapPositionList.clear();
  _viewRanges.clear();
}

void MapPositionManager::UpdateViewRange(const Ref<ViewRange>& range) {
  if (!range) return;
  range->worldPos = range->GetTransform().Position();
  // The loop needs a copy, because `DeSpawn` removes the object from `_mapPositionSet` and may
  // compact it midway.
  _tempMapPositionList.clear();
  std::ranges::copy_if(_mapPositionSet, std::back_inserter(_tempMapPositionList),
                       [](const Weak<MapPosition>& position) { return !position.IsEmpty(); });
  for (const Weak<MapPosition>& position : _tempMapPositionList) {
    if (position && IsCollide(*position, *range)) position->DeSpawn();
  }
  _tempMapPositionList.clear();
  _viewRanges.try_emplace(range->InstanceId(), range);
  // Ids are collected first, since erasing would change the map while it is being iterated.
  std::vector<uint64_t> gone;
  for (const auto& [id, held] : _viewRanges) {
    if (!held) gone.push_back(id);
  }
  for (const uint64_t id : gone) _viewRanges.erase(id);
}

void MapPositionManager::RemoveViewRange(const Ref<ViewRange>& range) {
  if (!range.IsEmpty()) _viewRanges.erase(range.Identity()->InstanceId());
}

// Compares squares, which spares a root, and counts height as well. With `distance` 1 and
// `holdRadius` 4 the reach is 5, so an offset of (3, 0, 4) gives 25 <= 25 and collides.
bool MapPositionManager::IsCollide(Vector3 point, float distance, const ViewRange& range) {
  const Vector3 offset = point - range.GetTransform().Position();
  const float reach = distance + range.holdRadius;
  return glm::dot(offset, offset) <= reach * reach;
}

bool MapPositionManager::IsCollide(const MapPosition& position, const ViewRange& range) {
  return IsCollide(position.GetTransform().Position(), position.distance, range);
}

bool MapPositionManager::IsCollide(Vector3 point, float distance) const {
  return std::ranges::any_of(
      _viewRanges, [&](const auto& entry) { return entry.second && IsCollide(point, distance, *entry.second); });
}

bool MapPositionManager::IsCollide(const MapPosition& position) const {
  return IsCollide(position.GetTransform().Position(), position.distance);
}

// Replaces the old list: "a__b" gives a and b. Enabling the component clears the list, so ids set
// before that are lost.
void HoldEventEID::SetEventEID(const std::string& eidString, int targetSize) {
  eidList.clear();
  for (std::string& part : Split(eidString, '_')) {
    if (!part.empty()) eidList.push_back(std::move(part));
  }
  pullLineStartObjSize = targetSize;
}

// Removes the first match only; a duplicate stays.
void HoldEventEID::DelEventEID(const std::string& eid) {
  if (const auto found = std::ranges::find(eidList, eid); found != eidList.end()) eidList.erase(found);
}

// "red_2_1,0,5" sets colour red, size 2 and end (1, 0, 5); "red" alone sets the end to (0, -1, 0)
// and keeps the size. Fields are written only after every part has parsed, so a text that throws
// changes nothing.
void HoldEventEID::SetPullLineColor(const std::string& colorStr) {
  const std::vector<std::string> parts = Split(colorStr, '_');
  if (parts.size() == 2) throw BadValue("a pull line needs its end position after its size", colorStr);
  if (parts.size() > 2) {
    const std::vector<std::string> xyz = Split(parts[2], ',');
    if (xyz.size() != 3) throw BadValue("an end position is three numbers", parts[2]);
    const auto number = [&](const std::string& text) {
      const auto parsed = ParseFloat(text);
      if (!parsed) throw BadValue("not a number", text);
      return *parsed;
    };
    const std::optional<int32_t> size = ParseInt(parts[1]);
    if (!size) throw BadValue("a pull line's size is a whole number", parts[1]);
    endPos = {number(xyz[0]), number(xyz[1]), number(xyz[2])};
    pullLineEndObjSize = *size;
  } else {
    endPos = {0, -1, 0};
  }
  pullLineColor = parts[0];
}

void TriggerWatch::LateUpdate() {
  const Ref<Collider> own = GetComponent<Collider>();
  std::vector<Weak<Collider>> now;
  // Without an enabled collider `now` stays empty, so everything that was inside exits.
  if (own && own->Enabled()) {
    for (const Ref<Collider>& other : Physics::OverlapBox(own->WorldBounds(), kAllLayers)) {
      if (other != own) now.emplace_back(other);
    }
  }
  const auto holds = [](const std::vector<Weak<Collider>>& list, const Weak<Collider>& item) {
    return std::ranges::any_of(list, [&](const Weak<Collider>& each) { return each.Get() == item.Get(); });
  };
  // With {A, B} before and {B, C} now, A exits, then C enters, and B causes no call. A collider
  // that no longer exists gets no exit call.
  const std::vector<Weak<Collider>> before = std::exchange(inside_, now);
  for (const Weak<Collider>& gone : before) {
    if (gone && !holds(now, gone)) OnTriggerExit(*gone);
  }
  for (const Weak<Collider>& came : now) {
    if (came && !holds(before, came)) OnTriggerEnter(*came);
  }
}

void TriggerWatch::OnDisable() {
  // The list is emptied as well, so what is still there after enabling enters anew.
  for (const Weak<Collider>& gone : std::exchange(inside_, {})) {
    if (gone) OnTriggerExit(*gone);
  }
}

void ColliderVisible::OnTriggerEnter(Collider& /*other*/) {
  if (visible) visible->SetActive(!hide);
}

void ColliderVisible::OnTriggerExit(Collider& /*other*/) {
  if (visible) visible->SetActive(hide);
}

}  // namespace dusk::world
