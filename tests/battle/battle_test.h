/*
 * Runs battle scripts inside a test world. The constructor loads the Lua helpers, whose globals
 * (`battle`, `a`, `b`, `views`, `results`) stay for the later chunks of the same test, so one Play
 * can start a fight and the next can look at it. The rig advances the world by calling back into
 * the test's Frames.
 */
#pragma once
// A small arena for scripts. Units have 10000 hit points, an attack and a defence of 100 and 10 soldiers, so a hit of
// power 10000 deals 100 * 100 / (100 + 100) * 10 = 500.

#include "engine/assets/asset_package.h"
#include "engine/container/framework.h"
#include "engine/core/types/json.h"
#include "engine/scene/scene_object.h"
#include "support/battle/battle_rig.h"
#include "support/world_test.h"

namespace dusk::battle {

class BattleTest : public WorldTest {
 protected:
  BattleTest() { Play(kHelpers); }

  /// Runs a chunk among the battle's scripts. A Lua error fails the test.
  Value Play(std::string_view source) {
    try {
      return rig_.Run(source);
    } catch (const ScriptError& error) {
      // The failure does not stop the test: the rest of the chunk is skipped, the caller gets an
      // empty Value, and the lines after the call still run.
      ADD_FAILURE() << error.what();
      return {};
    }
  }

  /// The services of the application that the rig started.
  static Container& Services() { return *SceneObject::Find("App")->GetComponent<Framework>()->GetContainer(); }
  /// Gives the scripts `write(location, table)`, which writes the table as the JSON of that asset for its next load.
  void LetScriptsWrite() {
    const Callback<void(const std::string&, const Value&)> write = [this](const std::string& location,
                                                                          const Value& json) {
      Write(location, WriteJson(json));
      // Otherwise the package could go on serving the copy it has already loaded, and the new JSON
      // would not be seen.
      Assets::DefaultPackage().UnloadUnusedAssets();
    };
    // Play takes only text, so the C++ function reaches Lua as an argument: the chunk returns a
    // setter, which stores it in the global `write`. The callback holds `this`, so it is good only
    // while the test lives.
    Play("return function(f) write = f end").As<Function>()(ToValue(write));
  }

  BattleRig rig_{[this](float seconds) { Frames(1, seconds); }};

 private:
  // Attackers are numbered from 101 and defenders from 201. A side without units leaves the older
  // globals in place: after fight({}, {{}}) `a` is still the unit of the fight before. `fight`
  // clears the callbacks before it adds its own, so a result is noted once, but it does not empty
  // `results`; a test takes out what it has read. `texts` has weak keys and so keeps no unit
  // alive. `fails` searches for plain text, so brackets in its pattern need no escape.
  static constexpr std::string_view kHelpers = R"(
    rows = require("battle_rows")
    K, T, skill, attack, ultimate = rows.K, rows.T, rows.skill, rows.attack, rows.ultimate
    WHEN_HIT = "TRI_SKILL_AFTER_EFFECT_NEW"
    results = {}

    function eq(got, wanted)
      if got ~= wanted then error(("got %s, wanted %s"):format(tostring(got), tostring(wanted)), 2) end
    end
    function near(got, wanted)
      if math.abs(got - wanted) > 1e-4 then error(("got %s, wanted about %s"):format(got, wanted), 2) end
    end
    function fails(pattern, work)
      local ok, message = pcall(work)
      if ok or not message:find(pattern, 1, true) then error("wanted the error " .. pattern .. ", got " .. tostring(message), 2) end
    end
    function seconds(count) frames(math.ceil(count * 60)) end
    function jab(power) return {"NORMAL_DAMAGE", T.nearest, power or 10000} end

    -- Makes the attackers `a`, `a2`, ... at x = 0, -1, ... and the defenders `b`, `b2`, ... at x = 5, 6, ...
    -- `texts[unit]` gathers its floating texts as "text:type ".
    texts = setmetatable({}, {__mode = "k"})
    local function side(units, name, first_id, x, step)
      for i, u in ipairs(units) do u.id, u.x = first_id + i, u.x or x + step * (i - 1) end
      local views = rows.create(battle, units)
      for i, view in ipairs(views) do
        local unit = view.HeroModel
        _G[i == 1 and name or name .. i], texts[unit] = unit, ""
        unit.ShowHUDText:Add(function(text, _, kind) texts[unit] = texts[unit] .. text .. ":" .. kind .. " " end)
      end
      return views
    end
    function wave(defenders)
      defender_views = side(defenders, "b", 200, 5, 1)
      battle:AddDefHeroes(defender_views)
      battle:StartBattle()
    end
    function fight(attackers, defenders)
      if battle then battle:Reset() end
      battle = rows.configure(game)
      if not shown then battle.Presenter = nil end
      battle.OnBattleOverCallBack:Clear()
      battle.OnBattleOverCallBack:Add(function(result) results[#results + 1] = result end)
      views = side(attackers, "a", 100, 0, -1)
      battle:AddAtkHeroes(views)
      wave(defenders)
    end

    -- The unit uses its first skill, or that of this row; what that sets off gets its frame too.
    function cast(unit, row)
      unit:CallSkill(row and row.INT_TYPE or unit:GetAllSkills()[1])
      frames(2)
    end
    -- Gives `a` a skill of these effects against the defenders.
    function arm(effects, attacker, ...)
      attacker = attacker or {}
      attacker.skills = {skill(effects)}
      fight({attacker}, select("#", ...) > 0 and {...} or {{}})
    end
    function use(...) arm(...); cast(a) end
    -- The unit puts a new buff on itself.
    function give(unit, buff, hundredths)
      local buff_type, row = rows.buff(buff)
      rows.configure(game)
      unit:AddBuffToSelf(buff_type, row, hundredths or 1000)
      return buff_type, row
    end)";
};

}  // namespace dusk::battle
