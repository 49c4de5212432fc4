/*
 * Builds a room out of a pooled object, ties it to its neighbours through the level, keeps its
 * covers in step with its lock state, and brings the party in. Creation links the left neighbour
 * first, then the room's own left door, and then lets the level link right doors, since a right
 * door is the left door of the next room. An entry picks a side, walks each hero that has a stay
 * point there, and counts arrivals; the finish flag rises when the count reaches the number of
 * heroes. Walk callbacks hold the room weakly, because it may be gone before a walk ends.
 */
#include "explore/level/room_base.h"

#include "app/animation/animation_api.h"
#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "app/pool/game_object_pool.h"
#include "app/scene/scene_containers.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/hero_battle_controller.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/explore_scene_camera.h"
#include "explore/level/level_manager.h"

namespace dusk::explore {

using battle::HeroFacing;
using battle::UnitView;
using battle::ViewList;

namespace {

void SetActive(const Weak<Transform>& part, bool active) {
  if (const Ref<Transform> transform = part) transform->GetSceneObject().SetActive(active);
}

// Left squared, to be compared with `kInPlace`: 0.1 there means a distance of about 0.32 units.
float SquaredDistance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// Doors.

void Door::Awake() {
  for (const Ref<SequenceDirector>& director : GetComponentsInChildren<SequenceDirector>(true)) {
    const std::string& name = director->GetSceneObject().Name();
    // The first sequence of each name is taken, and one that is already assigned is kept.
    if (name == "Open" && !open_anim) open_anim = director;
    if (name == "Reset" && !reset_anim) reset_anim = director;
  }
}

// Enabling closes the door again but leaves `is_locked` alone; `GetLeftDoor` sets that from the
// room.
void Door::OnEnable() {
  is_open = false;
  if (const Ref<SequenceDirector> reset = reset_anim.Live()) reset->Play();
}

void Door::PlayOpenDoor() {
  if (is_open) return;
  // Marked open before the sequence is looked up, so a door without an "Open" sequence still
  // becomes open and unlocked, only without the sound.
  is_open = true;
  is_locked = false;
  if (const Ref<SequenceDirector> open = open_anim.Live()) {
    open->Play();
    app::PostAudio(app::GameEvent("OpenDoor"));
  }
}

// The room object and its parts.

std::string RoomBase::ToString() const { return Format("Room {0} {1}", f, num_index); }

Ref<Transform> RoomBase::RoomTransform() const {
  if (const Ref<SceneObject> object = room_obj.Live()) return object->GetTransform();
  // `CreateRoomObj` keeps the room object at sibling index 0, so the first child stands in for it
  // while `room_obj` is empty.
  return GetTransform().ChildCount() > 0 ? Ref<Transform>(GetTransform().GetChild(0)) : Ref<Transform>();
}

Ref<Transform> RoomBase::FindPoint(std::string_view path) const {
  const Ref<Transform> room = RoomTransform();
  return room ? room->Find(path) : Ref<Transform>();
}

std::optional<Vector3> RoomBase::PointOr(std::string_view path) const {
  if (const Ref<Transform> point = FindPoint(path)) return point->Position();
  if (const Ref<Transform> stay = FindPoint("StayPoint")) return stay->Position();
  return std::nullopt;
}

void RoomBase::CreateRoomObj(bool show_mask) {
  // A room holds one object at a time, so the old one goes back to the pool first. If the spawn
  // then fails, the room is left without an object and is not linked to its neighbours.
  if (room_obj) RecycleRoomObj();
  const std::string location = bundle_name + "/" + asset_name;
  const Ref<SceneObject> object = app::ExploreContainer::FindOrCreate()->SpawnSync(location, GetTransform());
  if (!object) {
    app::TessalLogger::LogError(Format("{0}: there is no room object at {1}", ToString(), location));
    return;
  }
  room_obj = object;
  object->SetActive(true);
  object->SetName(asset_name);
  Transform& transform = object->GetTransform();
  // The parent comes before the scale and position, which are relative to it. All are set each
  // time, because a pooled object may still carry values from its last use.
  transform.SetParent(GetTransform());
  transform.SetLocalScale(Vector3(1));
  transform.SetLocalPosition({});
  transform.SetSiblingIndex(0);

  mask_trans = transform.Find("Mask");
  selected_trans = transform.Find("Selected");
  dark_mask_trans = transform.Find("MaskExplored");
  mask_block_trans = transform.Find("MaskBlock");
  effect_mask_trans = transform.Find("EffectMask");
  SetActive(mask_trans, true);
  SetActive(selected_trans, false);
  SetActive(dark_mask_trans, false);
  SetActive(mask_block_trans, false);
  SetActive(effect_mask_trans, false);
  const Ref<Transform> effects = transform.Find("Eff");
  effect_root = effects ? Ref<SceneObject>(effects->GetSceneObject()) : Ref<SceneObject>();
  if (effects) effects->GetSceneObject().SetActive(false);

  // With `show_mask` the room starts covered; without it the room is unlocked at once, which needs
  // `mask_trans` found above for the unlock to reach the level.
  if (!is_unlock_) SetIsUnlocked(!show_mask);
  is_finish_tasks_ = false;
  can_break_ = true;
  if (const Ref<LevelManager> level = level_manager) {
    // The order matters: `AddConnectedRoom` may clear `is_door_opened`, which `GetLeftDoor` reads
    // to choose between door and wall, and the level's call hands `left_door` on to the room at
    // the right.
    AddConnectedRoom();
    GetLeftDoor();
    level->OnRoomCreateObjEnd();
  }
}

void RoomBase::RecycleRoomObj() {
  // The field is emptied before the object is given back, so a second call finds nothing to
  // restore.
  if (room_obj) app::GameObjectSpawnHandleExtensions::Restore(std::exchange(room_obj, nullptr));
}

void RoomBase::OnDestroy() {
  connected_room_list.clear();
  left_door = nullptr;
}

// Linking.

void RoomBase::AddConnectedRoom() {
  // Each room answers only for the doorway on its left. With no neighbour there the doorway is
  // closed, so that `GetLeftDoor` shows the wall filler; otherwise both rooms list each other, and
  // a repeated call adds no duplicates.
  const Ref<LevelManager> level = level_manager;
  if (!level || !is_door_opened) return;
  const Ref<RoomBase> left = level->FindNearByRoom(*this, true);
  if (!left) {
    is_door_opened = false;
    return;
  }
  const auto link = [](RoomBase& from, RoomBase& to) {
    if (std::ranges::find(from.connected_room_list, Weak<RoomBase>(to)) == from.connected_room_list.end()) {
      from.connected_room_list.emplace_back(to);
    }
  };
  link(*this, *left);
  link(*left, *this);
}

void RoomBase::GetLeftDoor() {
  const Ref<SceneObject> object = room_obj;
  if (!object) return;
  const Ref<Transform> door = object->GetTransform().Find("Model/Left/Door");
  if (!door) return;
  // Door and filler are opposites: one of them fills the gap. The `Door` is kept even when its
  // object is hidden.
  door->GetSceneObject().SetActive(is_door_opened);
  if (const Ref<Transform> filler = object->GetTransform().Find("Model/Left/WallFiller")) {
    filler->GetSceneObject().SetActive(!is_door_opened);
  }
  left_door = door->GetSceneObject().GetOrAddComponent<Door>();
  left_door->is_locked = is_door_lock;
}

// Works only after the right neighbour has run `GetLeftDoor`, because the door is borrowed from
// it. With no neighbour the wall is closed, and `right_door` is not touched.
void RoomBase::GetRightDoor() {
  const Ref<SceneObject> object = room_obj;
  if (!object) return;
  const Ref<Transform> filler = object->GetTransform().Find("Model/Right/WallFiller");
  const Ref<LevelManager> level = level_manager;
  const Ref<RoomBase> right = level ? level->FindNearByRoom(*this, false) : Ref<RoomBase>();
  if (!right) {
    if (filler) filler->GetSceneObject().SetActive(true);
    return;
  }
  right_door = right->left_door;
  if (filler) filler->GetSceneObject().SetActive(!right->is_door_opened);
}

// Locks and covers.

void RoomBase::SetIsUnlocked(bool unlocked) {
  is_unlock_ = unlocked;
  // Before the object exists, or when it has no "Mask", only the flag changes and `OnRoomUnlock`
  // is not called.
  if (!mask_trans) return;
  if (unlocked) OnRoomUnlock();
  SetActive(mask_trans, !is_unlock_);
  // A dark room keeps its dark mask even when unlocked, and its effects are not touched here;
  // `ShowDarkMask` or `ClearDarkMark` brings them out.
  if (is_dark_room) {
    SetActive(dark_mask_trans, true);
  } else if (const Ref<SceneObject> effects = effect_root) {
    effects->SetActive(is_unlock_);
  }
}

void RoomBase::OnRoomUnlock() {
  if (const Ref<LevelManager> level = level_manager) level->OnRoomUnlock(RoomID());
}

void RoomBase::ShowRoomBlock() {
  // The flag is set even if the room is already unlocked or has no "MaskBlock", so later calls
  // return here.
  if (std::exchange(is_blocked_, true)) return;
  if (is_unlock_ || !mask_block_trans) return;
  // Cleared so that a later `SetIsUnlocked` does not put the dark mask back.
  is_dark_room = false;
  SetActive(mask_block_trans, true);
  SetActive(mask_trans, false);
  SetActive(dark_mask_trans, false);
}

void RoomBase::ShowArroundBlockRooms() {
  if (const Ref<LevelManager> level = level_manager) {
    for (const Ref<RoomBase>& room : level->FindNeraByNoDoorRoom(*this)) room->ShowRoomBlock();
  }
}

void RoomBase::UnlockArroundRooms() {
  // Runs over a copy, since unlocking calls into the level and virtual code that could change the
  // list.
  for (const Weak<RoomBase>& weak : std::vector(connected_room_list)) {
    const Ref<RoomBase> c = weak.Live();
    if (!c) continue;
    // The door between the two rooms, seen from `c`: from slot 5, a neighbour at slot 2 gives its
    // right door and one at slot 8 its left. Rooms at the same slot are joined without a door. A
    // neighbour behind a locked door is unlocked too, but gets the dark mask, which
    // `SetIsUnlocked` does not remove.
    const Ref<Door> door = c->num_index < num_index ? Ref<Door>(c->right_door) : c->left_door;
    if (c->num_index != num_index && door && door->is_locked && !c->IsUnlocked()) SetActive(c->dark_mask_trans, true);
    c->SetIsUnlocked(true);
  }
}

void RoomBase::ShowDarkMask(bool show) {
  // Only a dark room can be covered, but any room can be uncovered. `is_dark_room` stays as it is,
  // so the mask can return, unlike after `ClearDarkMark`.
  if ((show && !is_dark_room) || !dark_mask_trans) return;
  SetActive(dark_mask_trans, show);
  if (const Ref<SceneObject> effects = effect_root) effects->SetActive(!show);
}

void RoomBase::ClearDarkMark() {
  if (!is_dark_room) return;
  is_dark_room = false;
  if (!dark_mask_trans) return;
  SetActive(dark_mask_trans, false);
  if (const Ref<SceneObject> effects = effect_root) effects->SetActive(true);
}

bool RoomBase::PosIsInRoom(Vector3 pos) const {
  const Vector3 room = GetTransform().Position();
  // The room's position is its left edge. Both edges are excluded, so a hero exactly on the edge
  // is outside; in height, a room at y 2 takes a hero at 2.9 but not at 3.
  const float into = pos.x - room.x;
  return std::abs(pos.y - room.y) < 1 && into > 0 && into < static_cast<float>(Slots()) * battle::kSlotWidth;
}

bool RoomBase::ContainsEvent(int event_id) const {
  return std::ranges::any_of(event_list,
                             [event_id](const ExploreEventInfo& event) { return event.event_id == event_id; });
}

// The party.

ViewList RoomBase::LivingAttackers() {
  const Ref<battle::HeroBattleController> controller = battle::HeroBattleController::Instance();
  return controller ? controller->AliveHeroViewList() : ViewList();
}

float RoomBase::HeroMoveSpeed() {
  const Ref<battle::HeroBattleController> controller = battle::HeroBattleController::Instance();
  return controller ? controller->hero_move_speed : kDefaultMoveSpeed;
}

float RoomBase::GetMoveTime(Vector3 start, Vector3 end, float scale) const {
  const float speed = HeroMoveSpeed();
  // Only x counts. From x 2 to 11 at speed 4.5 takes 2 seconds, or 1 with a scale of 0.5. A speed
  // of zero or less gives no time instead of a division by zero.
  return speed > 0 ? std::abs(start.x - end.x) / speed * scale : 0;
}

void RoomBase::Walk(UnitView& view, Vector3 target, float seconds, Action done) {
  const Ref<IAnimationSystem> tweens = Facade<IAnimationSystem>::That();
  if (!tweens) {
    app::TessalLogger::LogError("A room cannot walk its heroes: there is no animation service");
    view.GetTransform().SetPosition(target);
    // Still called, so that the arrival is counted and the entry can finish.
    done();
    return;
  }
  tweens->DoMove(view.GetSceneObject(), target, seconds, std::move(done), Ease::Linear, false);
}

Vector3 RoomBase::ViewPosition(const UnitView& view) { return view.GetTransform().Position(); }

void RoomBase::Settle(UnitView& view) {
  if (view.hero_model) view.hero_model->SetPosition(ViewPosition(view));
}

void RoomBase::Face(UnitView& view, HeroFacing facing) {
  if (view.hero_model) view.hero_model->SetFacing(facing);
}

void RoomBase::TransferHere(const ViewList& heroes) {
  // "CameraPoint" is preferred, then the first stay point; with neither, the camera does not move.
  if (const Ref<Transform> point = FindPoint("CameraPoint")) {
    FocusAndRelease(point->Position());
  } else if (!stay_points.empty()) {
    FocusAndRelease(stay_points.front());
  }
  for (size_t i = 0; i < heroes.size() && i < stay_points.size(); ++i) {
    if (heroes[i]->hero_model) heroes[i]->hero_model->SetPosition(stay_points[i]);
  }
  is_finish_tasks_ = true;
}

void RoomBase::FocusAndRelease(Vector3 pos) const {
  const Ref<ExploreSceneCamera> camera = ExploreSceneCamera::Instance();
  if (!camera) return;
  // The camera is captured weakly, as it may be destroyed before the focus completes.
  camera->FocusOn(pos, [weak = Weak<ExploreSceneCamera>(camera)] {
    if (const auto camera = weak.Live()) camera->FocusOff({}, false);
  });
}

bool RoomBase::CheckStayPoints(const ViewList& heroes) {
  if (heroes.size() <= stay_points.size()) return true;
  app::TessalLogger::LogError(Format("{0}: {1} heroes, but stay points for only {2}; the others stay where they are",
                                     ToString(), heroes.size(), stay_points.size()));
  return false;
}

void RoomBase::CountArrival(int needed) {
  // Tests for equality, so the flag is raised once, by the arrival that completes the count.
  // `needed` must stay the same throughout an entry.
  if (++arrived_count_ == needed) is_finish_tasks_ = true;
}

bool RoomBase::IsAllAtkHeroInPos() const {
  const ViewList heroes = LivingAttackers();
  // Heroes beyond the last stay point are ignored. With no heroes, or no stay points, the answer
  // is true and an entry finishes at once.
  for (size_t i = 0; i < heroes.size() && i < stay_points.size(); ++i) {
    if (SquaredDistance(ViewPosition(*heroes[i]), stay_points[i]) > kInPlace) return false;
  }
  return true;
}

bool RoomBase::IsAllAtkHeroInRoom() const {
  return std::ranges::all_of(LivingAttackers(),
                             [this](const Ref<UnitView>& view) { return PosIsInRoom(ViewPosition(*view)); });
}

bool RoomBase::OpenDoor() {
  const ViewList heroes = LivingAttackers();
  const auto right_facing = std::ranges::count_if(heroes, [](const Ref<UnitView>& view) {
    return view->hero_model && view->hero_model->Facing() == HeroFacing::FacingRight;
  });
  // A party facing right is taken to come from the left. With 5 heroes, 3 facing right gives 3 >=
  // 2, so left; a tie also gives left, and a hero without a model counts as not facing right.
  const bool default_left = right_facing >= static_cast<std::ptrdiff_t>(heroes.size()) - right_facing;
  if (heroes.empty() || IsAllAtkHeroInRoom()) return default_left;

  const Ref<Door> left = left_door;
  const Ref<Door> right = right_door;
  const Ref<LevelManager> level = level_manager;
  bool choose_left = default_left;
  if (left && right) {
    const float a = ViewPosition(*heroes.front()).x;
    const float b = ViewPosition(*heroes.back()).x;
    const float lx = left->GetTransform().Position().x;
    const float rx = right->GetTransform().Position().x;
    // A negative product means that the first and last heroes stand on opposite sides of the door:
    // with the door at 0 and heroes at 1 and -2 it is -2, so the party is passing through it. If
    // neither door is straddled, the one nearer the first hero is taken, and the right one on a
    // tie.
    if ((a - lx) * (b - lx) < 0) {
      choose_left = true;
    } else if ((a - rx) * (b - rx) < 0) {
      choose_left = false;
    } else {
      choose_left = std::abs(a - lx) < std::abs(a - rx);
    }
  } else if (left || right) {
    choose_left = static_cast<bool>(left);
  } else {
    // Without doors the level is still told, with the side guessed from the facing.
    if (level) level->OnRoomDoorUnlock(RoomID(), default_left);
    return default_left;
  }
  (choose_left ? left : right)->PlayOpenDoor();
  if (level) level->OnRoomDoorUnlock(RoomID(), choose_left);
  return choose_left;
}

void RoomBase::OnEnter(EnterRoomState state, float scale) { EnterPlainRoom(state, scale); }

void RoomBase::EnterPlainRoom(EnterRoomState state, float scale) {
  is_finish_tasks_ = false;
  if (IsAllAtkHeroInPos()) {
    is_finish_tasks_ = true;
    return;
  }
  const ViewList heroes = LivingAttackers();
  if (heroes.empty()) {
    is_finish_tasks_ = true;
    return;
  }
  // Only these two states open a door; the others take the side from the first hero's facing.
  const bool from_left =
      state == EnterRoomState::Destination || state == EnterRoomState::Cloaking
          ? OpenDoor()
          : heroes.front()->hero_model && heroes.front()->hero_model->Facing() == HeroFacing::FacingRight;
  can_break_ = !CanBreakPath();
  if (state != EnterRoomState::Cloaking && CanBreakPath()) {
    if (const Ref<ExploreSceneCamera> camera = ExploreSceneCamera::Instance()) camera->enable_operate = false;
  }
  // Hides the mask without clearing `is_dark_room`.
  SetActive(dark_mask_trans, false);
  const bool all_placed = CheckStayPoints(heroes);

  if (state == EnterRoomState::Transfer) {
    TransferHere(heroes);
    // A transfer reports its arrival here, while a walk shows its end only through the finish
    // flag.
    OnArrived();
    return;
  }

  arrived_count_ = 0;
  const int needed = static_cast<int>(heroes.size());
  const Ref<Door> door = from_left ? left_door : Ref<Door>(right_door);
  std::optional<Vector3> walk_in;
  if (door) {
    const Ref<Transform> stay = FindPoint("StayPoint");
    const Vector3 s = stay ? stay->Position() : Vector3();
    // The x of the door with the height and depth of "StayPoint", so that heroes cross the doorway
    // on the row they will stand in.
    walk_in = Vector3(door->GetTransform().Position().x, s.y, s.z);
  }
  // Heroes without a stay point count as arrived from the start: with 5 heroes and 3 points the
  // count begins at 2, and three walks bring it to 5.
  if (!all_placed) arrived_count_ = needed - static_cast<int>(stay_points.size());
  if (arrived_count_ >= needed) is_finish_tasks_ = true;
  const Weak<RoomBase> self(*this);
  for (size_t i = 0; i < heroes.size() && i < stay_points.size(); ++i) {
    const Ref<UnitView> view = heroes[i];
    const Vector3 t = stay_points[i];
    const Vector3 at = ViewPosition(*view);
    const bool inside = PosIsInRoom(at);
    if (inside) {
      walk_in = at;
      // Already at the right x, so there is nothing to walk, but the arrival must still be
      // counted.
      if (at.x == t.x) {
        CountArrival(needed);
        continue;
      }
    }
    view->EnterMoveState();
    Face(*view, at.x >= t.x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
    const Action arrive = [self, view, needed] {
      const Ref<RoomBase> room = self.Live();
      if (!room) return;
      Settle(*view);
      view->EnterIdleState();
      room->CountArrival(needed);
    };
    if (inside || !walk_in) {
      Walk(*view, t, GetMoveTime(at, t, scale), arrive);
    } else {
      // Two legs: to the doorway at normal pace, then to the stay point with `scale`. At speed
      // 4.5, a hero at -9 with the door at 0 and its point at 4.5 takes 2 seconds, then 1 times
      // `scale`. The second leg is timed from where the view stands when the first ends.
      Walk(*view, *walk_in, GetMoveTime(*walk_in, at, 1), [self, view, t, scale, arrive] {
        const Ref<RoomBase> room = self.Live();
        if (!room) return;
        Walk(*view, t, room->GetMoveTime(ViewPosition(*view), t, scale), arrive);
      });
    }
  }
}

}  // namespace dusk::explore
