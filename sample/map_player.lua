-- Adds to the puzzle player what the map and the levels with special pieces take: it scrolls, taps level buttons, and
-- aims its swaps at the pieces that have to go.
local Player = dofile(debug.getinfo(1, "S").source:match("^@(.-)[^/]*$") .. "puzzle_player.lua")
local Screens = require("Screens")

local CELL = 0.7  -- scene units
local AROUND = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}

local function touch(point, down)
  drive.touch(0, point.x, point.y, down)
  drive.frames(1, Player.frame)
end

local function tap(point)
  touch(point, true)
  touch(point, false)
end

-- Something on a canvas.
function Player.Press(transform) tap(Native.WidgetStage.Camera:WorldToScreenPoint(transform.Position)) end

-- Drags the map by that share of the screen's height, towards its top when positive, and holds it still at the end.
function Player.Scroll(share)
  local size = Native.WidgetStage.Size
  local function point(part) return {x = size.x * 0.9, y = size.y * (0.5 + share * (0.5 - part))} end
  for _, part in ipairs({0, 0.5, 1, 1}) do touch(point(part), true) end
  touch(point(1), false)
end

-- Where the button of that level is on the screen; nil while its location is not there.
function Player.FindButton(order)
  local body = Screens.current:Buttons()[order]
  return body and Native.SceneObject.Find("SpaceCamera"):GetComponent(Native.Camera):WorldToScreenPoint(body.Transform.Position)
end

-- Scrolls to the button and taps it. Gives the level whose page has opened.
function Player.Select(order)
  local map, height = Screens.current, Native.WidgetStage.Size.y
  Player.Await("the map", function() return next(map:Buttons()) end)
  for _ = 1, 8 do
    local point = Player.FindButton(order)
    local share = point and point.y / height - 0.5 or order - next(map:Buttons())
    if math.abs(share) < 0.4 then break end
    Player.Scroll(share > 0 and 0.5 or -0.5)
  end
  tap(Player.FindButton(order))
  Player.Pass(0.5)
  return map:Selected()
end

-- Starts the level whose page is open, and gives its screen.
function Player.Play()
  Player.Press(Screens.current.page:Find("Card/Play"))
  Player.Await("the level", function() return Screens.current.name == "Level" end)
  return Screens.current
end

-- What the bubble says once the dialogue waits for a tap.
function Player.Listen()
  Player.Await("a line", function() return Native.SceneObject.Find("Tap") end)
  Player.Pass(0.8)
  return Native.SceneObject.Find("Bubble"):GetComponentInChildren(Native.UiText).Text
end

function Player.GoOn()
  Player.Press(Native.SceneObject.Find("Tap").Transform)
  Player.Pass(0.8)
end

local function key(x, y) return y * 100 + x end

local function cell_of(transform) return {x = math.floor(transform.Position.x / CELL), y = math.floor(transform.Position.y / CELL)} end

-- The two cells between which the tutorial's hand slides.
function Player.WatchHand()
  Player.Await("the hand", function() return Native.SceneObject.Find("Hand") end)
  local hand, cells = Native.SceneObject.Find("Hand").Transform, {}
  cells[1] = cell_of(hand)
  Player.Await("the hand to slide", function()
    cells[2] = cell_of(hand)
    return cells[2].x ~= cells[1].x or cells[2].y ~= cells[1].y
  end)
  return cells
end

-- The pieces {x, y, kind} that are no gems or bombs.
function Player.Specials()
  local pieces = {}
  for _, body in ipairs(Native.SceneObject.Find("Board").Transform.Parent.Children) do
    local icon = body.SceneObject.ActiveInHierarchy and body:Find("Icon")
    if icon and icon.LocalScale.x > 0 and not icon:Find("Gem") then
      local piece = cell_of(body)
      piece.kind, pieces[#pieces + 1] = body.Name, piece
    end
  end
  return pieces
end

-- Where a match helps against each kind of piece: on it, beside it, or anywhere below it.
local ON, BESIDE, BELOW = {{0, 0}}, AROUND, {{0, -1}, {0, -2}, {0, -3}, {0, -4}, {0, -5}, {0, -6}, {0, -7}}
local HELPS = {
  Moss = ON, Frost = ON, Crate = BESIDE, Stone = BESIDE, Gloom = BESIDE, Acorn = BELOW, Ladybird = BELOW,
  Pumpkin = {{-1, 0}, {-1, 1}, {2, 0}, {2, 1}, {0, 2}, {1, 2}, {0, -1}, {1, -1}},
}
local LOOSE = {Acorn = true, Ladybird = true, Stone = true, Pearl = true}

-- The cells in lines of three or more through this one, for a colour. Pearls have every colour.
local function matched(at, cell, color)
  local cells = {}
  local function fits(place) return at[place] and (at[place].color == color or at[place].kind == "Pearl") end
  for _, step in ipairs({key(1, 0), key(0, 1)}) do
    local first, last = cell, cell
    while fits(first - step) do first = first - step end
    while fits(last + step) do last = last + step end
    if fits(cell) and last - first >= 2 * step then
      for place = first, last, step do cells[#cells + 1] = place end
    end
  end
  return cells
end

-- The moves {worth, cells} of a board in the swap mode, the best first.
local function rank_moves(board)
  local at, wanted, moves = board.at, {}, {}
  for _, piece in ipairs(Player.Specials()) do
    if LOOSE[piece.kind] then board[#board + 1], at[key(piece.x, piece.y)] = piece, piece end
    for _, offset in ipairs(HELPS[piece.kind] or {}) do wanted[key(piece.x + offset[1], piece.y + offset[2])] = true end
  end
  local function is_bomb(piece) return piece.color and piece.kind ~= "Gem" end
  local function worth_of_swap(a, b)
    local worth = is_bomb(at[a]) and is_bomb(at[b]) and 30 or 0
    at[a], at[b] = at[b], at[a]
    for _, cell in ipairs({a, b}) do
      local cells = at[cell].color and matched(at, cell, at[cell].color) or {}
      for _, place in ipairs(cells) do worth = worth + (wanted[place] and 6 or 1) + (#cells > 3 and 1 or 0) end
    end
    at[a], at[b] = at[b], at[a]
    return worth
  end
  for _, piece in ipairs(board) do
    local cell = key(piece.x, piece.y)
    if is_bomb(piece) then moves[#moves + 1] = {worth = 10, cells = {piece}} end
    for _, other in ipairs({cell + key(1, 0), cell + key(0, 1)}) do
      if at[other] then moves[#moves + 1] = {worth = worth_of_swap(cell, other), cells = {piece, at[other]}} end
    end
  end
  for index, move in ipairs(moves) do move.worth = move.worth - index / 1000 end
  table.sort(moves, function(a, b) return a.worth > b.worth end)
  return moves
end

-- Plays a level in the swap mode to its result, "won" or "lost", and calls `watch` before each move. The player does not
-- see fences: when a swap is refused, it tries the next best.
function Player.Solve(watch)
  local level, left, tries = Screens.current, nil, 0
  for _ = 1, 400 do
    local board = Player.Settle()
    if not board then break end
    local now = Player.Read("Field/Top/Moves/Count")
    tries, left = now == left and tries + 1 or 0, now
    if watch then watch() end
    local moves = rank_moves(board)
    if #moves > 0 then Player.Stroke(moves[tries // 2 % #moves + 1].cells) end
    Player.Pass(0.4)
  end
  Player.Await("the result", function() return level.state == "won" or level.state == "lost" end)
  return level.state
end

return Player
