// Explorations of buildings that the seed lays out: one to three floors joined by a lift, rooms one to three slots
// wide, dens with one or two waves, locked doors. The party walks, sneaks and rides from room to room by random
// choices, asks for paths between any two rooms, and fights every den's waves, where the monsters may run for the
// door or the battle be called off.

#include <random>

#include "app/animation/animation_system.h"
#include "battle/line/hero_battle_controller.h"
#include "engine/container/framework.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/scene/scene_object.h"
#include "explore/level/room_battle.h"
#include "explore/level/room_elevator.h"
#include "soak/bare_world.h"
#include "soak/pools.h"
#include "soak/trial.h"
#include "support/battle/battle_rig.h"
#include "support/explore/building.h"
#include "support/recorded_audio.h"

namespace dusk::soak {
namespace {

using explore::EnterRoomState;
using explore::LevelManager;
using explore::RoomBase;
using explore::RoomBattle;
using explore::RoomPlan;

constexpr float kFrame = 1.0f / 30;
/// Of game time, for a room to finish what entering it set off: after a transfer the party's views still stand where
/// they were, and may walk the length of the floor from there.
constexpr float kPatienceSeconds = 30;
constexpr int kSteps = 14;
/// More results than this for one den mean that its waves never run out.
constexpr int kMostResults = 12;
/// Of game time, for one wave before it is called off.
constexpr float kWaveSeconds = 90;

/// Units that fight with a normal attack; the den that fights is told how each battle ends.
constexpr std::string_view kScripts = R"(
  rows = require('battle_rows')
  battle = rows.configure()
  battle.OnBattleOverCallBack:Add(function(result) if fighting then fighting:BattleOverCallBack(result) end end)
  function unit(id, x, hp, reach)
    return {id = id, x = x, hp = hp, reach = reach, skills = {rows.attack{{"NORMAL_DAMAGE", rows.T.nearest, 10000}}}}
  end
  function party_stands()
    for _, view in ipairs(party) do if not view.HeroModel.IsDead then return true end end
    return false
  end)";

class ExploreTrial final : public Trial {
 public:
  std::string Play(int seed, Tally& tally) override {
    // The rows that a party stands in are drawn from the engine's frame counter, so a seed plays the same only from
    // the same frame: each has a world of its own, in which it begins at the first frame.
    grounds_.reset();
    grounds_.emplace();
    draw_.seed(static_cast<uint32_t>(seed));
    const Ref<LevelManager> level = explore::BuildLevel(Layout());
    Run("level = Native.SceneObject.Find('Level'):GetComponent(Native.Explore.LevelManager)");
    Stage(*level);
    std::string digest = Explore(*level, tally);
    digest += Format(" reached {0} of {1}", level->GetArrivedRoomCnt(), level->RoomList().size());
    tally["rooms"] += static_cast<int64_t>(level->RoomList().size());
    level->RecycleRoomObj();
    level->GetSceneObject().DestroyImmediate();
    Run("battle:Reset(); party, level = nil, nil");
    return digest;
  }

  /// Leaves out what waits in the pools: the rig already leaves out the class pools.
  size_t SettledObjectCount() override { return grounds_->rig.SettledObjectCount() - ParkedModelObjects(); }
  bool Expects(std::string_view error) const override { return battle::BattleRig::IsEmptySearch(error); }

 private:
  template <class... Args>
  [[noreturn]] static void Fail(std::string_view text, const Args&... arguments) {
    throw std::runtime_error(Format(text, arguments...));
  }

  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(draw_); }
  int Below(int count) { return Between(0, count - 1); }

  /// Each floor fills its slots from 0; where there are floors above, a lift stands at the same slot on each.
  std::vector<RoomPlan> Layout() {
    std::vector<RoomPlan> rooms;
    const int floors = Between(1, 3);
    const int lift = floors > 1 ? Between(1, 5) : -1;
    for (int floor = 0; floor < floors; ++floor) {
      // The ground floor has at least two rooms, so that there is somewhere to go.
      const int end = std::max(lift + 1, Between(floor == 0 ? 2 : 1, 8));
      for (int slot = 0; slot < end;) {
        RoomPlan room{.floor = floor, .slot = slot, .entry = floor == 0 && slot == 0};
        if (slot == lift) {
          room.kind = RoomPlan::Kind::Elevator;
        } else {
          const int room_end = slot < lift ? lift : end;
          room.width = static_cast<explore::RoomWidth>(Between(1, std::min(3, room_end - slot)));
          if (!room.entry && Below(3) == 0) room.kind = RoomPlan::Kind::Battle;
          room.door_lock = !room.entry && Below(5) == 0;
          if (room.entry) room.width = explore::RoomWidth::W1;
          room.doorless = Below(6) == 0;
        }
        slot += static_cast<int>(room.width);
        rooms.push_back(room);
      }
    }
    return rooms;
  }

