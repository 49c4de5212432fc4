// A recorded battle played back, with nothing drawn.

#include "app/animation/animation_system.h"
#include "battle/core/battle_record.h"
#include "battle/replay/replay_battle_controller.h"
#include "engine/container/framework.h"
#include "engine/core/text.h"
#include "measure.h"
#include "support/battle/battle_rig.h"

namespace dusk {
namespace {

using battle::BattleRecord;

// Length of the recorded fight in seconds. FiveAgainstFive lays down two ticks for each second, so
// 60 gives 120 ticks.
constexpr float kSeconds = 60;

// Each location becomes a file below `content`: "hero/battle/knight/11" ends up as
// `<package>/content/hero/battle/knight/11.json`. Names and numbers in these files refer to one
// another and to the record, so a change to one has to be carried through to the others.
void WriteContent(const std::string& package) {
  const auto write = [&](const std::string& location, std::string_view json) {
    WriteFile(package + "/content/" + location + ".json", json);
  };
  write("hero/battle/knight/Knight", R"({"name": "Knight", "components": [
    {"type": "HeroBoneBinder", "Hit": {"$ref": "Chest", "component": "Transform"}},
    {"type": "Animator", "Controller": {"$type": "AnimatorController", "States": {"idle": {}, "run": {}, "die": {}},
     "Transitions": [{"to": "idle", "trigger": "IsToIdle"}]}}],
    "children": [{"name": "Chest", "position": [0, 1, 0]}]})");
  // The skill type 11 appears in three places that must agree: here, in the name of the next file,
  // and in each entry that FiveAgainstFive puts into `skill_list`.
  write("hero/battle/knight/KnightSkillConfig", R"({"SKillInfoList": [{"SkillType": 11}]})");
  // The bullet flies for 0.3 seconds and the second effect starts at 0.3, which is also how long
  // after the cast the record places the damage text and the loss of health.
  write("hero/battle/knight/11", R"({"skillActionViewConfigs": {
    "AnimatorActionViewConfig": {"StringValue": "idle"},
    "EffectBulletViewConfigList": [{"Duration": 0.3, "MoveTime": 0.3, "EffectName": "Spark", "CasterBone": 1,
                                    "TargetBone": 3}],
    "EffectActionViewConfigList": [{"Start": 0.3, "Duration": 0.4, "EffectName": "Spark", "EffectParent": 1}]}})");
  write("hero/battle/knight/Spark", R"({"name": "Spark"})");
  write("hero/battle/tower/TowerSkillConfig", R"({"SKillInfoList": [{"SkillType": 190002001}]})");
  write("hero/battle/tower/190002001", R"({"skillActionViewConfigs": {
    "EffectActionViewConfigList": [{"Duration": 0.5, "EffectName": "Spark", "EffectParent": 1}]}})");
  write("hero/battle/tower/Spark", R"({"name": "Spark"})");
  write("sceneexplore/common/Room_Replay_Ruins", R"({"children": [{"name": "BattleArea"},
    {"name": "CameraStartPoint"}, {"name": "CameraPoint", "position": [1, 0, 0]}, {"name": "Tower"}]})");
  write("SceneMain/Prefabs/HeroTopHud", R"({"components": [{"type": "UiBillboard"}]})");
  write("SceneMain/Prefabs/NormalDmageTxt", R"({"name": "Text"})");
}

