-- A level is destroyed, restarted or failed from inside each hook and at any frame. Nothing hangs, and nothing is left.
local Player = dofile("../../sample/puzzle_player.lua")
local Screens = require("Screens")
local Match3Utils = Native.Match3Utils
Player.frame = 1 / 10

local CALLS = {"DestroyBoard", "Restart", "Fail"}
-- Each hook, and how the level must go for it to be called.
local HOOKS = {
  {"OnMoveChange", "win"}, {"OnHit", "win"}, {"OnMatchEnd", "win"}, {"OnAllGoalsAreReached", "win"}, {"OnComplete", "win"},
  {"OnEnd", "win"}, {"Bonus", "win"}, {"OnBeforeHide", "win"},
  {"ShouldFail", "lose"}, {"OnFail", "lose"}, {"OnEnd", "lose"}, {"OnShuffle", "stick"},
}

local function start(name)
  Match3Utils.DestroyBoard()
  Screens.current:Reset()
  Match3Utils.StartGame(nil, "Puzzle/Levels/Trials/" .. name, true)
end

local function board_is_there() return Native.SceneObject.Find("Board") ~= nil end

-- `ends` counts the results since the level was last started.
local function check_after(call, ends, what)
  if call == "DestroyBoard" then
    Player.Pass(1.5)
    assert(not board_is_there() and not Native.SceneObject.Find("SpaceCamera"), what .. ": the level is still there")
  elseif call == "Fail" then
    Player.Await(what .. " to end", function() return not board_is_there() end)
    assert(ends() == 1, ("%s: the level ended %d times"):format(what, ends()))
  end
end

-- Gives a function that tells how often the level has ended.
local function listen(hook, action)
  local hooks, ends = Native.MatchThree.Instance, 0
  for _, each in ipairs(HOOKS) do hooks[each[1]] = nil end
  hooks[hook] = action
  hooks.OnEnd = function()
    ends = ends + 1
    if hook == "OnEnd" then action() end
  end
  return function() return ends end
end

-- The trials "Swap", "Tap" and "Chain" are won by this move, which sets bombs off.
local WINNING = {Swap = {{x = 0, y = 0}, {x = 1, y = 0}}, Tap = {{x = 0, y = 0}}, Chain = {{x = 0, y = 0}, {x = 1, y = 0}}}
local IDLE = {{x = 3, y = 3}}

local function must_be_playable(mode, what)
  local moved = false
  listen("OnMoveChange", function() moved = true end)
  Player.Pass(1)
  Screens.current:Reset()
  Player.Settle()
  Player.Stroke(WINNING[mode])
  Player.Await(what .. " to take a move", function() return moved end)
end

local function from_hook(call, hook, course)
  local what, called = call .. " in " .. hook, false
  local ends = listen(hook, function()
    if not called then
      called = true
      Match3Utils[call]()
    end
    return true
  end)
  local mode = course == "win" and "Swap" or "Tap"
  start(course == "stick" and "Stuck" or mode)
  Player.Pass(0.3)
  if course ~= "stick" then
    Player.Settle()
    if course == "lose" then Match3Utils.SetMoveCount(1) end
    Player.Stroke(course == "win" and WINNING.Swap or IDLE)
  end
  Player.Await(what, function() return called end)
  check_after(call, ends, what)
  if call == "Restart" and course == "stick" then
    Player.Await(what .. " to be stuck again", function() return ends() == 2 end)
  elseif call == "Restart" then
    must_be_playable(mode, what)
  end
end

-- Counted from the winning move, through the blast and the bonus; or, when `loading`, from the start.
local function at_frame(call, mode, frames, loading)
  local what = ("%s at frame %d of %s"):format(call, frames, mode)
  local ends = listen("OnHit", nil)
  assert(#drive.logs() == 0, "something was logged before " .. what)
  start(mode)
  if not loading then
    Player.Pass(0.3)
    Player.Settle()
    Player.Stroke(WINNING[mode])
  end
  drive.frames(frames, 1 / 30)
  Match3Utils[call]()
  for _, line in ipairs(drive.logs()) do
    assert(loading and (line:find("no open level") or line:find("no level is being played")), what .. ": " .. line)
  end
  if call == "Restart" or (loading and call == "Fail") then return must_be_playable(mode, what) end
  check_after(call, ends, what)
end

-- Idle sound sources are kept for later, and how many a level needs at once is a matter of chance.
local function objects_on_title()
  -- A change of scene unloads the sounds that have ended, so the second finds those that outlasted the first.
  for _ = 1, 2 do
    Screens.Show("Title")
    Player.Await("the title", function() return not Screens.changing end)
    for _ = 1, 4 do
      collectgarbage()
      drive.frames(1, 1)
    end
  end
  local count, holder = drive.objects(), Native.SceneObject.Find("AudioSource").Transform.Parent
  for _, source in ipairs(holder:GetComponentsInChildren(Native.AudioSource, true)) do
    count = count - 1 - #source:GetComponents(Native.Component)
  end
  return count
end

local function interrupt_with(call)
  Player.Open("FirstLight")
  for _, hook in ipairs(HOOKS) do from_hook(call, hook[1], hook[2]) end
  for _, frames in ipairs({0, 1, 2, 3, 5, 12}) do at_frame(call, "Swap", frames, true) end
  for _, mode in ipairs({"Swap", "Tap", "Chain"}) do
    for _, frames in ipairs({0, 2, 7, 16, 40, 90}) do at_frame(call, mode, frames) end
  end
  return objects_on_title()
end

drive.logs()
-- The first time fills what lasts, such as fonts and sounds.
local before = interrupt_with("Fail")
for _, call in ipairs(CALLS) do
  local after = interrupt_with(call)
  assert(after == before, ("%s: %d objects before, %d after"):format(call, before, after))
end
