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

-- An ultimate's buff comes first among its effects: that ties the effect on screen to the buff.
Roster.units = {
  Knight = {id = 1, name = "Bram", class = "melee", health = 1500, atk = 85, def = 150, pace = 0.85, energy = 450,
            ultimate = "Dawn Bulwark", effects = {{"ADD_BUFF", "allies", SHIELD, 700}}},
  Fox = {id = 2, name = "Sorrel", class = "melee", health = 950, atk = 110, def = 100, pace = 1.1, energy = 300, reach = 1.6,
         ultimate = "Fox Flurry", effects = {{"SURE_CRIT_DAMAGE", "nearest", 42000}}},
  Ranger = {id = 3, name = "Wren", class = "ranged", health = 700, atk = 105, def = 70, pace = 0.9, energy = 600,
            ultimate = "Arrow Rain", effects = {{"NORMAL_DAMAGE", "enemies", 22000}}},
  Witch = {id = 4, name = "Ember", class = "magic", health = 650, atk = 125, def = 60, pace = 0.65, energy = 800,
           ultimate = "Starfall", effects = {{"ADD_BUFF", "enemies", BURN, 400}, {"NORMAL_DAMAGE", "enemies", 16000}}},
  Owl = {id = 5, name = "Luna", class = "magic", health = 750, atk = 80, def = 80, pace = 0.75, energy = 250,
         ultimate = "Moonlight", effects = {{"HP_PERCENT_RECOVER", "allies", 2500}}},

  Gloop = {id = 6, class = "melee", health = 1150, atk = 90, def = 90, pace = 0.8,
           effects = {{"NORMAL_DAMAGE", "nearest", 25000}}},
  Shroom = {id = 7, class = "ranged", health = 560, atk = 80, def = 70, pace = 0.6,
            effects = {{"ADD_BUFF", "anyone", STUN, 200}}},
  Bat = {id = 8, class = "ranged", health = 480, atk = 75, def = 60, pace = 0.95,
         effects = {{"DAMAGE_RECOVER", "anyone", 20000, 10000}}},
  Wisp = {id = 9, class = "magic", health = 520, atk = 90, def = 50, pace = 0.7,
          effects = {{"HP_PERCENT_RECOVER", "allies", 1200}}},
  Golem = {id = 10, class = "melee", health = 2100, atk = 150, def = 130, pace = 0.55, energy = 500, reach = 1.6,
           effects = {{"ADD_BUFF", "enemies", STUN, 150}, {"NORMAL_DAMAGE", "enemies", 9000}}},
}

-- In the order of the places below. Monsters take the same places on the other side.
Roster.party = {"Knight", "Fox", "Ranger", "Witch", "Owl"}
Roster.waves = {
  {"Gloop", "Gloop", "Bat", "Shroom", "Wisp"},
  {"Golem", "Gloop", "Wisp", "Bat", "Shroom"},
}
Roster.places = {{-1.35, -0.7}, {-1.5, -2.5}, {-1.9, 1.1}, {-2.85, -0.7}, {-2.75, -3.0}}

return Roster
