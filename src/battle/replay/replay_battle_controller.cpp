/*
 * Plays a recorded battle back. DoReplay builds the room, spawns the heroes and sends the camera
 * off; once all of them have arrived, the clock starts. From then on Update hands the entries that
 * have come due to the heroes and the tower, keeping one cursor per list, until a side is dead or
 * the lists are played out. Handlers may start or reset a replay in the middle of this, so both
 * raise generation_, and the steps that call handlers compare it before going on.
 */
#include "battle/replay/replay_battle_controller.h"

#include "app/animation/animation_api.h"
#include "app/base/logger.h"
#include "app/pool/game_object_pool.h"
#include "battle/core/battle_scene.h"
#include "battle/line/battle_util.h"
#include "battle/replay/replay_room.h"
#include "battle/view/line/hero_view.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk::battle::replay {
namespace {

constexpr float kEndSeconds = 2;
/// Seconds for which an ultimate's caster stays over the mask.
constexpr float kMaskSeconds = 1;
// Length of the opening camera move, which the clock waits for along with the heroes' walk-in.
constexpr float kCameraSeconds = 3;

// Kept per world, so two worlds do not share a controller. The links are weak: they keep nothing
// alive and read as empty once the object is gone.
struct PlayerState {
  Weak<ReplayBattleController> controller;
  Weak<Transform> root;
};

// Looks the root up in the scene before creating one, and caches it. If the cached root is
// destroyed, the weak link empties and the next call searches again.
Ref<Transform> ReplayRoot() {
  PlayerState& current = WorldLocal<PlayerState>();
  if (!current.root) {
    const Ref<SceneObject> found = SceneObject::Find("/BattleReplayRoot");
    current.root = (found ? found : SceneObject::Create("BattleReplayRoot"))->GetTransform();
  }
  return current.root.Live();
}

/// The node at `path` under the replay root, or a new one named `name` directly under that root.
Ref<Transform> FindOrCreate(std::string_view path, const std::string& name) {
  const Ref<Transform> root = ReplayRoot();
  const Ref<Transform> found = root->Find(path);
  return found ? found : SceneObject::Create(name, root)->GetTransform();
}

/// Only the parts of a hero that show go over the mask and back; a hidden part keeps its layer.
void SetLayerOfShownTree(SceneObject& object, int layer) {
  // Returning here also skips everything below the hidden object, since its children cannot show
  // either.
  if (!object.ActiveInHierarchy()) return;
  object.SetLayer(layer);
  for (const Ref<Transform>& child : object.GetTransform().ChildrenView()) {
    SetLayerOfShownTree(child->GetSceneObject(), layer);
  }
}

// True when the single `id` is among `ids`; an empty list gives false.
bool HasAll(const std::vector<int64_t>& ids, int64_t id) { return std::ranges::find(ids, id) != ids.end(); }

}  // namespace

// Returns the live controller or builds one under the replay root. Awake records the new component
// as current, which is how the next call finds it.
Ref<ReplayBattleController> ReplayBattleController::Instance() {
  if (ReplayBattleController* current = Current()) return current;
  const Ref<Transform> root = ReplayRoot();
  BattleContainer();
  const Ref<Transform> temp = FindOrCreate("TEMP", "TEMP");
  return SceneObject::Create("ReplayBattleController", temp)->AddComponent<ReplayBattleController>();
}

ReplayBattleController* ReplayBattleController::Current() { return WorldLocal<PlayerState>().controller.Live(); }

// Unlike ReplayRoot, this creates nothing: it is null until something has needed the root.
Ref<Transform> ReplayBattleController::SceneBattleReplayRoot() { return WorldLocal<PlayerState>().root; }

Ref<ReplayBunker> ReplayBattleController::BunkerTower() const { return bunker_tower_; }

Ref<RoomReplay> ReplayBattleController::Room() const { return room_replay_; }

