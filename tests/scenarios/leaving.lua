-- Escape in a level or a battle asks before it leaves, and the game stands still until the player answers.
local Player = dofile("../../sample/puzzle_player.lua")
local Screens = require("Screens")

local function asked() return Screens.question ~= nil end

local function answer(button)
  Screens.question.view:GetChild("panel." .. button):Click()
  drive.frames(1, 1 / 20)
end

local function arrive(name)
  Player.Await(name, function() return not Screens.changing and Screens.current.name == name end)
end

-- `still` tells whether nothing has moved since the question came; `speed` is the time scale that "Stay" gives back.
local function ask_stay_and_leave(screen, still, speed, leaves_to)
  drive.key("escape")
  drive.frames(1, 1 / 20)
  assert(asked() and Screens.current == screen, "Escape left at once")
  local question = Screens.question.view
  assert(question:GetChild("panel.question").Text:match("^Leave"))
  local check = still()
  Player.Pass(2)
  assert(check(), "the game went on under the question")

  answer("stay")
  assert(not asked() and Screens.current == screen)
  assert(Native.Time.TimeScale == speed and not Native.AudioListener.IsPaused, "the game is still held")
  drive.key("escape")
  drive.frames(1, 1 / 20)
  drive.key("escape")
  drive.frames(1, 1 / 20)
  assert(not asked() and Screens.current == screen, "a second Escape is \"Stay\"")

  drive.key("escape")
  drive.frames(1, 1 / 20)
  answer("leave")
  arrive(leaves_to)
  assert(Native.Time.TimeScale == 1 and not Native.AudioListener.IsPaused)
end

local function a_level()
  local level = Player.Open("FirstLight")
  Player.Stroke(Player.Choose(Player.Settle(), "Swap"))
  drive.frames(2, 1 / 20)
  ask_stay_and_leave(level, function()
    assert(Native.Time.TimeScale == 0 and Native.AudioListener.IsPaused)
    local board = Player.Describe(Player.Look() or {})
    local positions = {}
    for _, body in ipairs(Native.SceneObject.Find("Board").Transform.Parent.Children) do positions[body] = body.Position end
    return function()
      for body, position in pairs(positions) do
        if body.Position.x ~= position.x or body.Position.y ~= position.y then return false end
      end
      return Player.Describe(Player.Look() or {}) == board
    end
  end, 1, "Puzzles")
end

local function a_result_is_left_at_once()
  local level = Player.Open("FirstLight")
  Native.Match3Utils.SetMoveCount(1)
  assert(Player.Finish("Swap", true) == "lost")
  drive.key("escape")
  drive.frames(1, 1 / 20)
  assert(not asked())
  arrive("Puzzles")
end

local function a_battle()
  Screens.Show("Battle")
  arrive("Battle")
  local battle = Screens.current
  battle.view:GetChild("fast"):Click()
  Player.Pass(1)
  ask_stay_and_leave(battle, function()
    assert(battle.battle.CurTimeScale == 0 and Native.Time.TimeScale == 0)
    local health = {}
    for _, fighter in ipairs(battle.heroes) do health[fighter] = fighter.model.CurHP end
    return function()
      for fighter, hp in pairs(health) do
        if fighter.model.CurHP ~= hp then return false end
      end
      return true
    end
  end, 2, "Title")
end

a_level()
a_result_is_left_at_once()
a_battle()
print("Escape asks, and the game waits for the answer.")
