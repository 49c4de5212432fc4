-- The map, and the tutorial that it starts, are left at every stage. Nothing of them stays on the title screen.
local Player = dofile("../../sample/map_player.lua")
local Screens = require("Screens")
Player.frame = 1 / 10

local STAGES = {
  function() end,
  function() assert(Player.Select(1)) end,
  Player.Play,
  Player.Listen,
  Player.GoOn,
  function() Player.Stroke(Player.WatchHand()) end,
  Player.Listen,
}

local function show(name)
  Screens.Show(name)
  while Screens.changing do drive.frames(1, 1 / 3) end
end

-- Closed before it has loaded.
show("Puzzles")
Screens.Open("Puzzles")
Screens.Close()
Player.Pass(3)
assert(not Native.SceneObject.Find("Trail"), "the map opened after it was closed")

for last = 1, #STAGES do
  show("Puzzles")
  for stage = 1, last do STAGES[stage]() end
  show("Title")
  Player.Pass(5)
  for _, name in ipairs({"SpaceCamera", "Trail", "LevelButton", "Lanternwood", "Board", "Hand", "Bubble"}) do
    assert(not Native.SceneObject.Find(name), ("%s is still there after stage %d"):format(name, last))
  end
end

-- The map's space closed under its screen, which stays: the screen goes on without the map, and says nothing.
show("Puzzles")
Player.Pass(1)
drive.logs()
Native.LevelMapSpace.Close()
Player.Pass(2)
local told = table.concat(drive.logs(), "\n")
assert(not told:find("destroyed"), "the screen used the closed map: " .. told)
show("Title")
