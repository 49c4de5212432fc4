#pragma once
// A world with the Lua host and the squad battle's types, whose scripts answer the battle's constants by name.

#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk::battle::multi {

/// Every constant a number of its own above 1000, but for three percentages, which lie among the properties that a
/// monster row numbers, 109 to 144. `K` names them all.
inline constexpr std::string_view kNumberedConstants = R"(
  local last = 1000
  K = setmetatable({HP_PERCENT = 109, ATK_PERCENT = 110, DEF_PERCENT = 111}, {__index = function(known, name)
    last = last + 1; known[name] = last; return last end})
  ConfigManager = {GetConst = function(name) return K[name] end, GetLocalization = string.upper}
)";

class SquadFixture : public WorldTest {
 protected:
  /// `constants` is a Lua chunk that defines `ConfigManager`; `more` runs after it.
  explicit SquadFixture(std::string_view constants, std::string_view more = {})
      : WorldTest({app::RegisterLuaTypes, RegisterMultiBattleTypes}) {
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    const Ref<SceneObject> app = SceneObject::Create("App");
    app->AddComponent<Framework>()->GetContainer()->Register(
        SceneObject::Create("Lua", app->GetTransform())->AddComponent<app::LuaServiceProvider>());
    Frames();
    Play(constants);
    if (!more.empty()) Play(more);
  }

  Value Play(std::string_view source) { return Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(source, "test"); }
};

}  // namespace dusk::battle::multi