void ReplayBattleController::Awake() {
  WorldLocal<PlayerState>().controller = this;
  BattleContainer();
  hero_root_ = FindOrCreate("HeroRoot", "HeroRoot");
  effect_global_root_ = FindOrCreate("TEMP/EffectGlobalRoot", "EffectGlobalRoot");
  hero_top_ui = FindOrCreate("TEMP/HeroTopHud", "HeroTopHud");
}

void ReplayBattleController::OnDestroy() {
  // Cleared only if it still points here, so that an old controller destroyed late does not wipe
  // out the one that replaced it.
  if (WorldLocal<PlayerState>().controller == this) WorldLocal<PlayerState>().controller = nullptr;
}

// Saves the battle service's three centre points for Reset to put back. It has to run before
// DoReplay, because BuildRoom overwrites them with the room's centre.
void ReplayBattleController::Begin(bool is_attacker) {
  camera_move_end = false;
  self_is_attacker = is_attacker;
  const BattleService& battle = BattleUtil::Instance();
  battle_center_pos = battle.battle_center_pos;
  battle_center_out_pos = battle.battle_center_out_pos;
  battle_center_int_pos = battle.battle_center_int_pos;
}

/// A record refused is logged as the member that was given it refuses it: "ReplayBattleController.StartReplay: ...".
std::shared_ptr<const BattleRecord> ReplayBattleController::Read(std::string_view member,
                                                                 const std::function<std::string()>& text) {
  // The text comes as a function so that unpacking it also happens inside the try, and an
  // InvalidRecord from either step is logged under the member's name. The rethrow keeps the caller
  // from going on without a record.
  try {
    return std::make_shared<const BattleRecord>(BattleRecord::Parse(text()));
  } catch (const InvalidRecord& error) {
    app::TessalLogger::LogError(Format("ReplayBattleController.{0}: {1}", member, error.what()));
    throw;
  }
}

void ReplayBattleController::StartReplay(const std::string& record_buffer, int64_t self_rid, bool is_attacker) {
  // Read before anything changes: a buffer that is not a record leaves the replay as it was.
  auto record = Read("StartReplay", [&] { return DeCompressRecord(record_buffer); });
  Begin(is_attacker);
  DoReplay(std::move(record), self_rid);
}

// For a record that is already plain JSON. The viewer counts as attacker with rid 1, unless the
// record lists 1 among the defenders alone.
void ReplayBattleController::StartReplay(const std::string& json) {
  auto record = Read("StartReplay", [&] { return json; });
  Begin(true);
  DoReplay(std::move(record), 1);
}

void ReplayBattleController::DoReplay(const std::string& record_info, int64_t self_rid) {
  DoReplay(Read("DoReplay", [&] { return record_info; }), self_rid);
}

// The order matters: the room comes first because the camera's start and the heroes' positions are
// read from it. The end routine of the previous replay is cancelled so that it cannot report an
// end during this one.
void ReplayBattleController::DoReplay(std::shared_ptr<const BattleRecord> record, int64_t self_rid) {
  HeroViewPresenter::CreateActionPools(BattleSpawner());
  ++generation_;
  CancelEnd();
  replay_started = false;
  // The attackers are checked last and win if the id is in both lists. An id in neither list
  // leaves the side as it was set before.
  if (HasAll(record->defender_rid, self_rid)) self_is_attacker = false;
  if (HasAll(record->attacker_rid, self_rid)) self_is_attacker = true;

  BuildRoom(record->record_type);
  MoveCameraToStart();
  // Before the heroes set off: without tweens they arrive at once.
  walking_in_ = true;
  CreateHeroes(record->hero_list);
  replay_record_ = std::move(record);
  RewindCursors();
  // Comes last because, with nothing to move, it reports arrival at once and may start the clock,
  // which needs the hero list filled and the cursors at zero.
  MoveCamera();
}

