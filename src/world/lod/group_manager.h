#pragma once
// Decluttering of map labels and icons: a manager scales the items below it by one factor as the camera zooms out,
// and hides those that leave its area or overlap one of higher priority. Footprints are rectangles on the ground
// turned by 45 degrees, as the map is seen along its diagonal.

#include <array>

#include "engine/core/event.h"
#include "engine/core/maths/math.h"
#include "engine/scene/component.h"

namespace dusk::world {

class GroupItem;

/// A rectangle on the ground (x, z) turned 45 degrees clockwise about its centre.
class RotateRect final : public Object {
 public:
  static constexpr float kSinRotation = 0.70710677f;

  RotateRect() : RotateRect({}, {1, 1}) {}
  RotateRect(Vector2 position, Vector2 size) { UpdateRect(position, size); }

  void UpdateRect(Vector2 position, Vector2 size);
  /// Every corner of `other` lies within this one, edges included.
  bool Contains(const RotateRect& other) const;
  /// Either holds a corner of the other. Two that cross like a plus sign do not overlap.
  bool Overlaps(const RotateRect& other) const { return IsOverlaps(*this, other) || IsOverlaps(other, *this); }
  /// A corner of `b` lies within `a`.
  static bool IsOverlaps(const RotateRect& a, const RotateRect& b);

  /// Ground coordinates.
  const std::array<Vector2, 4>& WorldCorners() const { return world_corners_; }

 private:
  bool Holds(Vector2 local) const;

  std::array<Vector2, 4> world_corners_;
  /// The corners turned a further 45 degrees, in which frame the rectangle is a plain box.
  std::array<Vector2, 4> local_corners_;
};

class GroupManager final : public Component {
 public:
  /// Items of this priority or more are never hidden.
  static constexpr int ALWAYS_SHOW_PRIORITY = 100;

  /// Keeps the members sorted by priority, highest first.
  void Add(GroupItem& item);
  void Remove(GroupItem& item);
  void RemoveAll();
  /// The next pass runs whatever the scale.
  void ResetScale() { last_scale_ = -1; }
  /// Scales every member. Unless `show_all`, hides those outside the area and those overlapping an earlier one.
  /// Growing never brings back a hidden item; shrinking reconsiders all of them.
  void SetScale(float scale, float max_scale, bool show_all);
  void ShiftPosition(float scale);
  const RotateRect& GlobalRect();
  bool IsNeedUpdateLod(float scale);
  const std::vector<Ref<GroupItem>>& Items() const { return group_items_; }

  /// The area, before the turn.
  Vector2 size{0.5f, 0.5f};
  /// Raised when an item joins.
  Event<> on_group_change;

 private:
  float last_scale_ = -1;
  bool is_need_update_once_ = false;
  Ref<RotateRect> rect_ = New<RotateRect>();
  std::vector<Ref<GroupItem>> group_items_;
};

class GroupItem final : public Component {
 public:
  void Activate();
  void Deactivate();
  /// Finds its manager above it and joins it; the manager's scale multiplies `size`.
  void OnSpawn();
  void DeSpawn();
  void Register();
  /// Uniform local scale 1 + (scale − 1) × `scale_factor`.
  void SetScale(float scale, float max_scale);
  /// Slides from `init_local_position` to `offset_position` as the scale goes from start to end.
  void ShiftPos(float scale);
  Vector2 SizeScaled() const;
  const RotateRect& GlobalRect();
  Ref<world::GroupManager> GetGroupManager() const { return group_manager_; }
  void SetGroupManager(const Ref<world::GroupManager>& manager) { group_manager_ = manager; }

  /// The footprint before scaling.
  Vector2 size{0.1f, 0.1f};
  int priority = 0;
  bool shift_position = false;
  Vector3 init_local_position;
  Vector3 offset_position;
  /// Multiplies the footprint: x its width, z its depth.
  Vector3 root_local_scale;
  float scale_factor = 1;
  float shift_pos_start_scale = 1;
  float shift_pos_end_scale = 1;
  bool auto_register = true;
  /// Whether it holds its object to be active.
  bool is_active = true;

 private:
  void Awake() override { OnSpawn(); }
  void OnDestroy() override { DeSpawn(); }

  Ref<RotateRect> rect_ = New<RotateRect>();
  Weak<world::GroupManager> group_manager_;
};

}  // namespace dusk::world
