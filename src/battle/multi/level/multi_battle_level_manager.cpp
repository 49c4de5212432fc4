/*
 * Turns a level's named markers into lists of points, and answers index queries from them.
 * InitBattleScene has to run before the queries, because the lists are empty until then. It loads
 * the scene piece first, then looks markers up by name from the manager's own transform.
 */
#include "battle/multi/level/multi_battle_level_manager.h"

#include "battle/core/battle_scene.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

/// How far ahead of its stand point a side walks, in scene units.
constexpr float kWalkAhead = 41;
/// The camera's travel when the level has one focus point.
constexpr float kSingleFocusTravel = 32;
constexpr int kMarkerCount = 5;

// The empty test comes first, since a size of 0 would make the upper bound -1. With three points,
// index -1 gives the first and index 7 gives the third.
Vector3 Clamped(const std::vector<Vector3>& points, int index) {
  if (points.empty()) return {};
  return points[static_cast<size_t>(Clamp(index, 0, static_cast<int>(points.size()) - 1))];
}

}  // namespace

void MultiBattleLevelManager::InitBattleScene() {
  Transform& self = GetTransform();
  scene_obj_ = BattleContainer().SpawnSync(Format("{0}/{1}", bundle_name, asset_name), &self);
  if (scene_obj_) {
    scene_obj_->SetActive(true);
    scene_obj_->SetName(asset_name);
    Transform& piece = scene_obj_->GetTransform();
    piece.SetParent(&self);
    piece.SetLocalPosition({});
    piece.SetSiblingIndex(0);
  }

  // Marker 1 of a side sets its facing; every later walk destination goes that way.
  const auto collect_side = [&self](const std::string& name, int n, std::vector<Vector3>& stay,
                                    std::vector<Vector3>& move, Vector3& forward, Vector3& right) {
    const Ref<Transform> marker = self.Find(name);
    // A missing marker leaves no gap: without marker 2, index 1 answers with marker 3. Stay and
    // walk points are added together, so one index fits both.
    if (!marker) return;
    stay.push_back(marker->Position());
    if (n == 1) {
      forward = marker->Forward();
      right = marker->Right();
    }
    // A marker at (2, 0, 3) on a side facing (0, 0, 1) gives the destination (2, 0, 44).
    move.push_back(marker->Position() + forward * kWalkAhead);
  };
  const auto collect = [&self](const std::string& name, std::vector<Vector3>& points) {
    if (const Ref<Transform> marker = self.Find(name)) points.push_back(marker->Position());
  };
  for (int n = 1; n <= kMarkerCount; ++n) {
    collect_side(Format("StayPointL_{0}", n), n, stay_point_l_, move_point_l_, forward_l, right_l);
    collect_side(Format("StayPointR_{0}", n), n, stay_point_r_, move_point_r_, forward_r, right_r);
    collect(Format("CameraPoint{0}", n), camera_focus_list_);
    collect(Format("CameraStay{0}", n), camera_stay_list_);
  }
}

Vector3 MultiBattleLevelManager::GetStayPoint(int index, bool is_monster) const {
  return Clamped(is_monster ? stay_point_r_ : stay_point_l_, index);
}

Vector3 MultiBattleLevelManager::GetMoveDest(int index, bool is_monster) const {
  return Clamped(is_monster ? move_point_r_ : move_point_l_, index);
}

Vector3 MultiBattleLevelManager::GetCameraFocusPoint(int index) const { return Clamped(camera_focus_list_, index); }

Vector3 MultiBattleLevelManager::GetCameraStayPoint(int index) const { return Clamped(camera_stay_list_, index); }

Vector2 MultiBattleLevelManager::GetCameraMoveRange() const {
  if (camera_focus_list_.empty()) return {};
  const float first = camera_focus_list_.front().x;
  // A single focus at x = 10 gives the range 10 to 42.
  if (camera_focus_list_.size() == 1) return {first, first + kSingleFocusTravel};
  return {first, camera_focus_list_.back().x};
}

}  // namespace dusk::battle::multi
