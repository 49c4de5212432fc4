-- The sample's levels are played by touches: to a win in each mode, and to a loss that is tried again.
local Levels = require("Levels")
local Player = dofile("../../sample/puzzle_player.lua")
local Screens = require("Screens")

local function moves() return tonumber(Player.Read("Field/Top/Moves/Count")) end
local function shown(level, page) return level:Page(page).IsActiveAndEnabled end

local function win(name, mode, skip)
  local level = Player.Open(name)
  assert(Levels.Stars(name) == nil)
  local hooks, spare = Native.MatchThree.Instance, nil
  hooks.OnAllGoalsAreReached = function() spare = moves() end
  if skip then hooks.OnEnd = function() level.view:GetChild("skip"):Click() end end
  -- The player does not look at the goals, and may need more moves than a person.
  hooks.OnMoveChange = function()
    if level.state == "playing" and moves() == 0 then Native.Match3Utils.AddMovements(2) end
  end

  assert(Player.Finish(mode) == "won", name .. " is lost")
  Player.Pass(3)
  assert(shown(level, "LevelComplete") and not shown(level, "LevelFailed"))
  assert(spare > 0 and moves() == 0, "the bonus spends the spare moves")
  local score = Player.Read("LevelComplete/Card/Score"):match("^(%d+) points$")
  Player.Await("the bar to count up to the score", function() return Player.Read("Field/Top/Score") == score end)
  local stars = 0
  for number = 1, 3 do stars = stars + level.pages:Find("LevelComplete/Card/Star" .. number .. "/Gold").LocalScale.x end
  assert(stars > 0 and stars == Levels.Stars(name), ("%s stars are shown, %s kept"):format(stars, Levels.Stars(name)))
  print(("%s: %s points, %d stars, %d moves to spare"):format(name, score, stars, spare))
end