// Reuses the room component when there is one and replaces just the room object. A record_type
// above 0 selects the ruins, the setting with a tower; 0 or less selects the wild.
void ReplayBattleController::BuildRoom(int record_type) {
  // Shots of the last replay would stay in the air while the tower waits in its pool, or carry on in the new one.
  if (const Ref<ReplayBunker> tower = bunker_tower_) tower->Dispose();
  if (!room_replay_) {
    const Ref<Transform> root = FindOrCreate("Root", "Root");
    Ref<Transform> holder = root->Find("RoomRoot");
    if (!holder) holder = SceneObject::Create("RoomRoot", root)->GetTransform();
    const Ref<RoomReplay> found = holder->GetComponent<RoomReplay>();
    room_replay_ = found ? found : holder->GetSceneObject().AddComponent<RoomReplay>();
  }
  const Ref<RoomReplay> room = room_replay_;
  const bool at_ruins = record_type > 0;
  room->CreateRoomObj(std::string(kBundleName), std::string(at_ruins ? kAssetNameRuins : kAssetNameWild));
  // A tower already held is kept and not initialised again.
  if (at_ruins && room->room_obj && !bunker_tower_) {
    const Ref<ReplayBunker> tower = room->GetReplayBunker();
    bunker_tower_ = tower;
    if (tower) tower->Init(effect_global_root_.Live());
  }
  const Ref<Transform> center = room->HeroCenterPoint();
  // A room without a centre point falls back to the origin. The replay has one centre, so all
  // three of the service's points get it.
  const Vector3 point = center ? center->Position() : Vector3{};
  BattleService& battle = BattleUtil::Instance();
  battle.battle_center_pos = battle.battle_center_int_pos = battle.battle_center_out_pos = point;
}

void ReplayBattleController::MoveCameraToStart() {
  const Ref<RoomReplay> room = room_replay_;
  const Ref<Transform> camera = ReplayRoot()->Find("Root/SceneCamera");
  if (!room || !room->room_obj || !camera) return;
  if (const Ref<Transform> start = room->CameraStartPoint()) camera->SetPosition(start->Position());
  const Ref<Transform> mask = camera->Find("Square");
  // Remembered so that ShowSkillMask and HideSkillMask can switch it. It starts hidden, whatever
  // state the scene left it in.
  skill_mask = mask ? &mask->GetSceneObject() : nullptr;
  if (mask) mask->GetSceneObject().SetActive(false);
}

void ReplayBattleController::MoveCamera() {
  camera_transform = ReplayRoot()->Find("Root/SceneCamera");
  const Ref<Transform> camera = camera_transform;
  const Ref<RoomReplay> room = room_replay_;
  const Ref<Transform> point = room ? room->CameraPoint() : nullptr;
  const Ref<explore::IAnimationSystem> tweens = Facade<explore::IAnimationSystem>::That();
  // Holds the controller weakly, as the tween may outlive it. Arrival goes through the heroes' own
  // handler, so on_move_end is raised for the camera too, and whichever arrives last starts the
  // clock.
  const auto arrived = [self = Weak<ReplayBattleController>(this)] {
    if (!self) return;
    self->camera_move_end = true;
    self->OnHeroStartMoveEnd();
  };
  // Without a camera to move there is nothing to wait for.
  if (!camera || !point || !tweens) return arrived();
  const Vector2Int screen = World::Current().ScreenSize();
  // The casts keep the fraction: 1920 by 1080 gives about 1.78, where whole division would give 1.
  // A height of zero falls back to kScreenRatio, which avoids dividing by zero and leaves the
  // offset whole.
  const float ratio = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : kScreenRatio;
  Vector3 offset = point->Position() - camera->Position();
  if (ratio < kScreenRatio) offset = offset * (1 - ratio / kScreenRatio);
  tweens->DoMove(camera->GetSceneObject(), camera->Position() + offset, kCameraSeconds, arrived, Ease::Linear, false);
}

