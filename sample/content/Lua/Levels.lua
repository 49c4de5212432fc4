-- The puzzles in their order, and the stars that the player has earned. A name is that of a file in Puzzle/Levels,
-- whose "order" is its place in this list. A level that `talks` opens with a dialogue.
local Levels = {
  {name = "MossyGlade", title = "Mossy Glade", advice = "Match on the moss to clear it", talks = true},
  {name = "FirstLight", title = "First Light", advice = "Swap two gems to line up three"},
  {name = "Woodpile", title = "Woodpile", advice = "Match beside a crate: each strap takes a hit"},
  {name = "Fireworks", title = "Fireworks", advice = "Tap a bomb, or swap two into each other"},
  {name = "AcornFalls", title = "Acorn Falls", advice = "Bring the acorns down to the baskets"},
  {name = "Pebbles", title = "Pebbles", advice = "Tap a group of gems of one colour"},
  {name = "FrostGarden", title = "Frost Garden", advice = "Ladybirds wander: lead them to the baskets"},
  {name = "Necklace", title = "Necklace", advice = "Draw a line through gems of one colour"},
  {name = "GloomHollow", title = "Gloom Hollow", advice = "Match beside the gloom, or it spreads"},
  {name = "Updraft", title = "Updraft", advice = "Here the gems fall upwards"},
  {name = "Cellar", title = "The Cellar", advice = "The side rooms open after three moves"},
  {name = "TheKeep", title = "The Keep", advice = "All that you have met, at once"},
}

local OPEN_AT_FIRST = 3

function Levels.Find(name)
  for _, level in ipairs(Levels) do
    if level.name == name then return level end
  end
  error("There is no level " .. tostring(name))
end

function Levels.Location(name) return "Puzzle/Levels/" .. name end

-- The best result so far; nil until the level has been won.
function Levels.Stars(name)
  local key = "stars." .. name
  return Native.Preferences.HasKey(key) and Native.Preferences.GetInt(key, 0) or nil
end

local recorded = 0

function Levels.RecordWin(name, stars)
  Native.Preferences.SetInt("stars." .. name, math.max(stars, Levels.Stars(name) or 0))
  recorded = recorded + 1
end

-- How many wins have been recorded since the game started: what is worked out from the stars need be worked out again
-- only when this changes.
function Levels.Recorded() return recorded end

-- The order of the last level that may be played. Each win opens one more, so a hard level can be left for later.
function Levels.LastOpen()
  local last = OPEN_AT_FIRST
  for _, level in ipairs(Levels) do
    if Levels.Stars(level.name) then last = last + 1 end
  end
  return math.min(last, #Levels)
end

-- The order of the first level that has not been won; nil when all have.
function Levels.Next()
  for order, level in ipairs(Levels) do
    if not Levels.Stars(level.name) then return order end
  end
end

return Levels
