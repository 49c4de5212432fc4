/*
 * Sets up a battle environment in the current world and plays battles in it through Lua. Types,
 * the restraint table and the pools come first, then the Lua host, then the script modules; later
 * calls reuse that interpreter and the same frame callback.
 */
#include "support/battle/battle_rig.h"

#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "battle/core/battle_scene.h"
#include "battle/line/hero_battle_controller.h"
#include "engine/core/maths/random.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr std::string_view kRestraints =
    R"({"Configs": [{"UnitType": 2, "Restrains": [{"UnitType2": 3, "RestrainValue": 12500}]}]})";

}  // namespace

BattleRig::BattleRig(Callback<void(float)> run_frame) : run_frame_(std::move(run_frame)) {
  Types().Include(app::RegisterLuaTypes);
  Types().Include(RegisterLineBattleTypes);
  WriteFile(World::Current().PackageFolder() + "/builtin/UnitRestrain.json", kRestraints);
  Assets::Simulate();
  app::ObjectPooling::Initalize();

  const Ref<SceneObject> app = SceneObject::Create("App");
  app->AddComponent<Framework>()->GetContainer()->Register(
      SceneObject::Create("Lua", app->GetTransform())->AddComponent<app::LuaServiceProvider>());
  // The Lua host is up only after a frame has run, so this must precede fetching its interpreter.
  run_frame_(kFrame);

  scripts_ = Facade<app::ILuaSystem>::That()->LuaEnv();
  for (const char* module : {"battle_rows", "random_battle"}) {
    const std::string path = Format("{0}/{1}.lua", DUSK_BATTLE_SCRIPTS, module);
    const std::optional<std::string> source = ReadFile(path);
    if (!source) throw std::runtime_error("cannot read " + path);
    // What the chunk returns becomes the module that `require` gives.
    scripts_->AddModule(module, scripts_->DoString(*source, module));
  }
  // Holds its own copy of the callback, not the rig. Scripts may omit either argument: `frames(3)`
  // runs three frames of 1/60 s, and a count of zero runs none.
  const Callback<void(std::optional<int>, std::optional<float>)> frames = [run = run_frame_](auto count, auto seconds) {
    for (int left = count.value_or(1); left > 0; --left) run(seconds.value_or(kFrame));
  };
  scripts_->Globals().Set("frames", ToValue(frames));
  Run("require('battle_rows').install()");
}

BattleRig::Outcome BattleRig::PlayRandomBattle(int seed, bool checked) const {
  Random::Seed(seed);
  const auto play = scripts_->Require("random_battle").As<Table>().Get<Function>("play");
  // The script gets `frames` as an argument and advances the world itself.
  const auto outcome = play(seed, scripts_->Globals().Get("frames"), checked).As<Table>();
  return {outcome.Get<std::string>("digest"), outcome.Get<int>("frames")};
}

size_t BattleRig::SettledObjectCount() const {
  // Collecting can release objects that go only during a frame, and their going can leave new
  // garbage, hence several rounds.
  for (int round = 0; round < 3; ++round) {
    scripts_->CollectGarbage();
    run_frame_(kFrame);
  }
  // Parked objects are still live, so they are subtracted: 120 live with 20 parked gives 100.
  size_t parked = 0;
  for (const auto& [key, pool] : BattleSpawner().class_pool) parked += pool.parked.size();
  return Object::LiveCount() - parked;
}

}  // namespace dusk::battle