// Replaces the current heroes with those of the record. Despite its name, atk_hero_list gets the
// viewer's side: an attacker's hid when the viewer attacks, a defender's when the viewer defends.
// def_hero_list gets the opponents.
void ReplayBattleController::CreateHeroes(const std::vector<HeroInfo>& heroes) {
  DisposeHeroes(false);

  const Ref<RoomReplay> room = room_replay_;
  const Ref<Transform> center = room ? room->HeroCenterPoint() : nullptr;
  app::ExploreContainer& container = BattleContainer();
  for (const HeroInfo& info : heroes) {
    const Table star = BattleUtil::Instance().GetHeroStarConfig(info.type, 0);
    const std::string model = star ? star.GetOr<std::string>("STR_MOD", "") : "";
    // A model named "Ab01" is loaded from "hero/battle/ab01/Ab01": the folder is in lower case,
    // the asset keeps its case.
    const Ref<SceneObject> object =
        container.SpawnSync(Format("hero/battle/{0}/{1}", ToLower(model), model), container.GetTransform());
    // One missing model does not stop the replay. The hero is left out, and entries that name it
    // are later passed over because GetHeroViewByHID finds nothing.
    if (!object) {
      app::TessalLogger::LogError(Format("the replay has no model for hero {0} of type {1}", info.hero_id, info.type));
      continue;
    }
    // A pooled object may still carry the component of its last use. It is removed at once, not at
    // the end of the frame, so that it does not sit beside the new one.
    if (const Ref<ReplayHero> old = object->GetComponent<ReplayHero>()) old->DestroyImmediate();
    const Ref<ReplayHero> hero = object->AddComponent<ReplayHero>();
    hero->move_speed = star ? star.GetOr<float>("INT_MOVE_SPEED", 4) : 4;
    hero->battle_hid = info.hero_id;
    hero->pos_offset = center ? center->Position() : Vector3{};
    (IsAttackerHID(info.hero_id) == self_is_attacker ? atk_hero_list : def_hero_list).push_back(hero);
    // Subscribed before Init, because a hero that arrives at once reports from inside it.
    hero->on_start_move_end.Add(*this, &ReplayBattleController::OnHeroStartMoveEnd);
    hero->Init(info, hero_root_.Live(), effect_global_root_.Live(), model);
    created_hero_list.push_back(hero);
  }
}

void ReplayBattleController::OnHeroStartMoveEnd() {
  // Noted before the handlers run, since they may raise generation_.
  const uint32_t generation = generation_;
  on_move_end();
  // A handler that reset the replay or started another has left nothing of this walk-in to wait for.
  if (generation != generation_) return;
  StartClockWhenAllIn();
}

// Starts the clock once, when the camera and all the heroes have arrived. An empty hero list
// counts as all in, so a record without heroes waits for the camera alone.
void ReplayBattleController::StartClockWhenAllIn() {
  const bool all_in =
      std::ranges::all_of(created_hero_list, [](const Ref<ReplayHero>& hero) { return !hero || hero->start_move_end; });
  if (!all_in || !camera_move_end || replay_started) return;
  walking_in_ = false;
  replay_time = 0;
  replay_started = true;
  is_replay_end = false;
}

// The two fetter hids are not in the record's hero list; their carriers are created when first
// asked for. Any other unknown hid gives null, which callers must check.
Ref<ReplayHero> ReplayBattleController::GetHeroViewByHID(int battle_hid) {
  if (battle_hid == kAttackFetterHID) return fetter_hero_atk_ ? fetter_hero_atk_.Live() : CreateFetterHero(battle_hid);
  if (battle_hid == kDefendFetterHID) return fetter_hero_def_ ? fetter_hero_def_.Live() : CreateFetterHero(battle_hid);
  for (const Ref<ReplayHero>& hero : created_hero_list) {
    if (hero->battle_hid == battle_hid) return hero;
  }
  return nullptr;
}

