-- The squad battle as scenarios set it up without its screen. Load it with `dofile("lib/squad.lua")`.
local ConfigManager = require("ConfigManager")
local K = ConfigManager.constants
local Controller = Native.MultiBattle.Core.HeroBattleControllerMulti

local Squad = {}

-- Puts the game in a squad battle, whose controller it gives, with the sample's properties and energy rules and these
-- game settings.
function Squad.start(game_config)
  Controller.IsInBattle = true
  local battle = Controller.Instance
  local properties = {}
  for i, name in ipairs(ConfigManager.properties) do properties[i] = {INT_CONST = K[name], INT_INITIAL_VALUE = 0} end
  battle.BattlePropertyConfig = properties
  battle.GameConfig = game_config
  battle.EnergyConfig = {{CONST_TYPE = K.ENERGY_CLASS, INT_RECOVER_ATK = 120, INT_RECOVER_HIT = 60,
    INT_RECOVER_KILL = 200, INT_RECOVER_INTRELUDE = 300}}
  return battle
end

-- Whether a hero of the squad screen's field stands within two units of an enemy of the first wave: the lines have met.
function Squad.lines_met(field)
  for _, hero in ipairs(field.heroes) do
    for _, enemy in ipairs(field.waves[1]) do
      local a, b = hero.HeroModel.Position, enemy.HeroModel.Position
      if math.abs(a.x - b.x) < 2 and math.abs(a.z - b.z) < 2 then return true end
    end
  end
  return false
end

return Squad
