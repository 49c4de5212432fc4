/*
 * Decides which items of a group are shown at a given scale. Items find their manager among their
 * ancestors when they spawn and register with it, and the manager keeps them sorted by priority.
 * SetScale then resizes them all, measures their rectangles on the ground and hides those that
 * leave the group's area or are found to overlap one of higher rank. Rectangles are worked out
 * afresh from the transforms at each GlobalRect call, so scaling and shifting must come before
 * measuring.
 */
#include "world/lod/group_manager.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk::world {
namespace {

Vector2 Ground(const Transform& transform) {
  const Vector3 position = transform.Position();
  return {position.x, position.z};
}

}  // namespace

void RotateRect::UpdateRect(Vector2 position, Vector2 size) {
  const float hx = size.x / 2;
  const float hy = size.y / 2;
  const float s = kSinRotation;
  const float x = position.x;
  const float y = position.y;
  // One s serves as both sine and cosine, which fits a turn of 45°. The order of the corners
  // matters to Holds: in local axes 0 is (max, max), 1 (max, min), 2 (min, min) and 3 (min, max).
  // A size of (4, 2) at the origin gives local corners (1, 2), (1, −2), (−1, −2) and (−1, 2), so
  // size.y runs along local x.
  world_corners_ = {{{x + hy * s - hx * s, y + hx * s + hy * s},
                     {x + hx * s + hy * s, y + hy * s - hx * s},
                     {x + hx * s - hy * s, y - hy * s - hx * s},
                     {x - hy * s - hx * s, y + hx * s - hy * s}}};
  for (size_t i = 0; i < 4; ++i) {
    const Vector2 c = world_corners_[i];
    local_corners_[i] = {s * (c.x + c.y), s * (c.y - c.x)};
  }
}

bool RotateRect::Holds(Vector2 local) const {
  return local.x >= local_corners_[2].x && local.x <= local_corners_[1].x && local.y >= local_corners_[2].y &&
         local.y <= local_corners_[0].y;
}

bool RotateRect::Contains(const RotateRect& other) const {
  return std::ranges::all_of(other.local_corners_, [&](Vector2 corner) { return Holds(corner); });
}

bool RotateRect::IsOverlaps(const RotateRect& a, const RotateRect& b) {
  return std::ranges::any_of(b.local_corners_, [&](Vector2 corner) { return a.Holds(corner); });
}

void GroupManager::Add(GroupItem& item) {
  if (std::ranges::find(group_items_, &item) != group_items_.end()) return;
  group_items_.emplace_back(item);
  // Highest priority first; equal ones keep the order in which they were added.
  std::ranges::stable_sort(group_items_, std::greater{}, [](const Ref<GroupItem>& each) { return each->priority; });
  is_need_update_once_ = true;
  // At −1, a next pass at any larger scale counts as growing and takes in only active items.
  last_scale_ = -1;
  on_group_change();
}

void GroupManager::Remove(GroupItem& item) { std::erase(group_items_, &item); }

void GroupManager::RemoveAll() { group_items_.clear(); }

bool GroupManager::IsNeedUpdateLod(float scale) {
  // Asking uses the flag up, so a second call at an unchanged scale answers false.
  if (std::exchange(is_need_update_once_, false)) return true;
  return scale != last_scale_;
}

const RotateRect& GroupManager::GlobalRect() {
  rect_->UpdateRect(Ground(GetTransform()), size);
  return *rect_;
}

void GroupManager::ShiftPosition(float scale) {
  for (const Ref<GroupItem>& item : group_items_) {
    if (item->shift_position) item->ShiftPos(scale);
  }
}