Ref<ReplayHero> ReplayBattleController::CreateFetterHero(int battle_hid) {
  const Ref<SceneObject> object =
      SceneObject::Create(Format("Fetter_{0}", battle_hid), BattleContainer().GetTransform());
  const Ref<ReplayHero> hero = object->AddComponent<ReplayHero>();
  hero->Init(std::string(ReplayHero::kBuffManName));
  hero->battle_hid = battle_hid;
  // The carrier it replaces would be held by nothing, and no reset would take it.
  Weak<ReplayHero>& slot = battle_hid == kAttackFetterHID ? fetter_hero_atk_ : fetter_hero_def_;
  // The slot takes the new carrier and gives up the old one in a single step, so the old one can
  // still be disposed of.
  if (const Ref<ReplayHero> replaced = std::exchange(slot, hero).Live()) replaced->FetterHeroDispose();
  return hero;
}

void ReplayBattleController::ShowSkillMask(ReplayHero& hero) {
  if (const Ref<SceneObject> mask = skill_mask) mask->SetActive(true);
  SetLayerOfShownTree(hero.GetSceneObject(), kCatSkilLayer);
  // The time is that of the replay's clock; HideSkillMask measures kMaskSeconds from it.
  show_mask_record.push_back({replay_time, hero});
  // Told once the mask is up, so that a handler that gives the replay up takes it down.
  hero.DoCastSkill();
}

void ReplayBattleController::HideSkillMask() {
  const auto hide = [this] {
    if (const Ref<SceneObject> mask = skill_mask) mask->SetActive(false);
  };
  if (show_mask_record.empty()) return hide();
  if (is_replay_end) {
    ReleaseMaskedHeroes();
    return hide();
  }
  // Goes backwards so that erasing an entry does not shift those still to be visited. Counting
  // from size down to 1 also keeps the unsigned index from wrapping below zero.
  for (size_t left = show_mask_record.size(); left > 0; --left) {
    const MaskRecord shown = show_mask_record[left - 1];
    // A living caster shown at 12.0 stays at 12.9 and goes back at 13.1, past the one second. A
    // dead one goes back at once.
    if (!shown.hero->is_dead && replay_time - shown.time <= kMaskSeconds) continue;
    SetLayerOfShownTree(shown.hero->GetSceneObject(), kNormalHeroLayer);
    show_mask_record.erase(show_mask_record.begin() + static_cast<std::ptrdiff_t>(left - 1));
  }
  // Several casters may share the mask, so it comes down with the last of them.
  if (show_mask_record.empty()) hide();
}

void ReplayBattleController::ReleaseMaskedHeroes() {
  for (const MaskRecord& shown : std::exchange(show_mask_record, {})) {
    SetLayerOfShownTree(shown.hero->GetSceneObject(), kNormalHeroLayer);
  }
}

// Leaves out null entries as well as the dead, so callers may use the result without a check.
std::vector<Ref<ReplayHero>> ReplayBattleController::Living(const std::vector<Ref<ReplayHero>>& heroes) {
  std::vector<Ref<ReplayHero>> living;
  for (const Ref<ReplayHero>& hero : heroes) {
    if (hero && !hero->is_dead) living.push_back(hero);
  }
  return living;
}

// Runs each frame but ends a replay once, as is_replay_end stays set until the next clock start or
// rewind. An empty side does not count as dead; otherwise a record with heroes on one side would
// end straight away.
void ReplayBattleController::CheckReplayEnd() {
  if (is_replay_end) return;
  const auto all_dead = [](const std::vector<Ref<ReplayHero>>& side) { return !side.empty() && Living(side).empty(); };
  const bool played_out = std::ranges::all_of(record_replay_list_end, std::identity{});
  // A record without heroes has nothing to play once the walk-in is over.
  const bool nobody = replay_started && created_hero_list.empty();
  if (!all_dead(atk_hero_list) && !all_dead(def_hero_list) && !played_out && !nobody) return;
  replay_started = false;
  is_replay_end = true;
  StartReplayEnd();
}