  /// The party, the dens' waves, and the party in the entry.
  void Stage(LevelManager& level) {
    std::string party = "party = rows.create(battle, {";
    for (int hero = 1, count = Between(1, 3); hero <= count; ++hero) {
      party += Format("unit({0}, {1}, {2}, {3}), ", 100 + hero, hero, Between(20, 60) * 100, Between(1, 20) * 1000);
    }
    Run(party +
        "}); battle:AddAtkHeroes(party)\n"
        "for _, v in ipairs(party) do v.Transform.Position = v.HeroModel.Position end");
    int monster = 200;
    for (const Ref<RoomBase>& room : level.RoomList()) {
      if (!room.As<RoomBattle>()) continue;
      std::string waves;
      for (int wave = 0, count = Between(1, 2); wave < count; ++wave) {
        std::string monsters;
        for (int left = Between(1, 3); left > 0; --left) {
          monsters += Format("rows.monster(unit({0}, 0, {1})), ", ++monster, Between(5, 30) * 100);
        }
        waves += Format("{{Monsters = {{{0}}}, FormConfig = {{}}}}, ", monsters);
      }
      Run(Format("level:FindRoom({0}):InitRoom({{{1}}})", room->RoomID(), waves));
    }
    level.InitRoomPos();
    level.InitDijkstra();
    const Ref<RoomBase> entry = level.FindEntryRoom();
    if (!entry) Fail("the building has no entry");
    entry->SetIsUnlocked(true);
    entry->UnlockArroundRooms();
    entry->OnEnter(EnterRoomState::Transfer, 1);
    Settle(*entry);
  }

  std::string Explore(LevelManager& level, Tally& tally) {
    const std::vector<Ref<RoomBase>>& rooms = level.RoomList();
    Ref<RoomBase> room = level.FindEntryRoom();
    std::string digest = Format("{0}", room->RoomID());
    for (int step = 0; step < kSteps; ++step) {
      AskForAPath(level, tally);
      if (!Run("return party_stands()").As<bool>()) {
        ++tally["parties fallen"];
        return digest + " fallen";
      }
      std::vector<Ref<RoomBase>> next;
      for (const Weak<RoomBase>& linked : room->connected_room_list) {
        if (const Ref<RoomBase> live = linked.Live()) next.push_back(live);
      }
      if (next.empty()) Fail("room {0} leads nowhere", room->RoomID());
      const Ref<RoomBase> chosen = next[static_cast<size_t>(Below(static_cast<int>(next.size())))];
      if (std::ranges::find(rooms, chosen) == rooms.end() || level.FindRoom(chosen->RoomID()) != chosen) {
        Fail("room {0} leads to room {1}, which the building does not have", room->RoomID(), chosen->RoomID());
      }
      if (!AreNeighbours(*room, *chosen))
        Fail("room {0} leads to room {1}, which is not beside it", room->RoomID(), chosen->RoomID());
      if (chosen->f != room->f) {
        room->OnEnter(EnterRoomState::EnterElevator, 1);
        Settle(*room);
        chosen->OnEnter(EnterRoomState::LeaveElevator, 1);
        ++tally["rides"];
      } else {
        constexpr EnterRoomState kWays[] = {EnterRoomState::Destination, EnterRoomState::Destination,
                                            EnterRoomState::Cloaking, EnterRoomState::Transfer};
        chosen->OnEnter(kWays[Below(4)], 1);
        ++tally["walks"];
      }
      Settle(*chosen);
      if (const Ref<RoomBattle> den = chosen.As<RoomBattle>()) digest += Fight(*den, tally);
      chosen->UnlockArroundRooms();
      room = chosen;
      digest += Format(" {0}", room->RoomID());
    }
    return digest;
  }

