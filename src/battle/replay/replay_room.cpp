/*
 * Keeps one pooled room under its holder, finds named places in it, and plays the skill of the
 * room's tower at the recorded targets. `CreateRoomObj` has to place a room before places or a
 * tower can be found, and each change of room drops the places found so far. The tower's `Init`
 * loads the schedules that `EnterSkillState` needs; the actions staged there are then advanced by
 * `Update`.
 */
#include "battle/replay/replay_room.h"

#include "app/base/logger.h"
#include "app/pool/game_object_pool.h"
#include "battle/core/battle_scene.h"
#include "battle/core/content.h"
#include "battle/core/skill/skill_timing.h"
#include "battle/line/battle_util.h"
#include "battle/replay/replay_battle_controller.h"
#include "battle/replay/replay_staging.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk::battle::replay {

// Searches the holder's first child, so the room must stay at sibling index 0. A place that is not
// found is not remembered, and the next call searches again.
Ref<Transform> RoomReplay::Point(Weak<Transform>& cached, std::string_view name) {
  if (cached) return cached.Live();
  const Transform& holder = GetTransform();
  if (holder.ChildCount() == 0) return nullptr;
  cached = holder.GetChild(0).Find(name);
  return cached.Live();
}

// A room given back to the pool still exists, so the weak references would not empty by themselves
// and would go on pointing into the old room.
void RoomReplay::ForgetPoints() { hero_center_point_ = camera_start_point_ = camera_point_ = nullptr; }

void RoomReplay::CreateRoomObj(const std::string& bundle, const std::string& asset) {
  if (const Ref<SceneObject> shown = room_obj) {
    // The same asset again keeps the room that stands. The comparison relies on the name given to
    // the room below, and does not look at the bundle.
    if (shown->Name() == asset) return;
    RecycleRoomObj();
  }
  const Ref<SceneObject> room = BattleContainer().SpawnSync(bundle + "/" + asset, GetTransform());
  room_obj = room;
  ForgetPoints();
  if (!room) {
    app::TessalLogger::LogError(Format("The replay has no room {0}/{1}", bundle, asset));
    return;
  }
  room->SetActive(true);
  room->SetName(asset);
  bundle_name = bundle;
  asset_name = asset;
  Transform& placed = room->GetTransform();
  // A room from the pool may still carry the placement of its last use.
  placed.SetLocalScale({1, 1, 1});
  placed.SetLocalPosition({});
  placed.SetSiblingIndex(0);
}

void RoomReplay::RecycleRoomObj() {
  // `room_obj` is emptied before the room is given back, so nothing that this sets off can take it
  // for the room shown. Without a room only the places are forgotten.
  const Ref<SceneObject> shown = std::exchange(room_obj, nullptr).Live();
  ForgetPoints();
  if (shown) app::GameObjectSpawnHandleExtensions::Restore(shown);
}

Ref<ReplayBunker> RoomReplay::GetReplayBunker() {
  const Ref<SceneObject> room = room_obj;
  const Ref<Transform> tower = room ? room->GetTransform().Find("Tower") : nullptr;
  if (!tower) return nullptr;
  const Ref<ReplayBunker> bunker = tower->GetComponent<ReplayBunker>();
  // Added on the first request and found again afterwards, so repeated calls give the same
  // component. A room without a "Tower" gives null.
  return bunker ? bunker : tower->GetSceneObject().AddComponent<ReplayBunker>();
}

void ReplayBunker::Init(const Ref<Transform>& effect_root) {
  global_effect_root = effect_root;
  LoadSKillActionViewConfigs();
}

void ReplayBunker::LoadSKillActionViewConfigs() {
  const std::optional<HeroActionSkillListAsset> skills =
      LoadSkillList(std::string(kBundleName), std::string(kModleName));
  // Without the list the map stays empty, and `EnterSkillState` then does nothing.
  if (!skills) return;
  for (const SkillInfo& skill : skills->skill_info_list) {
    skill_action_view_map_.Load(std::string(kBundleName), skill.skill_type);
  }
}

BattleService& ReplayBunker::Battle() const { return BattleUtil::Instance(); }

void ReplayBunker::DoHitEffectAction(int skill_type, int effect_index, IHeroView* refer_hero) {
  actions_.StartHitEffects(skill_type, effect_index, refer_hero);
}

void ReplayBunker::EnterSkillState(const RecordTargets& targets_map) {
  const auto schedule = skill_action_view_map_.Find(kSkillType);
  if (!schedule) return;
  ReplayBattleController* player = ReplayBattleController::Current();
  std::vector<TargetGroup> groups;
  for (const auto& [index, ids] : targets_map) {
    TargetGroup& group = groups.emplace_back(TargetGroup{.effect_index = index});
    // An id without a hero, or a missing player, gives null, so the number of targets still
    // matches the record.
    for (const int id : ids) group.targets.push_back(player ? player->GetHeroViewByHID(id).Get() : nullptr);
  }
  StageRecordedSkill({.caster = *this,
                      .skill_type = kSkillType,
                      .matches_effect_index = false,
                      .spaces_targets = false,
                      .actions = actions_},
                     *schedule, groups, false);
}

// The schedules stay loaded, so the tower can stage its skill again without another `Init`.
void ReplayBunker::Dispose() {
  is_dead = false;
  actions_.StopAll();
}

// Advances whatever `is_dead` says, unlike a hero's.
void ReplayBunker::Update() { actions_.Advance(true); }

}  // namespace dusk::battle::replay
