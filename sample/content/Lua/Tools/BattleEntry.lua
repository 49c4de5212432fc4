-- What the skill editor's battle mode hands its sides to: "EditorHBEntry". The sample's battle takes models, so
-- each entry's label ("Bram_10011") names the hero; the own side is the party and the enemy side its one wave, each
-- in the order of its places, every hero at its level and star.
local Roster = require("Battle/Roster")
local Screens = require("Screens")

local BattleEntry = {last = nil}

local MODELS = {}
for model, unit in pairs(Roster.units) do
  if unit.name then MODELS[unit.name] = model end
end

-- The entries of the editor's JSON, in order: {self = bool, index = number, model = "Knight", level = n, star = n}.
function BattleEntry.Read(json)
  local entries = {}
  for body in json:gmatch("{([^{}]*)}") do
    local name = body:match('"ShowInEditor":"([^"_]*)')
    local function number(key) return tonumber(body:match('"' .. key .. '":(%-?%d+)')) end
    entries[#entries + 1] = {self = body:match('"IsSelf":(%a+)') == "true", index = number("Index"),
                             model = name and MODELS[name], level = number("Level"), star = number("Star")}
  end
  return entries
end

-- The entries in the order of their places; of two at one place, the one listed first.
local function ByPlace(entries)
  for order, entry in ipairs(entries) do entry.order = order end
  table.sort(entries, function(a, b)
    if (a.index or 0) ~= (b.index or 0) then return (a.index or 0) < (b.index or 0) end
    return a.order < b.order
  end)
  return entries
end

EditorHBEntry = {
  StartBattleFromCS = function(text, downloaded)
    local party, wave = {}, {}
    for _, entry in ipairs(ByPlace(BattleEntry.Read(text))) do
      if entry.model then
        table.insert(entry.self and party or wave, {model = entry.model, level = entry.level, star = entry.star})
      end
    end
    BattleEntry.last = {text = text, downloaded = downloaded, party = party, wave = wave}
    if #party > 0 and #wave > 0 and not Screens.changing then
      local editor = Screens.current
      if editor and editor.Keep then editor:Keep() end
      Screens.Show("Battle", {party = party, waves = {wave}, back = "SkillEditor"})
    end
  end,
  -- The sample's test of a hero's logic: whether its battle has a fighter for the type (10011 is its first hero).
  TestSimpleHeroLogic = function(types)
    local fighters, lacking = {}, {}
    for _, unit in pairs(Roster.units) do fighters[unit.id] = true end
    for _, type in ipairs(types) do
      if not fighters[math.tointeger(type) // 10 % 100] then lacking[#lacking + 1] = tostring(type) end
    end
    local outcome = #types == 0 and "Hero logic: no hero of the list can go into a battle, so none was tested."
      or #lacking == 0 and ("Hero logic: all %d heroes tested have a fighter in the battle."):format(#types)
      or ("Hero logic: %d of %d heroes tested have no fighter in the battle: %s."):format(#lacking, #types,
                                                                                         table.concat(lacking, ", "))
    BattleEntry.last = {tested = types, outcome = outcome}
    BattleEntry.Say(outcome)
  end,
}

-- Where the outcome of a test is said; the skill editor's screen says it on its status line while it is open.
function BattleEntry.Log(text) Native.TessalLogger.Log(text, false) end
BattleEntry.Say = BattleEntry.Log

return BattleEntry