void ReplayBattleController::StartReplayEnd() {
  CancelEnd();
  end_routine_ = StartRoutine(DoReplayEnd());
}

// The pause lets the last actions be seen. The survivors go idle before on_replay_end is raised,
// so its handlers find them at rest.
Routine ReplayBattleController::DoReplayEnd() {
  co_yield WaitForSeconds{kEndSeconds};
  for (const auto* side : {&atk_hero_list, &def_hero_list}) {
    for (const Ref<ReplayHero>& hero : Living(*side)) {
      hero->StopCasterActions(true);
      hero->EnterIdleState();
    }
  }
  on_replay_end();
}

void ReplayBattleController::CancelEnd() {
  if (end_routine_) end_routine_.Stop();
  end_routine_ = {};
}

template <class Visit>
void ReplayBattleController::ForEachHeroAndFetter(Visit visit) {
  // Goes over a copy, since a visit may set off something that clears or refills created_hero_list
  // and would break the loop.
  for (const Ref<ReplayHero>& hero : std::vector(created_hero_list)) visit(*hero);
  if (const Ref<ReplayHero> fetter = fetter_hero_atk_) visit(*fetter);
  if (const Ref<ReplayHero> fetter = fetter_hero_def_) visit(*fetter);
}

// The fetter carriers are told as well, as they can hold buff actions but are not in
// created_hero_list.
void ReplayBattleController::OnHeroDead(const IHeroView& hero_view) {
  ForEachHeroAndFetter([&](ReplayHero& hero) { hero.CheckBuffActionList(hero_view); });
}

void ReplayBattleController::SetUnitConfig(const Value& rows) {
  unit_config_ = rows;
  tables_.SetUnitConfig(rows);
}

// Empty for a type that the rows given to SetUnitConfig do not contain.
std::optional<int> ReplayBattleController::GetUnitsType(int unit_const_type) const {
  const auto found = tables_.unit_config_map.find(unit_const_type);
  if (found == tables_.unit_config_map.end()) return std::nullopt;
  return found->second.int_units_type;
}

// The flags must go with the indexes: left set from a finished replay, they would make
// CheckReplayEnd take the next one as played out.
void ReplayBattleController::RewindCursors() {
  record_replay_cur_index.fill(0);
  record_replay_list_end.fill(false);
}

void ReplayBattleController::DisposeHeroes(bool force_stop) {
  // Their objects go back to the pool, and must not come out of it over the mask.
  ReleaseMaskedHeroes();
  for (const Ref<ReplayHero>& hero : Living(created_hero_list)) {
    hero->StopCasterActions(force_stop);
    hero->EnterIdleState();
  }
  // The list is emptied before the heroes are disposed of, so anything that looks at it meanwhile
  // finds no hero half gone. The fetter carriers stay; RecycleHeroes takes those.
  for (const Ref<ReplayHero>& hero : std::exchange(created_hero_list, {})) hero->Dispose();
  atk_hero_list.clear();
  def_hero_list.clear();
}

void ReplayBattleController::RecycleHeroes() {
  DisposeHeroes(true);
  for (Weak<ReplayHero>* fetter : {&fetter_hero_atk_, &fetter_hero_def_}) {
    if (const Ref<ReplayHero> hero = std::exchange(*fetter, nullptr).Live()) hero->FetterHeroDispose();
  }
}

// Brings the replay back to its beginning without heroes. replay_record_ is kept, which lets
// RestartReplay play it again.
void ReplayBattleController::Rewind() {
  ++generation_;
  CancelEnd();
  replay_started = false;
  is_replay_end = false;
  RecycleHeroes();
  RewindCursors();
  // Must be off here: an empty hero list counts as all in, so Update could otherwise start the
  // clock with nobody on the field.
  walking_in_ = false;
  if (const Ref<SceneObject> mask = skill_mask) mask->SetActive(false);
  replay_time = 0;
}

