-- What the battle asks of the scripts by name: the number behind each constant, and the text behind each key.
local PROPERTIES = {
  "HIT_PROB", "DODGE_PROB", "HP_RECOVER_PERCENT", "ATK_SPEED_PERCENT", "CRIT_PROB", "CRIT_PROB_RES", "PARRY_PROB",
  "PARRY_PROB_BREAK", "SKILL_DAMAGE_PERCENT", "ATK_PERCENT", "DEF_PERCENT", "DAMAGE_ADD", "DAMAGED_ADD",
  "DAMAGE_REDUCE", "DAMAGED_REDUCE", "CRIT_PERCENT", "HP_PERCENT",
}
local TEXTS = {buff_shield = "Shielded", buff_burn = "Burning", buff_stun = "Dazed"}

-- The battle fixes only the two damage types, and that properties lie in 109 to 144. Nothing stores the other
-- numbers, so each name takes the next free one when it is first asked for.
local last = 1000
local constants = setmetatable({NORMAL_DAMAGE_TYPE = 1, CRIT_DAMAGE_TYPE = 2}, {
  __index = function(known, name)
    last = last + 1
    known[name] = last
    return last
  end,
})
for i, name in ipairs(PROPERTIES) do constants[name] = 108 + i end

ConfigManager = {constants = constants, properties = PROPERTIES}

function ConfigManager.GetConst(name) return constants[name] end
function ConfigManager.GetLocalization(key) return TEXTS[key] or key end

return ConfigManager
