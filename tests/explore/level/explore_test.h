#pragma once
// A building in a world with a battle controller, the animation service and a recording audio service. Rooms are
// made from the templates below, one slot (6 units) wide or more; their points lie at the middle of the room.

#include "engine/animation/sequence/sequence_director.h"
#include "engine/container/framework.h"
#include "engine/core/system/files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/animation/animation_system.h"
#include "explore/level/explore_level.h"
#include "explore/level/level_manager.h"
#include "explore/level/room_battle.h"
#include "explore/level/room_elevator.h"
#include "support/battle/battle_rig.h"
#include "support/recorded_audio.h"
#include "support/world_test.h"

namespace dusk::explore {

/// A room to build: its kind and place, and its flags.
struct RoomPlan {
  enum class Kind { Normal, Battle, Elevator };
  Kind kind = Kind::Normal;
  int floor = 0;
  int slot = 0;
  RoomWidth width = RoomWidth::W1;
  bool entry = false;
  bool door_opened = true;
  bool door_lock = false;
  /// A template of the same width without doors.
  bool doorless = false;
};

class ExploreTest : public WorldTest {
 protected:
  ExploreTest() : WorldTest({RegisterExploreLevelTypes}) {
    for (int slots = 1; slots <= 3; ++slots) {
      WriteFile(Folder() / ("package/content/sceneexplore/common/Room" + std::to_string(slots) + ".json"),
                RoomTemplate(slots, true));
      WriteFile(Folder() / ("package/content/sceneexplore/common/Bare" + std::to_string(slots) + ".json"),
                RoomTemplate(slots, false));
    }
    rig_ = std::make_unique<battle::BattleRig>([this](float seconds) { Frames(1, seconds); });
    const Ref<Framework> app = SceneObject::Find("App")->GetComponent<Framework>();
    Container& services = *app->GetContainer();
    services.Register(Spawn<AnimationServiceProvider>("Animation", app->GetTransform()));
    audio_ = RecordedAudio::AddTo(services);
    Frames();
    Play("rows = require('battle_rows'); battle = rows.configure()");
  }
  ~ExploreTest() override {
    if (level_) level_->GetSceneObject().DestroyImmediate();
    Play("battle:Reset()");
    Frames(2);
  }

  /// Runs a chunk among the battle's scripts, which see the level as `level`. A Lua error fails the test.
  Value Play(std::string_view source) {
    try {
      return rig_->Run(source);
    } catch (const ScriptError& error) {
      ADD_FAILURE() << error.what();
      return {};
    }
  }

  /// The level, with its rooms under "Rooms" in this order, enabled at once.
  LevelManager& Build(const std::vector<RoomPlan>& rooms) {
    const Ref<SceneObject> level = SceneObject::Create("Level");
    level->SetActive(false);
    const Ref<SceneObject> holder = SceneObject::Create("Rooms", level->GetTransform());
    for (const RoomPlan& plan : rooms) {
      const Ref<SceneObject> object = SceneObject::Create("Room", holder->GetTransform());
      object->GetTransform().SetPosition(
          {6.0f * static_cast<float>(plan.slot), 4.0f * static_cast<float>(plan.floor), 0});
      Ref<RoomBase> room;
      switch (plan.kind) {
        case RoomPlan::Kind::Normal: room = object->AddComponent<RoomNormal>(); break;
        case RoomPlan::Kind::Battle: room = object->AddComponent<RoomBattle>(); break;
        case RoomPlan::Kind::Elevator: room = object->AddComponent<RoomElevator>(); break;
      }
      room->f = plan.floor, room->num_index = plan.slot, room->room_width = plan.width;
      room->is_entry = plan.entry, room->is_door_opened = plan.door_opened, room->is_door_lock = plan.door_lock;
      room->asset_name = (plan.doorless ? "Bare" : "Room") + std::to_string(static_cast<int>(plan.width));
    }
    level_ = level->AddComponent<LevelManager>();
    level->SetActive(true);
    rig_->Run("level = Native.SceneObject.Find('Level'):GetComponent(Native.Explore.LevelManager)");
    return *level_;
  }

  /// Attackers `a`, `a2`... made from rows of `battle_rows`, at these x.
  void Party(std::string_view units) {
    Play(std::string("party = rows.create(battle, ") + std::string(units) +
         "); battle:AddAtkHeroes(party); for _, v in ipairs(party) do v.Transform.Position = v.HeroModel.Position end");
  }

  Ref<LevelManager> level_;
  Ref<RecordedAudio> audio_;
  std::unique_ptr<battle::BattleRig> rig_;

 private:
  static std::string RoomTemplate(int slots, bool doors) {
    const std::string middle = std::to_string(3 * slots);
    const std::string model = doors ? R"({"name": "Model", "children": [
        {"name": "Left", "children": [{"name": "Door"}, {"name": "WallFiller"}]},
        {"name": "Right", "position": [)" +
                                          std::to_string(6 * slots) +
                                          R"(, 0, 0], "children": [{"name": "WallFiller"}]}]},)"
                                    : "";
    return R"({"name": "Room", "components": [{"type": "Explore.RoomOffset", "ZOffset": 0.75}], "children": [
      {"name": "Mask"}, {"name": "Selected"}, {"name": "MaskExplored"}, {"name": "EffectMask"}, )" +
           model + R"(
      {"name": "StayPoint", "position": [)" +
           middle + R"(, 0, 0]},
      {"name": "CameraPoint", "position": [)" +
           middle + R"(, 1, 0]},
      {"name": "EnterPoint", "position": [)" +
           middle + R"(, 0, 2]},
      {"name": "ElevatorAnim", "children": [
        {"name": "Timelines", "children": [
          {"name": "Open", "components": [{"type": "Engine.SequenceDirector"}]},
          {"name": "Close", "components": [{"type": "Engine.SequenceDirector"}]}]},
        {"name": "ElevatorPoint_1", "position": [)" +
           middle + R"(, 0, 3]},
        {"name": "ElevatorPoint_2", "position": [)" +
           middle + R"(, 0, 3.5]},
        {"name": "ElevatorPoint_3", "position": [)" +
           middle + R"(, 0, 4]}]}]})";
  }
};

}  // namespace dusk::explore
