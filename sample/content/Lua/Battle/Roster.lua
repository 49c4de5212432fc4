-- Who fights, and with what. A unit's model, with the timing and the looks of its skills, is in Hero/Battle/<model>,
-- where its attack has the skill type id * 10 + 1 and its ultimate id * 10 + 2.
-- An effect is {kind, target, arguments...}: shares are per 10000, and a buff's time is in hundredths of a second.
local SHIELD, BURN, STUN = 901, 902, 903

local Roster = {}

Roster.buffs = {
  [SHIELD] = {name = "shield", effects = {{"HP_SHIELD_EFF", "host", 2200}}},
  [BURN] = {name = "burn", harmful = true, every = 1000, effects = {{"BURNABLE", "host", 1200}}},
  [STUN] = {name = "stun", harmful = true, effects = {{"VERTIGO", "host"}}},
}

-- `pace` is the attack speed. Below 1 the hits would come later than the animation shows them, or not at all.
-- An ultimate's buff comes first among its effects: that ties the effect on screen to the buff.
Roster.units = {
  Knight = {id = 1, name = "Bram", class = "melee", health = 1500, atk = 75, def = 150, cooldown = 1, pace = 1,
            energy = 450, ultimate = "Dawn Bulwark", effects = {{"ADD_BUFF", "allies", SHIELD, 700}}},
  Fox = {id = 2, name = "Sorrel", class = "melee", health = 950, atk = 100, def = 100, cooldown = 1, pace = 1.25,
         energy = 300, reach = 1.9, ultimate = "Fox Flurry", effects = {{"SURE_CRIT_DAMAGE", "nearest", 42000}}},
  Ranger = {id = 3, name = "Wren", class = "ranged", health = 700, atk = 90, def = 70, cooldown = 1, pace = 1.05,
            energy = 600, ultimate = "Arrow Rain", effects = {{"NORMAL_DAMAGE", "enemies", 22000}}},
  Witch = {id = 4, name = "Ember", class = "magic", health = 650, atk = 115, def = 60, cooldown = 2, pace = 1.3,
           energy = 800, ultimate = "Starfall",
           effects = {{"ADD_BUFF", "enemies", BURN, 400}, {"NORMAL_DAMAGE", "enemies", 16000}}},
  Owl = {id = 5, name = "Luna", class = "magic", health = 750, atk = 75, def = 80, cooldown = 2, pace = 1.2,
         energy = 250, ultimate = "Moonlight", effects = {{"HP_PERCENT_RECOVER", "allies", 2500}}},

  Gloop = {id = 6, class = "melee", health = 1150, atk = 90, def = 90, cooldown = 1, pace = 1,
           effects = {{"NORMAL_DAMAGE", "nearest", 25000}}},
  Shroom = {id = 7, class = "ranged", health = 560, atk = 90, def = 70, cooldown = 2, pace = 1.15,
            effects = {{"ADD_BUFF", "anyone", STUN, 200}}},
  Bat = {id = 8, class = "ranged", health = 480, atk = 65, def = 60, cooldown = 1, pace = 1.1,
         effects = {{"DAMAGE_RECOVER", "anyone", 20000, 10000}}},
  Wisp = {id = 9, class = "magic", health = 520, atk = 90, def = 50, cooldown = 2, pace = 1.25,
          effects = {{"HP_PERCENT_RECOVER", "allies", 1200}}},
  Golem = {id = 10, class = "melee", health = 2100, atk = 180, def = 130, cooldown = 2, pace = 1, energy = 500,
           reach = 1.9, effects = {{"ADD_BUFF", "enemies", STUN, 150}, {"NORMAL_DAMAGE", "enemies", 9000}}},
}

-- In the order of the places below. Monsters take the same places on the other side.
Roster.party = {"Knight", "Fox", "Ranger", "Witch", "Owl"}
Roster.waves = {
  {"Gloop", "Gloop", "Bat", "Shroom", "Wisp"},
  {"Golem", "Gloop", "Wisp", "Bat", "Shroom"},
}
Roster.places = {{-1.05, -0.5}, {-1.2, -2.7}, {-2.0, 1.1}, {-2.7, -0.9}, {-2.6, -3.1}}

-- A recorded battle names heroes by their types; its replay asks the scripts for each type's model and speed.
local REPLAY_MOVE_SPEED = 150
function Roster.InstallReplayTables()
  -- The replayed battle asks the scripts' ConfigManager for its constants and texts too, and a replay may be the first
  -- battle since the game started.
  require("ConfigManager")
  local models = {}
  for model, unit in pairs(Roster.units) do models[unit.id] = model end
  SceneManager = SceneManager or {}
  SceneManager.GetHeroStarConfig = function(type) return {STR_MOD = models[type], INT_MOVE_SPEED = REPLAY_MOVE_SPEED} end
  SceneManager.GetSkillConfig = function(type)
    local buff = Roster.buffs[type]
    return buff and {STR_BUFF_URL = "ui://Battle/" .. buff.name} or {}
  end
end

return Roster
