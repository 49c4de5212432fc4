-- The puzzles in their order, and the stars that the player has earned. A name is that of a file in Puzzle/Levels.
local Levels = {
  {name = "FirstLight", title = "First Light", advice = "Swap two gems to line up three"},
  {name = "Fireworks", title = "Fireworks", advice = "Tap a bomb, or swap two into each other"},
  {name = "Pebbles", title = "Pebbles", advice = "Tap a group of gems of one colour"},
  {name = "Necklace", title = "Necklace", advice = "Draw a line through gems of one colour"},
  {name = "Updraft", title = "Updraft", advice = "Here the gems fall upwards"},
}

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

function Levels.RecordWin(name, stars)
  Native.Preferences.SetInt("stars." .. name, math.max(stars, Levels.Stars(name) or 0))
end

return Levels