void ReplayBattleController::RestartReplay() {
  if (!replay_record_) return;
  Rewind();
  walking_in_ = true;
  CreateHeroes(replay_record_->hero_list);
  // A reset may have stopped the camera on its way, and the clock waits for it to arrive.
  if (!camera_move_end) MoveCamera();
}

// Gives back what the replay borrowed: the camera, the service's centre points, the tower and the
// room object. The room component stays for the next BuildRoom.
void ReplayBattleController::Reset() {
  Rewind();
  // A camera still on its way would start a replay that is no more.
  const Ref<explore::IAnimationSystem> tweens = Facade<explore::IAnimationSystem>::That();
  if (const Ref<Transform> camera = camera_transform; camera && tweens) tweens->DoKill(&camera->GetSceneObject());
  BattleService& battle = BattleUtil::Instance();
  battle.battle_center_pos = battle_center_pos;
  battle.battle_center_out_pos = battle_center_out_pos;
  battle.battle_center_int_pos = battle_center_int_pos;
  if (const Ref<ReplayBunker> tower = bunker_tower_) tower->Dispose();
  if (const Ref<RoomReplay> room = room_replay_) room->RecycleRoomObj();
}

void ReplayBattleController::Update() {
  // Asked again each frame because a hero that arrives inside Init reports before it is in
  // created_hero_list, so that report alone may not be enough.
  if (walking_in_) StartClockWhenAllIn();
  // Held, since what an entry sets off may start another record.
  if (const std::shared_ptr<const BattleRecord> record = replay_record_;
      record && replay_started && !is_replay_end && !created_hero_list.empty()) {
    walked_generation_ = generation_;
    ApplyDueEntries(*record);
    // Time moves on after the entries are applied. If one of them began or reset a replay,
    // replay_time already belongs to that one and is left alone.
    if (walked_generation_ == generation_) replay_time += Time::DeltaTime();
  }
  // The end is checked before the mask, so on the frame a replay ends its casters go back and the
  // mask comes down at once.
  CheckReplayEnd();
  HideSkillMask();
}

// Applies the entries of one list that are due and leaves the cursor at the first that is not. The
// list must be sorted by time, since nothing behind that entry is looked at. With times 0, 0.5 and
// 2 and the clock at 0.6, two entries are applied and the index becomes 2.
template <class Entry, class Apply>
void ReplayBattleController::Walk(Cursor cursor, const std::vector<Entry>& entries, Apply apply) {
  if (walked_generation_ != generation_) return;
  auto& index = record_replay_cur_index[cursor];
  auto& ended = record_replay_list_end[cursor];
  if (entries.empty()) ended = true;
  for (size_t i = static_cast<size_t>(index); i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    // Strictly earlier: an entry at time 0 is not applied on the first frame, while the clock
    // still reads 0, but on the next one after it has moved.
    if (!(entry.time < replay_time)) {
      index = static_cast<int>(i);
      return;
    }
    apply(entry);
    // Leaves without writing the cursor, which has by now been reset for another replay. The check
    // at the top then skips the remaining lists.
    if (walked_generation_ != generation_) return;
    if (i + 1 == entries.size()) {
      ended = true;
      index = static_cast<int>(entries.size());
    }
  }
}

