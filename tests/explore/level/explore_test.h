#pragma once
// A building in a world with a battle controller, the animation service and a recording audio service.

#include "app/animation/animation_system.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/container/framework.h"
#include "engine/core/system/files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/explore_level.h"
#include "explore/level/level_manager.h"
#include "explore/level/room_battle.h"
#include "explore/level/room_elevator.h"
#include "support/battle/battle_rig.h"
#include "support/explore/building.h"
#include "support/recorded_audio.h"
#include "support/world_test.h"

namespace dusk::explore {

class ExploreTest : public WorldTest {
 protected:
  ExploreTest() : WorldTest({RegisterExploreLevelTypes}) {
    WriteRoomTemplates(Folder() / "package");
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
    level_ = BuildLevel(rooms);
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
};

}  // namespace dusk::explore
