-- A new player goes along the whole map, and wins each level by touches, with no more moves than it gives.
local Levels = require("Levels")
local Player = dofile("../../sample/map_player.lua")
local Screens = require("Screens")
Player.frame = 1 / 15

local ATTEMPTS = 6
local OTHER_MODES = {Pebbles = "Tap", Necklace = "Chain"}
local seen = {}

local function arrive(name)
  Player.Await(name, function() return Screens.current and Screens.current.name == name and not Screens.changing end)
  return Screens.current
end

local function moves() return tonumber(Player.Read("Field/Top/Moves/Count")) end

local function framing()
  local camera = Native.SceneObject.Find("SpaceCamera"):GetComponent(Native.Camera)
  return ("%.3f %.3f %.3f"):format(camera.OrthographicSize, camera.Transform.Position.x, camera.Transform.Position.y)
end

-- The board keeps its place from the first line to after the last, so that the next drag lands where it aims.
local function follow_the_tutorial()
  assert(Player.Listen():find("^Moss has grown"))
  local framed = framing()
  Player.GoOn()
  local swap, before = Player.WatchHand(), moves()
  Player.Stroke({{x = 2, y = 4}, {x = 2, y = 3}})
  Player.Pass(1.5)
  assert(moves() == before, "a swap outside the lesson was taken")
  Player.Stroke(swap)
  assert(Player.Listen():find("two matches") and moves() == before - 1)
  Player.GoOn()
  assert(not Native.SceneObject.Find("Hand"))
  Player.Pass(1)
  assert(framing() == framed, ("the board moved from %s to %s as the dialogue ended"):format(framed, framing()))
end

local function note_pieces()
  local acorns = 0
  for _, piece in ipairs(Player.Specials()) do
    seen[piece.kind] = true
    if piece.kind == "Acorn" then acorns = acorns + 1 end
  end
  assert(acorns <= 3, "the limiter lets too many acorns in")
end

local function win(order, level)
  local screen = Player.Play()
  local area = screen.pages:Find("Field/BoardArea"):GetComponent(Native.RectTransformLerp).rectStart
  assert(area.SceneObject.Name == (level.talks and "AreaAboveDialogue" or "WholeArea"), level.name .. " frames its board in " .. area.SceneObject.Name)
  for attempt = 1, ATTEMPTS do
    if order == 1 then follow_the_tutorial() end
    local mode, spare = OTHER_MODES[level.name], nil
    Native.MatchThree.Instance.OnAllGoalsAreReached = function() spare = moves() end
    if (mode and Player.Finish(mode) or Player.Solve(note_pieces)) == "won" then
      Player.Pass(3)
      print(("%s: attempt %d, %d moves to spare, %s"):format(level.name, attempt, spare, Player.Read("LevelComplete/Card/Score")))
      return screen.view:GetChild("result.first"):Click()
    end
    Player.Pass(1.5)
    screen.view:GetChild("result.first"):Click()
    Player.Pass(0.5)
  end
  error(("%s was lost %d times"):format(level.name, ATTEMPTS))
end

local function stars_on_button(order)
  local body, stars = Screens.current:Buttons()[order].Transform, 0
  for number = 1, 3 do stars = stars + (body:Find("Star" .. number).SceneObject.ActiveInHierarchy and 1 or 0) end
  return stars
end

-- From the moment the map opens, its newest open level shows no padlock, as the older ones do not.
local function the_newest_is_open()
  local newest, seen_it = Levels.LastOpen(), false
  for _ = 1, 45 do
    drive.frames(1, 1 / 30)
    local body = Screens.current and Screens.current.name == "Puzzles" and Screens.current:Buttons()[newest]
    if body then
      seen_it = true
      assert(body.Transform:Find("Lock").LocalScale.x == 0, "the newest open level shows a padlock")
    end
  end
  assert(seen_it, "the newest open level is not in view")
end

Screens.current.view:GetChild("menu.Puzzles"):Click()
the_newest_is_open()
local map = arrive("Puzzles")
assert(Player.Select(3) == Levels[3], "three levels are open at first")
Player.Press(map.page:Find("Card/Close"))
assert(not map:Selected())

for order, level in ipairs(Levels) do
  if order + 3 <= #Levels then assert(not Player.Select(order + 3), "a locked level was opened") end
  assert(Player.Select(order) == level, level.name .. " has another place on the map")
  assert(stars_on_button(order) == 0)
  win(order, level)
  the_newest_is_open()
  arrive("Puzzles")
  Player.Await("the map", function() return Player.FindButton(order) end)
  Player.Pass(0.2)
  assert(stars_on_button(order) == Levels.Stars(level.name) and Levels.Stars(level.name) > 0)
end

for kind in ("Moss Frost Crate Pumpkin Portal Basket Acorn Ladybird Pearl Stone Gloom"):gmatch("%a+") do
  assert(seen[kind], "no level has shown a " .. kind)
end