  /// A path between two rooms runs from the one to the other through rooms that lead to each other.
  void AskForAPath(LevelManager& level, Tally& tally) {
    const std::vector<Ref<RoomBase>>& rooms = level.RoomList();
    const Ref<RoomBase> from = rooms[static_cast<size_t>(Below(static_cast<int>(rooms.size())))];
    const Ref<RoomBase> to = rooms[static_cast<size_t>(Below(static_cast<int>(rooms.size())))];
    const std::optional<std::vector<int>> path = level.FindTargetPath(from->RoomID(), to->RoomID(), Below(3) - 1);
    if (!path) {
      if (from != to) Fail("no path from room {0} to room {1}", from->RoomID(), to->RoomID());
      return;
    }
    if (path->empty() || path->front() != from->RoomID() || path->back() != to->RoomID()) {
      Fail("the path from room {0} to room {1} runs from {2} to {3}", from->RoomID(), to->RoomID(),
           path->empty() ? -1 : path->front(), path->empty() ? -1 : path->back());
    }
    for (size_t i = 1; i < path->size(); ++i) {
      const Ref<RoomBase> a = level.FindRoom((*path)[i - 1]), b = level.FindRoom((*path)[i]);
      if (!a || !b)
        Fail("a path goes through room {0}, which the building does not have", !a ? (*path)[i - 1] : (*path)[i]);
      const auto leads = [&](const Weak<RoomBase>& linked) { return linked.Live() == b; };
      if (std::ranges::none_of(a->connected_room_list, leads)) {
        Fail("a path goes from room {0} to room {1}, which does not lead there", a->RoomID(), b->RoomID());
      }
    }
    tally["path steps"] += static_cast<int64_t>(path->size() - 1);
  }

  /// Beside each other on one floor, or lifts of one shaft.
  static bool AreNeighbours(const RoomBase& a, const RoomBase& b) {
    const auto width = [](const RoomBase& room) { return static_cast<int>(room.room_width); };
    if (a.f == b.f) return a.num_index + width(a) == b.num_index || b.num_index + width(b) == a.num_index;
    return a.num_index == b.num_index && dynamic_cast<const explore::RoomElevator*>(&a) &&
           dynamic_cast<const explore::RoomElevator*>(&b);
  }

  /// Fights the den's waves to their ends. Now and then the monsters run for the door, or the battle is called off.
  std::string Fight(RoomBattle& den, Tally& tally) {
    if (!den.has_monster) return "";
    Run(Format("fighting = level:FindRoom({0})", den.RoomID()));
    den.StartBattle();
    const int choice = Below(4);
    const int moment = Below(static_cast<int>(8 / kFrame));
    int frame = 0;
    for (float wave = 0; den.has_monster; wave += kFrame, ++frame) {
      if (frame == moment && choice == 0) {
        den.MonsterEscapeToDoor();
        ++tally["escapes"];
      }
      if ((frame == moment && choice == 1) || wave > kWaveSeconds) {
        if (wave > kWaveSeconds) ++tally["waves called off"];
        battle::HeroBattleController::Instance()->BattleTimeOut();
        wave = 0;
      }
      if (frame * kFrame > kWaveSeconds * kMostResults) Fail("the den in room {0} never ends its battle", den.RoomID());
      RunFrame();
    }
    Run("fighting = nil");
    Settle(den);
    ++tally["dens fought"];
    tally["waves fought"] += den.battle_wave_count;
    tally["battle frames"] += frame;
    return Format("!{0} in {1} frames", den.battle_wave_count, frame);
  }

  void Settle(RoomBase& room) {
    for (float waited = 0; !room.IsFinishTasks(); waited += kFrame) {
      if (waited > kPatienceSeconds) Fail("entering room {0} never finishes", room.RoomID());
      RunFrame();
    }
  }

  /// A world with the exploration's services, and the battle's scripts.
  struct Grounds {
    Grounds() {
      Types().Include(explore::RegisterExploreLevelTypes);
      explore::WriteRoomTemplates(World::Current().PackageFolder());
      const Ref<Framework> app = SceneObject::Find("App")->GetComponent<Framework>();
      Container& services = *app->GetContainer();
      services.Register(
          SceneObject::Create("Animation", app->GetTransform())->AddComponent<explore::AnimationServiceProvider>());
      RecordedAudio::AddTo(services);
      world.RunFrame(kFrame);
      rig.Run(kScripts);
    }

    BareWorld world;
    battle::BattleRig rig{[this](float seconds) { world.RunFrame(seconds); }};
  };

  Value Run(std::string_view source) const { return grounds_->rig.Run(source); }
  void RunFrame() { grounds_->world.RunFrame(kFrame); }

  std::optional<Grounds> grounds_;
  std::mt19937 draw_;
};

}  // namespace

std::unique_ptr<Trial> MakeExploreTrial() { return std::make_unique<ExploreTrial>(); }

}  // namespace dusk::soak
