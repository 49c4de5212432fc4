#pragma once
// A world with the Lua host and the squad battle's types, whose scripts answer the battle's constants by name.

#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk::battle::multi {

class SquadFixture : public WorldTest {
 protected:
  /// `constants` is a Lua chunk that defines `ConfigManager`.
  explicit SquadFixture(std::string_view constants) : WorldTest({app::RegisterLuaTypes, RegisterMultiBattleTypes}) {
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    const Ref<SceneObject> app = SceneObject::Create("App");
    app->AddComponent<Framework>()->GetContainer()->Register(
        SceneObject::Create("Lua", app->GetTransform())->AddComponent<app::LuaServiceProvider>());
    Frames();
    Play(constants);
  }

  Value Play(std::string_view source) { return Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(source, "test"); }
};

}  // namespace dusk::battle::multi
