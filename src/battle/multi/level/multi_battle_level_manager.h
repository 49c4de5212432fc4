#pragma once
// The markers of a squad battle's level: where each side stands and walks, where the camera looks and stays.

#include "battle/core/room_records.h"
#include "engine/core/maths/math.h"
#include "engine/scene/component.h"

namespace dusk::battle::multi {

/// On a level template. The point queries clamp their index, and answer zero for an empty list.
class MultiBattleLevelManager final : public Component {
 public:
  /// Loads the scene piece and collects the markers; a second call appends them again.
  void InitBattleScene();
  Vector3 GetStayPoint(int index, bool is_monster) const;
  Vector3 GetMoveDest(int index, bool is_monster) const;
  Vector3 GetCameraFocusPoint(int index) const;
  Vector3 GetCameraStayPoint(int index) const;
  /// The lowest and highest x of the camera's travel.
  Vector2 GetCameraMoveRange() const;

  RoomWidth room_width = RoomWidth::W1;
  std::string bundle_name;
  std::string asset_name;
  Vector3 forward_l{0, 0, 1};
  Vector3 forward_r{0, 0, -1};
  Vector3 right_l{1, 0, 0};
  Vector3 right_r{-1, 0, 0};
  ExploreEventInfo battle_event;

 private:
  Ref<SceneObject> scene_obj_;
  std::vector<Vector3> stay_point_l_;
  std::vector<Vector3> stay_point_r_;
  std::vector<Vector3> camera_focus_list_;
  std::vector<Vector3> camera_stay_list_;
  std::vector<Vector3> move_point_l_;
  std::vector<Vector3> move_point_r_;
};

}  // namespace dusk::battle::multi