void GroupManager::SetScale(float scale, float max_scale, bool show_all) {
  if (show_all) {
    ShiftPosition(scale);
    for (const Ref<GroupItem>& item : std::vector(group_items_)) {
      item->Activate();
      item->SetScale(scale, max_scale);
    }
    last_scale_ = scale;
    return;
  }
  if (!IsNeedUpdateLod(scale)) return;
  ShiftPosition(scale);

  // Shrinking items may bring hidden ones back; growing ones can only hide more. Hiding and showing an item runs its
  // object's handlers, which may call back into this manager: the pass keeps its list to itself.
  std::vector<Ref<GroupItem>> working;
  for (const Ref<GroupItem>& item : group_items_) {
    if (scale <= last_scale_ || item->is_active) working.push_back(item);
  }
  // Hidden items are scaled too, and before any rectangle is taken, because SizeScaled reads the
  // scale set here.
  for (const Ref<GroupItem>& item : std::vector(group_items_)) item->SetScale(scale, max_scale);

  const auto hideable = [](const GroupItem& item) { return item.priority < ALWAYS_SHOW_PRIORITY; };
  const RotateRect& area = GlobalRect();
  std::erase_if(working, [&](const Ref<GroupItem>& item) {
    const bool outside = hideable(*item) && !area.Contains(item->GlobalRect());
    if (outside) item->Deactivate();
    return outside;
  });
  // Each item hides the later ones it overlaps; one that is hidden hides nothing further.
  for (size_t i = 0; i < working.size(); ++i) {
    const RotateRect& kept = working[i]->GlobalRect();
    for (size_t j = i + 1; j < working.size();) {
      GroupItem& later = *working[j];
      if (hideable(later) && later.GlobalRect().Overlaps(kept)) {
        later.Deactivate();
        // The next item slides into place j, so j stays. If A overlaps B and B overlaps C but A
        // does not overlap C, B goes and C remains.
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(j));
      } else {
        ++j;
      }
    }
  }
  for (const Ref<GroupItem>& item : working) item->Activate();
  last_scale_ = scale;
}

void GroupItem::Activate() {
  if (is_active) return;
  // Set before SetActive, so a handler that calls back in finds the new state and returns.
  is_active = true;
  GetSceneObject().SetActive(true);
}

void GroupItem::Deactivate() {
  if (!is_active) return;
  is_active = false;
  GetSceneObject().SetActive(false);
}

void GroupItem::OnSpawn() {
  Ref<GroupManager> manager;
  for (Ref<Transform> above = GetTransform().Parent(); above && !manager; above = above->Parent()) {
    manager = above->GetSceneObject().GetComponent<GroupManager>();
  }
  // An item moved out from under its manager belongs to it no more.
  if (const Ref<GroupManager> before = group_manager_; before && before != manager) before->Remove(*this);
  group_manager_ = manager;
  if (!manager) return;
  size *= manager->GetTransform().LocalScale().x;
  // Active before registering: Add raises on_group_change, and a pass started from there would
  // pass over an inactive item.
  Activate();
  if (auto_register) Register();
}

void GroupItem::DeSpawn() {
  Deactivate();
  if (const Ref<GroupManager> manager = group_manager_) manager->Remove(*this);
}

void GroupItem::Register() {
  if (const Ref<GroupManager> manager = group_manager_) manager->Add(*this);
}

// The largest scale cancels out: scale 3, largest 5 and factor 0.5 give 2 / 4 * 2 + 1 = 2.
void GroupItem::SetScale(float scale, float max_scale) {
  // With a largest scale of 1 the written form divides by nothing; the two agree everywhere else.
  const float k = max_scale == 1 ? 1 + (scale - 1) * scale_factor
                                 : (scale - 1) / (max_scale - 1) * ((max_scale - 1) * scale_factor) + 1;
  GetTransform().SetLocalScale(Vector3(k));
}

void GroupItem::ShiftPos(float scale) {
  if (scale <= shift_pos_start_scale) return GetTransform().SetLocalPosition(init_local_position);
  if (scale >= shift_pos_end_scale) return GetTransform().SetLocalPosition(offset_position);
  // Equal start and end never get here, so the divisor is not 0. From 2 to 4, scale 3 gives t =
  // 0.5.
  const float t = (scale - shift_pos_start_scale) / (shift_pos_end_scale - shift_pos_start_scale);
  GetTransform().SetLocalPosition(LerpUnclamped(init_local_position, offset_position, t));
}

Vector2 GroupItem::SizeScaled() const {
  // SetScale sets all three axes alike, so x stands for them all.
  const float s = GetTransform().LocalScale().x;
  return {size.x * root_local_scale.x * s, size.y * root_local_scale.z * s};
}

const RotateRect& GroupItem::GlobalRect() {
  rect_->UpdateRect(Ground(GetTransform()), SizeScaled());
  return *rect_;
}

}  // namespace dusk::world