// Within a frame the lists are applied in the order written here, not by time across lists. If a
// skill at 1.00 and a run at 1.02 fall due together, the run goes first. Hit points come last.
void ReplayBattleController::ApplyDueEntries(const BattleRecord& record) {
  // An entry that names no hero is passed over.
  const auto on_hero = [this](auto apply) {
    return [this, apply](const auto& entry) {
      if (const Ref<ReplayHero> hero = GetHeroViewByHID(entry.hid)) apply(*hero, entry);
    };
  };
  Walk(kText, record.text_list,
       on_hero([](ReplayHero& hero, const TextAction& entry) { hero.ShowDamageText(entry.text, entry.action_type); }));
  Walk(kStun, record.stun_list, on_hero([](ReplayHero& hero, const StunRecord&) { hero.EnterStunState(); }));
  Walk(kIdle, record.idle_list, on_hero([](ReplayHero& hero, const IdleRcord&) { hero.EnterIdleState(); }));
  Walk(kRun, record.run_list,
       on_hero([](ReplayHero& hero, const RunRecord& entry) { hero.EnterMoveState(entry.pos3); }));
  Walk(kEnergy, record.energy_list,
       on_hero([](ReplayHero& hero, const EnergyRecord& entry) { hero.SetEnergy(entry.curr_value); }));
  Walk(kFear, record.fear_list,
       on_hero([](ReplayHero& hero, const FearRecord& entry) { hero.SetFearHP(entry.cur_value); }));
  Walk(kBunker, record.bunker_list, [this](const BunkerRecord& entry) {
    const Ref<ReplayBunker> tower = bunker_tower_;
    RecordTargets targets;
    // EnterSkillState expects targets grouped by effect index; the tower's entry has a single
    // group, filed under 1.
    targets[1] = entry.targets;
    if (tower) tower->EnterSkillState(targets);
  });
  Walk(kBuff, record.buff_list, on_hero([](ReplayHero& hero, const BuffRecord& entry) { hero.AddBuff(entry); }));
  Walk(kAnimator, record.animator_list, on_hero([](ReplayHero& hero, const AnimatorRecord& entry) {
         hero.PlayAnimator(entry.ani_type, entry.ani_arg);
       }));
  Walk(kMove, record.move_list,
       on_hero([](ReplayHero& hero, const MoveRecord& entry) { hero.DoMove(entry.pos3, entry.duration); }));
  Walk(kStop, record.stop_list, on_hero([](ReplayHero& hero, const StopRecord&) { hero.StopCasterActions(false); }));
  Walk(kSkill, record.skill_list, [this](const SkillRecord& entry) { ApplySkill(entry); });
  Walk(kEndSkill, record.end_skill_list, [this](const EndSkillRecord& entry) { ApplyEndSkill(entry); });
  Walk(kHP, record.hp_list, on_hero([](ReplayHero& hero, const HPRecord& entry) {
         // A maximum of zero leaves max_hp as it was. Otherwise it is set first, so that SetCurHP
         // works against the new maximum.
         if (entry.max_value != 0) hero.max_hp = entry.max_value;
         hero.SetCurHP(entry.curr_value);
       }));
}

void ReplayBattleController::ApplySkill(const SkillRecord& entry) {
  RecordTargets targets;
  RecordDelays delays;
  for (const EffectTarget& effect : entry.effect_target_list) {
    // Effects that share an index are joined, and the last delay counts. Index 1 with targets 3
    // and 4 at 0.2, then index 1 with target 5 at 0.5, gives targets 3, 4, 5 and a delay of 0.5.
    std::vector<int>& joined = targets[effect.index];
    joined.insert(joined.end(), effect.targets.begin(), effect.targets.end());
    delays[effect.index] = effect.delay;
  }
  const Ref<ReplayHero> hero = GetHeroViewByHID(entry.hid);
  if (!hero) return;
  if (entry.is_cat) ShowSkillMask(*hero);
  // A handler of the ultimate may have given the replay up.
  if (walked_generation_ != generation_) return;
  hero->EnterSkillState(entry.skill_type, targets, delays, entry.is_cat);
}

// The named hero loses the buff first. Then all heroes and fetter carriers, that hero included,
// are told whose skill has ended. An unknown hid skips both steps.
void ReplayBattleController::ApplyEndSkill(const EndSkillRecord& entry) {
  const Ref<ReplayHero> hero = GetHeroViewByHID(entry.hid);
  if (!hero) return;
  hero->TryRemoveBuff(entry.buff_type);
  ForEachHeroAndFetter([&](ReplayHero& each) { each.CheckEndSkill(entry.skill_type, *hero); });
}

}  // namespace dusk::battle::replay