local function lose_and_try_again()
  local level = Player.Open("FirstLight")
  local first_board = Player.Describe(Player.Settle())
  Native.Match3Utils.SetMoveCount(2)
  assert(Player.Finish("Swap", true) == "lost")
  Player.Pass(1.5)
  assert(shown(level, "LevelFailed") and moves() == 0 and Levels.Stars("FirstLight") == nil)
  assert(Player.Read("LevelFailed/Card/Reason") == "Some gems are still missing")
  -- What was missing: the goals as they stood, with their icons.
  local missing = level.pages:Find("LevelFailed/Card/Goals").Children
  assert(#missing == 2, #missing .. " goals are shown")
  for _, goal in ipairs(missing) do
    assert(goal.SceneObject.ActiveInHierarchy and goal:Find("Icon"):GetComponent(Native.UiImage).Sprite)
    assert(tonumber(goal:Find("Left"):GetComponent(Native.UiText).Text) > 0)
  end

  level.view:GetChild("result.first"):Click()
  assert(Player.Describe(Player.Settle()) == first_board)
  assert(not shown(level, "LevelFailed") and moves() == 14 and Player.Read("Field/Top/Score") == "0")
  assert(#level.pages:Find("LevelFailed/Card/Goals").Children == 0)
end

-- The goals are met before the spare moves go off, and leaving then keeps the win.
local function a_win_is_kept_when_the_player_leaves_early(name)
  local level = Player.Open(name)
  Native.MatchThree.Instance.OnMoveChange = function()
    if level.state == "playing" and moves() == 0 then Native.Match3Utils.AddMovements(2) end
  end
  for _ = 1, 200 do
    local board = Player.Settle()
    if not board then break end
    Player.Stroke(Player.Choose(board, "Swap"))
  end
  assert(level.state == "celebrating", name .. " went " .. level.state)
  Screens.Back()
  Player.Await("the map", function() return not Screens.changing and Screens.current.name == "Puzzles" end)
  assert(Levels.Stars(name), "the win is lost")
end

-- On slow frames too: they must not use up the slices of the build.
local function the_board_comes_at_once_and_hints()
  Player.Open("FirstLight")
  Player.Pass(1.5)
  assert(Player.Look(), "the board is not there")
  Player.Await("a hint", function()
    for _, body in ipairs(Native.SceneObject.Find("Board").Transform.Parent:GetComponentsInChildren(Native.ContentAnimator)) do
      if body:IsPlaying("Flashing") then return true end
    end
  end)
end

local function a_mix_is_heard()
  Player.Open("Fireworks")
  Player.Settle()
  Player.Pass(0.5)
  Player.Stroke({{x = 1, y = 2}, {x = 2, y = 2}})
  local heard = {}
  for _ = 1, 120 do
    drive.frames(1, 1 / 30)
    for _, source in ipairs(Native.SceneObject.Find("AudioSource").Transform.Parent:GetComponentsInChildren(Native.AudioSource)) do
      if source.IsPlaying then heard[source.Clip.Name] = true end
    end
  end
  assert(heard.Explosion and heard.Beam and heard.Land and (heard.Pop or heard.PopHigh))
end

-- The bridge tells where an open board is, and closes it with a callback at the end.
local function the_bridge_closes_a_level()
  local bridge = Native.Match3Utils
  Player.Open("FirstLight")
  Player.Settle()
  local center = bridge.GetBoardCenter()
  assert(center.x > 0 and center.y > 0 and center.z == 0 and not bridge.IsGuide())
  local closed = false
  bridge.CloseBoard(function() closed = true end)
  Player.Await("the level to close", function() return closed end)
  center = bridge.GetBoardCenter()
  assert(not Native.SceneObject.Find("Board") and center.x == 0 and center.y == 0)
end

-- However many moves are left, the bombs that they become go off for a moment, and the rest is settled at once.
local function the_bonus_is_short()
  local level = Player.Open("FirstLight")
  Native.Match3Utils.AddMovements(10)
  for _ = 1, 200 do
    local board = Player.Settle()
    if not board then break end
    Player.Stroke(Player.Choose(board, "Swap"))
  end
  assert(level.state == "celebrating" and moves() >= 10, level.state)
  local seconds = 0
  while level.state ~= "won" do
    assert(seconds < 4, "the bonus runs for more than four seconds")
    drive.frames(1, 1 / 20)
    seconds = seconds + 1 / 20
  end
  assert(moves() == 0 and shown(level, "LevelComplete") and Levels.Stars("FirstLight"))
  Native.Preferences.DeleteKey("stars.FirstLight")
end

-- A tap on a lone gem, and a chain that tries to turn a corner diagonally, are no moves: the gem shakes.
local function a_refused_move_is_shown()
  local function colour_at(board, x, y) return board.at[y * 100 + x] and board.at[y * 100 + x].color end
  local function lone(board, piece)
    for _, side in ipairs({{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) do
      if colour_at(board, piece.x + side[1], piece.y + side[2]) == piece.color then return nil end
    end
    return {piece}
  end
  -- A gem of the same colour diagonally beside it, with none of that colour on either way round the corner.
  local function diagonal(board, piece)
    for _, dx in ipairs({1, -1}) do
      local x, y = piece.x + dx, piece.y + 1
      if colour_at(board, x, y) == piece.color and colour_at(board, x, piece.y) ~= piece.color and
          colour_at(board, piece.x, y) ~= piece.color then
        return {piece, {x = x, y = y}}
      end
    end
  end
  for _, case in ipairs({{"Pebbles", lone}, {"Necklace", diagonal}}) do
    Player.Open(case[1])
    local board, stroke = Player.Settle(), nil
    for _, piece in ipairs(board) do
      stroke = stroke or case[2](board, piece)
    end
    assert(stroke, case[1] .. " has no such gem")
    local before = moves()
    Player.Stroke(stroke)
    local animator, shaken = stroke[1].body:GetComponent(Native.ContentAnimator), false
    for _ = 1, 4 do
      shaken = shaken or animator:IsPlaying("OnRefuse")
      drive.frames(1, 1 / 20)
    end
    assert(shaken, case[1] .. ": no sign of the refusal")
    Player.Pass(1)
    assert(moves() == before, case[1] .. ": the refused move was counted")
  end
end

the_bonus_is_short()
the_board_comes_at_once_and_hints()
the_bridge_closes_a_level()
a_mix_is_heard()
lose_and_try_again()
win("FirstLight", "Swap")
win("Fireworks", "Swap", true)
win("Pebbles", "Tap")
win("Necklace", "Chain", true)
win("Updraft", "Swap", true)
a_win_is_kept_when_the_player_leaves_early("Woodpile")
-- Last, since its draws would change the boards of the levels above.
a_refused_move_is_shown()