/// Five against five for a minute: every hero casts at an enemy each second and is hit, and the tower fires.
std::string FiveAgainstFive() {
  BattleRecord record;
  record.record_type = 1;
  // Ids are the side plus 1 to 5, so 101 to 105 face 201 to 205.
  const auto heroes = [](int side) { return std::vector<int>{side + 1, side + 2, side + 3, side + 4, side + 5}; };
  for (const int side : {100, 200}) {
    for (const int id : heroes(side)) {
      // The id also gives the place: 103 stands at -3 and 203 at 3, so the two sides mirror each
      // other around zero. The 100000 is the health from which the entries of `hp_list` count
      // down.
      record.AddHero({id, 1, 100000, 10, 10, 1, 10, {side == 100 ? -1.0f * (id - side) : 1.0f * (id - side), 0}, 1});
    }
  }
  // Ticks are half a second apart and run from 0 to 59.5 seconds. With ten heroes casting in each,
  // the record holds 1200 casts.
  for (int tick = 0; tick < static_cast<int>(kSeconds * 2); ++tick) {
    const float time = 0.5f * static_cast<float>(tick);
    for (const int side : {100, 200}) {
      for (const int id : heroes(side)) {
        // Shifts the target by one place each tick. At tick 0 hero 101 aims at 200 + 1 + 101 % 5 =
        // 202, and at tick 1 at 203. Five consecutive ids have five different remainders, so
        // within a tick each hero of the other side is hit exactly once.
        const int target = (side == 100 ? 200 : 100) + 1 + (id + tick) % 5;
        record.skill_list.push_back({id, 11, {{1, {target}, 0}}, false, time});
        record.text_list.push_back({target, 1, "12", time + 0.3f});
        // Since each hero is hit once a tick, its health can be worked out from the tick alone.
        // The last tick, 119, leaves 100000 - 1428 = 98572, so nobody runs out of health before
        // the record ends.
        record.hp_list.push_back({target, 100000 - 12 * tick, time + 0.3f, 0});
        // Energy climbs by 10 a tick and wraps: tick 99 gives 990 and tick 100 gives 0.
        record.energy_list.push_back({id, tick * 10 % 1000, time});
      }
    }
    if (tick % 6 == 0) record.bunker_list.push_back({0, time, {101, 102}});
    if (tick % 10 == 0) record.buff_list.push_back({101 + tick % 5, time, 7, 2});
  }
  return record.ToString();
}

/// `realtime` is the seconds played in one second, the walk-in included.
void Play(benchmark::State& state) {
  // Declared before the world that reads from it, so the folder is destroyed after that world. The
  // rig's callback holds the world by reference, which is why the rig comes last of the three.
  const TemporaryFolder package;
  WriteContent(package.Path());
  BenchWorld world(package.Path());
  const battle::BattleRig rig([&world](float seconds) { world.Frame(seconds); });
  SetLogToConsole(false);
  const ScopeExit restore([] { SetLogToConsole(true); });
  // The result of Find is used without a check, so an object named App with a Framework must exist
  // by now. This function creates none itself, hence the place after the world and the rig.
  SceneObject::Find("App")->GetComponent<Framework>()->GetContainer()->Register(
      SceneObject::Create("Tweens")->AddComponent<explore::AnimationServiceProvider>());
  // Gives the same star row for whichever hero is asked about. STR_MOD has to match the knight
  // files that WriteContent wrote. An existing SceneManager table is kept and extended.
  rig.Run(R"(
    SceneManager = SceneManager or {}
    SceneManager.GetHeroStarConfig = function() return {STR_MOD = "Knight", INT_MOVE_SPEED = 400} end)");
  // Built once, outside the measured loop, so composing the record does not count as playing it.
  const std::string json = FiveAgainstFive();
  const Ref<battle::replay::ReplayBattleController> player = battle::replay::ReplayBattleController::Instance();

  double played = 0;
  double walk_in = 0;
  for (auto _ : state) {
    player->StartReplay(json);
    bool started = false;
    // The end flag is heeded only once the replay has been seen to start, so a value left from
    // before the start cannot end the loop early. `started` stays true once set. The step
    // expression also runs after the last frame, so `played` covers each frame shown to the
    // player.
    for (bool ends = false; !ends; played += 1.0 / 60) {
      world.Frame();
      started = started || player->replay_started;
      if (!started) walk_in += 1.0 / 60;
      ends = started && player->is_replay_end;
    }
    player->Reset();
  }
  // The library divides a rate counter by the measured time: 130 seconds played in 2 measured
  // seconds are reported as 65.
  state.counters["realtime"] = {played, benchmark::Counter::kIsRate};
  // `walk_in` adds up over all iterations, so it is divided to give the walk-in of one replay.
  state.counters["walk_in_seconds"] = walk_in / static_cast<double>(state.iterations());
}
BENCHMARK(Play)->Name("Replay/Play")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk
