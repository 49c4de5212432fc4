#pragma once
// The room in which a replay is shown, and the bunker tower that fires at the ruins.

#include "battle/replay/replay_hero.h"

namespace dusk::battle::replay {

/// Holds one room object, its first child, and finds the room's points. A room template has the children
/// "BattleArea", "CameraStartPoint" and "CameraPoint"; the ruins also have a "Tower".
class RoomReplay final : public Component {
 public:
  /// Empty while no room is shown.
  Ref<Transform> HeroCenterPoint() { return Point(hero_center_point_, "BattleArea"); }
  Ref<Transform> CameraStartPoint() { return Point(camera_start_point_, "CameraStartPoint"); }
  Ref<Transform> CameraPoint() { return Point(camera_point_, "CameraPoint"); }

  /// Keeps the room that is shown when it has that name, and else swaps it for a new one from its pool.
  void CreateRoomObj(const std::string& bundle_name, const std::string& asset_name);
  void RecycleRoomObj();
  /// Empty unless the room shown has a tower.
  Ref<class ReplayBunker> GetReplayBunker();

  std::string bundle_name = "sceneexplore/common";
  std::string asset_name = "Room_6x4_C_elevator";
  Weak<SceneObject> room_obj;

 private:
  Ref<Transform> Point(Weak<Transform>& cached, std::string_view name);
  void ForgetPoints();

  Weak<Transform> hero_center_point_;
  Weak<Transform> camera_start_point_;
  Weak<Transform> camera_point_;
};

/// Shows the tower's shots at the heroes. It stands on the defending side and has no animator.
class ReplayBunker final : public Component, public IHeroView {
 public:
  static constexpr int kSkillType = 190002001;
  static constexpr std::string_view kBundleName = "hero/battle/tower";
  static constexpr std::string_view kModleName = "Tower";

  void Init(const Ref<Transform>& effect_root);
  /// Also fills the pools of the effects, as many of each as the presentation shows.
  void LoadSKillActionViewConfigs();
  /// One shot at the targets of every group.
  void EnterSkillState(const RecordTargets& targets_map);
  /// Breakable or not.
  void StopCasterActions() { actions_.StopAll(); }
  /// Undoes and gives back every shot still flying.
  void Dispose();
  bool IsAtkCamp() const { return false; }
  const std::vector<Ref<ActionBase>>& ActionList() const { return actions_.All(); }

  Ref<Animator> GetAnimator() const override { return nullptr; }
  std::string GetBundleName() const override { return std::string(kBundleName); }
  Transform& FindBone(BoneEnum bone) override { return bones_.Find(*this, bone); }
  Transform& GetHeroTransform() const override { return GetTransform(); }
  void DoHitEffectAction(int skill_type, int effect_index, IHeroView* refer_hero) override;
  BattleService& Battle() const override;

  /// Kept for the view contract; the replay never sets it.
  bool is_dead = false;
  Weak<Transform> global_effect_root;

 private:
  void Update() override;

  BoneAnchors bones_;
  SkillSchedules skill_action_view_map_;
  RunningActions actions_;
};

}  // namespace dusk::battle::replay
