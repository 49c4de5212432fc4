-- What the skill editor's battle mode hands its sides to: "EditorHBEntry". The sample's battle takes models, so
-- each entry's label ("Bram_10011") names the hero; the own side is the party and the enemy side its one wave.
local Roster = require("Battle/Roster")
local Screens = require("Screens")

local BattleEntry = {last = nil}

local MODELS = {}
for model, unit in pairs(Roster.units) do
  if unit.name then MODELS[unit.name] = model end
end

-- The entries of the editor's JSON, in order: {self = bool, index = number, model = "Knight"}.
function BattleEntry.Read(json)
  local entries = {}
  for body in json:gmatch("{([^{}]*)}") do
    local name = body:match('"ShowInEditor":"([^"_]*)')
    entries[#entries + 1] = {self = body:match('"IsSelf":(%a+)') == "true", index = tonumber(body:match('"Index":(%d+)')),
                             model = name and MODELS[name]}
  end
  return entries
end

EditorHBEntry = {
  StartBattleFromCS = function(text, downloaded)
    local party, wave = {}, {}
    for _, entry in ipairs(BattleEntry.Read(text)) do
      if entry.model then table.insert(entry.self and party or wave, entry.model) end
    end
    BattleEntry.last = {text = text, downloaded = downloaded, party = party, wave = wave}
    if #party > 0 and #wave > 0 then Screens.Show("Battle", {party = party, waves = {wave}}) end
  end,
  TestSimpleHeroLogic = function(types) BattleEntry.last = {tested = types} end,
}

return BattleEntry
