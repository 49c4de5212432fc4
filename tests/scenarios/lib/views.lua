-- The busiest views of the sample, each brought to a fixed moment of game time: the world map at its farthest zoom,
-- still and panning, the world at its nearest, the city with its traffic, the squad battle once its lines meet, the
-- hero battle with its ultimates let loose and a match-three level at rest and after a move. Load it with
-- `dofile("lib/views.lua")`; `Views.Visit(look)` calls `look(name, stir)` at each, and `look` may run frames of its
-- own, calling `stir(frame)`, when given, before each to keep the view going as it was.
local Screens = require("Screens")
local Views = {}

local kFrame = 1 / 20

local function Frames(count) drive.frames(count, kFrame) end

local function Show(name, ...)
  drive.wait(function() return not Screens.changing end, 30)
  Screens.Show(name, ...)
  drive.wait(function() return not Screens.changing and Screens.current and Screens.current.name == name end, 30)
  return Screens.current
end

local function World(look)
  local world = Show("World")
  world.fog:Lift({x = -1100, z = -1100}, {x = 1100, z = 1100})
  world.fog:Draw()
  local camera = Native.WorldCamera.Instance
  camera:StartZoom(2, 0.5, function() end)
  Frames(30)
  camera:SetCameraPosByViewPos({x = 300, y = 0, z = -200}, {x = 0, y = 0, z = 0}, true)
  Frames(40)
  look("world_far")
  local step = 0
  local function Pan()
    step = step + 1
    local swing = step % 80 < 40 and step % 40 or 40 - step % 40
    camera:SetCameraPosByViewPos({x = 300 - 6 * swing, y = 0, z = -200 + 4 * swing}, {x = 0, y = 0, z = 0}, true)
  end
  for _ = 1, 30 do
    Pan()
    Frames(1)
  end
  look("world_panning", Pan)
  world:GoHome()
  Frames(20)
  camera:StartZoom(0, 0.5, function() end)
  Frames(40)
  look("world_near")
end

local function City(look)
  local city = Show("City")
  drive.wait(function() return city.extent ~= nil end)
  Frames(200)
  look("city")
end

local function Squad(look)
  local field = Show("Squad", {back = "Title"}).field
  local Squad = dofile("lib/squad.lua")
  drive.wait(function() return Squad.lines_met(field) end, 60)
  Frames(40)
  look("squad_melee")
end

local function Battle(look)
  local screen = Show("Battle")
  drive.wait(function() return screen.battle:IsBattleState() end, 60)
  Frames(60)
  for _ = 1, 400 do
    if Native.Time.TimeScale == 0 then break end
    for _, hero in ipairs(screen.heroes) do hero.card:Click() end
    Frames(1)
  end
  assert(Native.Time.TimeScale == 0, "no ultimate was let loose")
  Frames(10)
  look("battle_ultimate")
end

local function Keep(look)
  local Player = dofile("../../sample/puzzle_player.lua")
  Player.Open("TheKeep")
  local board = Player.Settle()
  Frames(40)
  look("keep_rest")
  Player.Stroke(assert(Player.Choose(board, "Swap"), "The Keep offers no swap"))
  Frames(12)
  look("keep_move")
end

function Views.Visit(look)
  drive.wait(function() return Screens.current and not Screens.changing end)
  for _, visit in ipairs({World, City, Squad, Battle, Keep}) do
    visit(look)
    drive.logs()
  end
end

return Views
