// The walk of the whole registry cannot make a sound row, and so never meets a unit. This one meddles with the units,
// views, skills and controller of running battles, also from inside their events. Errors are fine; crashes are not.

#include "battle_test.h"
#include "engine/core/types/type_info.h"

namespace dusk::battle {
namespace {

// Twelve seeds make twelve battles. meddle picks a random object and member, then tries up to
// eight sets of random values until one is accepted. Since the events call it too, one meddling
// can set off another; depth lets three nest and turns the fourth away, which keeps the recursion
// finite. At the end depth becomes infinite, so that the handlers stay quiet while the battle is
// reset and the views are disposed of.
constexpr std::string_view kMeddler = R"(return function(members_of)
  local numbers = {0, 1, -1, 2, 7, 0.5, 201, 10000, 0x7fffffff, -0x80000000, 1e30, math.huge, -math.huge}
  local others = {true, false, "", "HP_PERCENT", {}, {x = math.huge}, {x = -3}, {[1] = 1}, function() end}
  local function pick(list) return list[math.random(#list)] end

  for seed = 1, 12 do
    math.randomseed(seed)
    local battle, attackers, defenders = require("random_battle").stage(seed)
    local holders, values, units = {battle}, {attackers, defenders}, {}
    for _, view in ipairs{attackers[1], attackers[2], defenders[1], defenders[2]} do
      local unit = view.HeroModel
      local first = unit.SkillGroupList[1][2]
      units[#units + 1] = unit
      for _, holder in ipairs{view, unit, unit, unit, first} do holders[#holders + 1] = holder end
      for _, value in ipairs{view, unit, first, first.SkillEffectList[1], unit.SkillGroupList, {unit}} do
        values[#values + 1] = value
      end
    end

    local depth = 0
    local function value()
      local list = pick{numbers, numbers, others, values, values, pick(units).BuffList}
      return #list > 0 and pick(list)
    end
    local function meddle()
      if depth > 2 then return end
      depth = depth + 1
      local holder = pick(holders)
      local name = pick(members_of(holder) or {"Dispose"})
      for _ = 1, 8 do
        local done = pcall(function()
          if type(holder[name]) ~= "function" then holder[name] = value() return end
          holder[name](holder, table.unpack({value(), value(), value()}, 1, math.random(0, 3)))
        end)
        if done then break end
      end
      depth = depth - 1
    end
    local function sometimes() if math.random(4) == 1 then meddle() end end
    for _, unit in ipairs(units) do
      for _, event in ipairs{"OnHPChanged", "OnHeroDead", "OnBuffChanged", "OnEnergyChanged", "OnCatSkill"} do
        unit[event]:Add(sometimes)
      end
    end

    battle:StartBattle(); frames(120)
    for _ = 1, 150 do meddle(); frames() end
    depth = math.huge
    battle:Reset(); battle.IsStopBattle = false
    for _, unit in ipairs(units) do unit:ClearAllEventHandle() end
    for _, view in ipairs(defenders) do view:Dispose() end
  end
end)";

// Null gives no list instead of an empty one: an empty table counts as true in Lua, so only a
// missing list makes the script fall back to the name Dispose.
std::optional<std::vector<std::string>> BattleMembersOf(Object* object) {
  if (!object) return std::nullopt;
  std::vector<std::string> names;
  for (const TypeInfo* type : object->Type().Lineage()) {
    // The walk covers inherited members too, but a base type whose name lies outside HeroBattle
    // adds nothing to the draw.
    if (!type->Name().starts_with("HeroBattle.")) continue;
    for (const auto& method : type->Methods()) names.push_back(method->name);
    for (const auto& property : type->Properties()) names.push_back(property->name);
  }
  return names;
}

using HostileScripts = BattleTest;

TEST_F(HostileScripts, CannotCrashARunningBattle) {
  Play(kMeddler).As<Function>()(Callback<std::optional<std::vector<std::string>>(Object*)>(&BattleMembersOf));
  // Passing means getting here without a crash. Errors are an expected result of the meddling, so
  // they are taken and not compared with anything.
  TakeErrors();
}

}  // namespace
}  // namespace dusk::battle
