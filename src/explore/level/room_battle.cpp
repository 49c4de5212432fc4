/*
 * Builds a room's waves of monsters from a configuration table and steps through their battles.
 * InitRoom checks the whole table first, then makes each wave hidden. OnEnter sends the camera
 * ahead, after which MoveToBattlePos walks both sides in and CountBattleArrival waits for the last
 * of them. StartBattle hands the wave at battle_wave_count to the controller, and
 * BattleOverCallBack advances that index and either repeats the walk with StartBattle as its
 * follow-up or closes the encounter. The same index reads hero_view_list and fetter_view_dic, so
 * the two must stay in step.
 */
#include "explore/level/room_battle.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/base/logger.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/battle_util.h"
#include "battle/line/hero_battle_controller.h"
#include "battle/view/line/hero_view.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/explore_scene_camera.h"
#include "explore/level/level_manager.h"
#include "explore/level/stay_positions.h"

namespace dusk::explore {

using battle::BattleResult;
using battle::HeroFacing;
using battle::UnitView;
using battle::ViewList;

namespace {

// Each caller here tests the result, since a room can be set up or left when there is no battle
// controller.
Ref<battle::HeroBattleController> Controller() { return battle::HeroBattleController::Instance(); }

/// The unit, and its view with it: a view that draws nothing does not follow its unit.
void PlaceUnit(UnitView& view, Vector3 position) {
  if (view.hero_model) view.hero_model->SetPosition(position);
  view.GetTransform().SetPosition(position);
}

// Without a model the answer is a default Vector3, so callers that keep only z get that default
// depth.
Vector3 UnitPosition(const UnitView& view) { return view.hero_model ? view.hero_model->Position() : Vector3(); }

// Column 0 is the front of a line, so a view without a model is lined up at the front.
int ColumnOf(const UnitView& view) { return view.hero_model ? view.hero_model->col : 0; }

HeroFacing Opposite(HeroFacing facing) {
  return facing == HeroFacing::FacingRight ? HeroFacing::FcingLeft : HeroFacing::FacingRight;
}

/// 1 is opaque; a view that draws nothing is never cloaked.
float CloakingOf(const UnitView& view) {
  // The pointer form of the cast gives null for a view of another class instead of throwing.
  const auto* hero = dynamic_cast<const battle::HeroView*>(&view);
  return hero ? hero->CloakingValue() : 1;
}

/// Wave keys in rising order; numeric texts count as their numbers.
std::vector<std::pair<int, Table>> WavesInOrder(const Value& config) {
  // Sorting by number rather than by text puts keys "10", 2 and "1" in the order 1, 2, 10.
  // Anything that is not a table gives no waves; a nil configuration passes the check in Waves and
  // ends here.
  std::vector<std::pair<int, Table>> waves;
  const Table* table = config.If<Table>();
  if (!table) return waves;
  for (const auto& [key, value] : table->Entries()) {
    std::optional<int> number;
    if (const auto* text = key.If<std::string>()) {
      number = ParseInt(*text);
    } else if (const std::optional<int64_t> whole = detail::WholeNumber(key); whole && std::in_range<int>(*whole)) {
      number = static_cast<int>(*whole);
    }
    const Table* wave = value.If<Table>();
    // One bad entry refuses the whole table. A skipped wave would shift the index of every wave
    // after it.
    if (!number || !wave) {
      throw BadValue::Must("config", "hold its waves as tables under whole numbers",
                           Format("{0} under {1}", value.Description(), key.Description()));
    }
    waves.emplace_back(*number, *wave);
  }
  // The keys 2 and "2" are different entries but the same number; the stable sort keeps both, in
  // the order the table listed them.
  std::ranges::stable_sort(waves, {}, &std::pair<int, Table>::first);
  return waves;
}

/// Every wave has its table of monsters, which stand in one line of five rows; a wave without one, or with more, is
/// refused before any monster of any wave is made.
void CheckWaveSizes(const std::vector<std::pair<int, Table>>& waves) {
  for (const auto& [key, wave] : waves) {
    const Value monsters = wave.Get("Monsters");
    const Table* rows = monsters.If<Table>();
    if (!rows)
      throw BadValue::Must("config", "give each wave a table of Monsters", Format("wave {0} without one", key));
    const size_t count = rows->Entries().size();
    if (count > battle::kLineRows) {
      throw BadValue::Must("config", Format("hold at most {0} monsters in a wave, a line's", battle::kLineRows),
                           Format("{0} in wave {1}", count, key));
    }
  }
}

}  // namespace

void RoomBattle::OnDestroy() {
  DisposeWaves();
  RoomBase::OnDestroy();
}

void RoomBattle::DisposeWaves() {
  // The exchange empties the member before the first view is disposed, so a second call finds
  // nothing to do. InitRoom, RecycleRoomObj and OnDestroy can therefore follow one another in any
  // order.
  for (const ViewList& wave : std::exchange(hero_view_list, {})) {
    for (const Ref<UnitView>& view : wave) {
      if (view) view->Dispose();
    }
  }
  for (const auto& [index, view] : std::exchange(fetter_view_dic, {})) {
    if (view) view->GetSceneObject().Destroy();
  }
}

const Domain& RoomBattle::Waves() {
  // Built once, on the first call. The function answers with an empty text to accept a value and
  // with the complaint otherwise: nil and 16 waves pass, 17 do not.
  static const Domain domain = Domain::Where([](const Value& value) -> std::string {
    const auto* table = value.If<Table>();
    if (!table && !value.IsNil()) return Format("must be a table of its waves, got {0}", value.Description());
    const size_t count = table ? table->Entries().size() : 0;
    return count <= kMostWaves ? "" : Format("must hold at most {0} waves, got {1}", kMostWaves, count);
  });
  return domain;
}

void RoomBattle::InitRoom(const Value& config) {
  // Everything that can refuse the configuration runs before DisposeWaves, so a throw from these
  // checks leaves the present waves and battle_wave_count as they were.
  Waves().Check("config", config);
  const std::vector<std::pair<int, Table>> waves = WavesInOrder(config);
  CheckWaveSizes(waves);
  battle_wave_count = 0;
  DisposeWaves();
  formation_configs.clear();
  const Ref<RoomOffset> offset = GetComponentInChildren<RoomOffset>(true);
  // With no RoomOffset the room ends up without waves, and OnEnter then treats it as a plain room.
  if (!offset) return;
  pos_z_offset_ = offset->z_offset;
  for (const auto& [key, wave] : waves) SetUpWave(key, wave);
}

void RoomBattle::SetUpWave(int key, const Table& wave) {
  const Ref<battle::HeroBattleController> controller = Controller();
  if (!controller) {
    app::TessalLogger::LogError(Format("{0}: there is no battle to make the monsters of wave {1} in", ToString(), key));
    return;
  }
  formation_configs.push_back(wave.Get("FormConfig"));
  int last_hid = 0;
  // The callback writes last_hid by reference and the value is read right after the call, so this
  // relies on CreateHeroes running it before returning.
  controller->CreateHeroes(wave.Get("Monsters"), [&](const ViewList& created) {
    hero_view_list.push_back(created);
    for (const Ref<UnitView>& view : created) view->GetSceneObject().SetActive(false);
    // Stays 0 for an empty wave or a last monster without a model, and 0 means no fetter view is
    // made below.
    last_hid = created.empty() || !created.back()->hero_model ? 0 : created.back()->hero_model->battle_hid;
    // The choice goes by the key, not by the place in the order: a wave under key 2 is left hidden
    // and unplaced even when it comes first.
    if (key == 1) PlaceFirstWave(created);
  });
  const Value fetters = wave.Get("FetterSkills");
  // The id is one above the last monster's battle_hid inside a block of the room's own. With f 3,
  // num_index 2 and last_hid 5 it is 300000 + 2000 + 5 + 1 = 302006.
  if (last_hid > 0 && !fetters.IsNil()) {
    // Wrapped as room ids are: floors past 21,474 would overflow.
    const auto unit_id =
        static_cast<int>(static_cast<uint32_t>(f) * 100000u + static_cast<uint32_t>(num_index) * 1000u +
                         static_cast<uint32_t>(last_hid) + 1u);
    // The wave was pushed just above, so WaveCount() - 1 is its own index, the one StartBattle
    // looks up through battle_wave_count.
    fetter_view_dic[WaveCount() - 1] = controller->CreateMonsterFetterSkills(fetters, "Buffman", unit_id);
  }
}

void RoomBattle::PlaceFirstWave(const ViewList& wave) {
  const Ref<Transform> stay = FindPoint("StayPoint");
  // hero_list_show_ is still unset here, so OnRoomUnlock may yet show the wave if its monsters
  // stand inside the room.
  if (!stay) return;
  const Vector3 p = stay->Position();
  const ViewList line = SetHeroStayPosIndex(p, wave, pos_z_offset_);
  // Records whether the wave is already on show, which spares OnRoomUnlock a second pass; in a
  // locked room it stays false and the unlock does the showing.
  hero_list_show_ = IsUnlocked();
  const float r = LevelManager::PosXMaxRange();
  for (const Ref<UnitView>& view : line) {
    // Columns run rightwards from half a range left of the stay point. With a range of 10 and the
    // point at x 0, column 0 stands at -5 and column 3 at -2, so the front is nearest the left,
    // where the monsters look.
    const float x = p.x - r * 0.5f + (r / 10) * static_cast<float>(ColumnOf(*view));
    PlaceUnit(*view, {x, p.y, UnitPosition(*view).z});
    Face(*view, HeroFacing::FcingLeft);
    view->GetSceneObject().SetActive(IsUnlocked());
  }
}

void RoomBattle::OnRoomUnlock() {
  RoomBase::OnRoomUnlock();
  // OnEnter calls this on every entry, so the flag makes the showing happen once.
  if (hero_list_show_ || hero_view_list.empty()) return;
  hero_list_show_ = true;
  for (const Ref<UnitView>& view : hero_view_list.front()) {
    // A monster that was never placed in the room remains hidden until MoveToBattlePos brings it
    // in.
    if (view && PosIsInRoom(ViewPosition(*view))) view->GetSceneObject().SetActive(true);
  }
}

void RoomBattle::OnEnter(EnterRoomState state, float /*scale*/) {
  OnRoomUnlock();
  SetIsFinishTasks(false);
  // has_monster turns false when the encounter ends, so later visits take this branch, as does a
  // party that comes in cloaked.
  if (!has_monster || hero_view_list.empty() || state == EnterRoomState::Cloaking) {
    EnterPlainRoom(state, 1);
    return;
  }
  if (const Ref<Transform> selected = selected_trans) selected->GetSceneObject().SetActive(false);
  if (const Ref<Transform> dark = dark_mask_trans) dark->GetSceneObject().SetActive(false);
  const Ref<ExploreSceneCamera> camera = ExploreSceneCamera::Instance();
  if (state == EnterRoomState::Transfer) {
    const ViewList heroes = LivingAttackers();
    // A single attacker with a cloaking value under 1 is enough for the whole party to be
    // transferred in without lining up for a fight.
    if (std::ranges::any_of(heroes, [](const Ref<UnitView>& view) { return CloakingOf(*view) < 1; })) {
      EnterPlainRoom(state, 1);
      if (camera) camera->enable_operate = true;
      return;
    }
  }
  if (camera) camera->enable_operate = false;
  std::optional<Vector3> focus;
  if (const Ref<Transform> point = FindPoint("CameraPoint")) {
    focus = point->Position();
  } else if (!stay_points.empty()) {
    focus = stay_points.front();
  }
  if (!focus) return;
  // The camera may arrive after the building was left and its rooms recycled: then there is nobody to line up.
  const auto line_up = [self = Weak<RoomBattle>(*this), state] {
    const Ref<RoomBattle> room = self.Live();
    // The empty follow-up means that arrival here only marks the room's tasks as finished;
    // StartBattle is chained to the walk between waves, not on entry.
    if (room && room->room_obj) room->MoveToBattlePos(state, {});
  };
  if (camera) {
    camera->FocusOn(*focus, line_up);
  } else {
    line_up();
  }
}

void RoomBattle::CountBattleArrival(Action call_back) {
  // Both sides share one counter: three attackers and a wave of four make the seventh arrival the
  // deciding one. Once the waves are used up only the attackers count.
  const int needed = static_cast<int>(LivingAttackers().size()) +
                     (battle_wave_count < WaveCount() ? static_cast<int>(hero_view_list[battle_wave_count].size()) : 0);
  if (++arrived_count_ != needed) return;
  // The order matters between waves: OnArrived marks the tasks finished and StartBattle, run as
  // the follow-up, clears the mark again. Swapped, the room would read as finished during the
  // battle.
  OnArrived();
  call_back();
}

void RoomBattle::MoveToBattlePos(EnterRoomState state, Action call_back) {
  // Must be cleared before the first Walk, as arrivals of an earlier wave are still in the
  // counter.
  arrived_count_ = 0;
  const ViewList heroes = LivingAttackers();
  if (heroes.empty()) {
    app::TessalLogger::LogError("没有一个攻击者");
    return;
  }
  const bool from_left = OpenDoor();
  SetCanBreak(false);
  const std::optional<Vector3> center = PointOr("BattleCenter");
  const Vector3 c = center ? *center : GetTransform().Position();
  const HeroFacing inward = from_left ? HeroFacing::FacingRight : HeroFacing::FcingLeft;
  for (const Ref<UnitView>& view : heroes) Face(*view, inward);

  const Ref<Door> left = left_door;
  const Ref<Door> right = right_door;
  const float rx = right ? right->GetTransform().Position().x : c.x + kNoDoorReach;
  const float lx = left ? left->GetTransform().Position().x : c.x - kNoDoorReach;
  const float entry_x = from_left ? lx : rx;
  const float far_x = from_left ? rx : lx;
  const float sign = from_left ? 1.0f : -1.0f;
  const float r = LevelManager::PosXMaxRange();
  const float step = r / 10;
  const Weak<RoomBattle> self(*this);
  // Holds the room weakly, so a walk that ends after the room is gone counts for nothing and does
  // not keep it alive.
  const auto arrive = [self, call_back] {
    if (const Ref<RoomBattle> room = self.Live()) room->CountBattleArrival(call_back);
  };

  // Units placed directly by a transfer still walk into their lines, and are counted when they get there.
  if (state == EnterRoomState::Transfer) {
    for (size_t i = 0; i < heroes.size() && i < stay_points.size(); ++i) PlaceUnit(*heroes[i], stay_points[i]);
  }

  const Vector3 a{(c.x + entry_x) / 2, c.y, c.z};
  // Each side's line is centred in its half and its front lies half a range towards the middle.
  // With the centre at 0, doors at -9 and 9 and a range of 8, entry from the left gives a.x -4.5,
  // front -0.5 and column 2 at -2.1; the wave mirrors this with front 0.5 and column 2 at 2.1.
  const float front_a = a.x + sign * r / 2;
  for (const Ref<UnitView>& hero : SetHeroStayPosIndex(a, heroes, pos_z_offset_)) {
    const Vector3 t{front_a - sign * step * static_cast<float>(ColumnOf(*hero)), c.y, UnitPosition(*hero).z};
    Vector3 s = state == EnterRoomState::Transfer ? UnitPosition(*hero) : Vector3(entry_x, c.y, c.z);
    const Vector3 at = ViewPosition(*hero);
    // A hero already inside starts from where it stands, so the first leg has no length. Otherwise
    // it would be sent back to the door before walking to its line.
    if (PosIsInRoom(at)) {
      s = at;
      Face(*hero, at.x > t.x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
    } else {
      Face(*hero, inward);
    }
    hero->EnterMoveState();
    // Two legs, first to the starting point and then to the line. Only the end of the second one
    // counts as an arrival.
    Walk(*hero, s, GetMoveTime(s, at, 1), [self, hero, t, inward, arrive] {
      if (!self.Live()) return;
      Walk(*hero, t, self->GetMoveTime(t, ViewPosition(*hero), 1), [hero, inward, arrive] {
        hero->EnterIdleState();
        Face(*hero, inward);
        Settle(*hero);
        arrive();
      });
    });
  }

  if (battle_wave_count >= WaveCount()) return;
  const ViewList& wave = hero_view_list[battle_wave_count];
  const Vector3 d{(c.x + far_x) / 2, c.y, c.z};
  const float d_sign = -sign;
  const ViewList line = SetHeroStayPosIndex(d, wave, pos_z_offset_);
  // Later waves have been hidden since SetUpWave and need showing and a starting point beyond
  // their line. In the example above that is 4.5 + 1.5 * 8 = 16.5, from where they walk left.
  if (battle_wave_count > 0) {
    for (const Ref<UnitView>& monster : line) {
      monster->GetSceneObject().SetActive(true);
      PlaceUnit(*monster, {d.x - kBehindLines * d_sign * r, c.y, c.z});
    }
  }
  const float front_d = d.x + d_sign * r / 2;
  const Ref<UnitView> leader = heroes.front();
  for (const Ref<UnitView>& monster : line) {
    const Vector3 at = ViewPosition(*monster);
    const Vector3 t{front_d - d_sign * step * static_cast<float>(ColumnOf(*monster)), c.y, UnitPosition(*monster).z};
    Face(*monster, t.x <= at.x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
    monster->EnterMoveState();
    Walk(*monster, t, GetMoveTime(t, at, 1), [monster, leader, arrive] {
      monster->EnterIdleState();
      Settle(*monster);
      // The first attacker's facing decides, read when the monster arrives, so the two sides end
      // up face to face.
      if (leader->hero_model) Face(*monster, Opposite(leader->hero_model->Facing()));
      arrive();
    });
  }
}

void RoomBattle::StartBattle() {
  SetIsFinishTasks(false);
  if (const Ref<LevelManager> level = level_manager) level->SetBattleEnv(*this);
  const Ref<Transform> stay = FindPoint("StayPoint");
  if (!stay) {
    app::TessalLogger::LogError("未找到stayPoint");
    // A missing stay point is treated as a lost battle: Fail rules out a next wave, so the room is
    // closed and the battle environment set above is reset.
    BattleOverCallBack(BattleResult::Fail);
    return;
  }
  battle::BattleUtil& service = battle::BattleUtil::Instance();
  service.battle_center_int_pos = PointOr("GlobalEffIn").value_or(stay->Position());
  service.battle_center_out_pos = PointOr("GlobalEffOut").value_or(stay->Position());
  const Ref<battle::HeroBattleController> controller = Controller();
  if (!controller) {
    app::TessalLogger::LogError(Format("{0}: there is no battle to start", ToString()));
    return;
  }
  if (battle_wave_count < WaveCount()) {
    // Waves without fetter skills have no entry; find leaves the map alone where the index
    // operator would add an empty one.
    const auto fetter = fetter_view_dic.find(battle_wave_count);
    controller->AddDefHeroes(hero_view_list[battle_wave_count],
                             fetter == fetter_view_dic.end() ? nullptr : fetter->second.Get());
  } else {
    app::TessalLogger::LogError(
        Format("战斗波数错误,超过最大数量,最大数量：{0},波次：{1}", WaveCount(), battle_wave_count));
  }
  controller->StartBattle();
}

void RoomBattle::BattleOverCallBack(BattleResult result) {
  // Results that come after the last wave count on past it, but never past the highest int.
  if (battle_wave_count < std::numeric_limits<int>::max()) ++battle_wave_count;
  // The index already names the next wave. With three waves, the first win gives 1 and brings in
  // the second wave, while the third gives 3 and ends the encounter. A failure or an escape ends
  // it whatever is left.
  if (battle_wave_count < WaveCount() && result != BattleResult::Fail && result != BattleResult::Escape) {
    MoveToBattlePos(EnterRoomState::Destination, [self = Weak<RoomBattle>(*this)] {
      if (const Ref<RoomBattle> room = self.Live()) room->StartBattle();
    });
    return;
  }
  SetIsFinishTasks(true);
  if (const Ref<LevelManager> level = level_manager) level->ResetBattleEnv();
  // From now on CanBreakPath depends on can_break_path alone.
  has_monster = false;
  if (const Ref<ExploreSceneCamera> camera = ExploreSceneCamera::Instance()) {
    camera->FocusOff({}, static_cast<bool>(GetComponentInChildren<FogSetter>(true)));
  }
}

void RoomBattle::MonsterEscapeToDoor() {
  if (IsFinishTasks() || !has_monster || hero_view_list.empty()) return;
  const ViewList& wave = hero_view_list.front();
  // They run the way their backs are turned: a last monster that faces right sends the wave to the
  // left door. Left is also the choice when nothing can be read from it.
  const bool to_left =
      wave.empty() || !wave.back()->hero_model || wave.back()->hero_model->Facing() == HeroFacing::FacingRight;
  const Ref<Door> door = to_left ? left_door : Ref<Door>(right_door);
  const std::optional<Vector3> center = PointOr("BattleCenter");
  const Vector3 c = center ? *center : GetTransform().Position();
  const Vector3 exit =
      door ? door->GetTransform().Position() : Vector3(c.x + (to_left ? -kNoDoorReach : kNoDoorReach), c.y, c.z);
  // Shared by the callbacks, which run after this method has returned.
  auto fleeing = std::make_shared<int>(0);
  auto arrived = std::make_shared<int>(0);
  for (const Ref<UnitView>& view : wave) {
    if (!view || view->IsDead()) continue;
    view->EnterEscapeState();
    // Dead and empty views are not counted, so in a wave of five with two dead the third arrival
    // ends the battle.
    ++*fleeing;
    const Vector3 at = ViewPosition(*view);
    const Vector3 target{exit.x, exit.y, UnitPosition(*view).z};
    Face(*view, exit.x <= at.x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
    view->EnterMoveState();
    Walk(*view, target, GetMoveTime(target, at, 1), [view, fleeing, arrived] {
      view->EnterIdleState();
      view->GetSceneObject().SetActive(false);
      if (++*arrived != *fleeing) return;
      if (const Ref<battle::HeroBattleController> controller = Controller()) controller->BattleTimeOut();
    });
  }
}

void RoomBattle::RecycleRoomObj() {
  RoomBase::RecycleRoomObj();
  // WaveCount() is 0 until InitRoom runs again, so an entry before that is a plain one.
  DisposeWaves();
}

}  // namespace dusk::explore
