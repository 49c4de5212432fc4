-- Plays the open level for the tour and the scenarios. Like a person, it only looks at the board and touches it.
local Screens = require("Screens")

local CELL = 0.7  -- scene units
local BOMBS = {RowBomb = true, ColumnBomb = true, Bomb = true, Prism = true, Moth = true}
local SIDES = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}

local Player = {frame = 1 / 20}  -- seconds

function Player.Pass(seconds) drive.frames(math.ceil(seconds / Player.frame), Player.frame) end

-- Lets game time pass until `test` holds.
function Player.Await(what, test)
  for _ = 1, 1000 do
    if test() then return end
    Player.Pass(0.2)
  end
  error("waited in vain for " .. what, 2)
end

local function key(x, y) return y * 100 + x end

local function field()
  local board = Native.SceneObject.Find("Board")
  return board and board.Transform.Parent
end

-- The pieces {x, y, kind, color} as a list, and by cell in `at`. Nil while the board or anything on it moves.
function Player.Look()
  local root = field()
  if not root or root.Position.x ~= 0 then return nil end
  local board = {at = {}}
  for _, body in ipairs(root.Children) do
    if body:GetComponent(Native.EffectBody) then return nil end
    local gem = body:Find("Icon/Gem")
    if gem then
      local place = body.Position
      local x, y = math.floor(place.x / CELL), math.floor(place.y / CELL)
      if math.abs(place.x / CELL - x - 0.5) + math.abs(place.y / CELL - y - 0.5) > 0.01 then return nil end
      local piece = {x = x, y = y, kind = body.Name, color = gem:GetComponent(Native.SpriteRenderer).Sprite.Name, body = body}
      board[#board + 1], board.at[key(x, y)] = piece, piece
    end
  end
  table.sort(board, function(a, b) return key(a.x, a.y) < key(b.x, b.y) end)
  return board
end

function Player.Describe(board)
  local words = {}
  for i, piece in ipairs(board) do words[i] = piece.kind .. piece.color end
  return table.concat(words, " ")
end

-- The board once it is at rest; nil when the level is over.
function Player.Settle()
  local board, seen
  Player.Await("the board to rest", function()
    local before = seen
    board = Player.Look()
    seen = board and Player.Describe(board)
    return Screens.current.state ~= "playing" or (seen and seen == before)
  end)
  return Screens.current.state == "playing" and board or nil
end

function Player.Touch(cell, down)
  local camera = Native.SceneObject.Find("SpaceCamera"):GetComponent(Native.Camera)
  local point = camera:WorldToScreenPoint({(cell.x + 0.5) * CELL, (cell.y + 0.5) * CELL, 0})
  drive.touch(0, point.x, point.y, down)
  drive.frames(1, Player.frame)
end

-- One finger through these cells: a tap, a swipe or a chain.
function Player.Stroke(cells)
  for _, cell in ipairs(cells) do Player.Touch(cell, true) end
  Player.Touch(cells[#cells], false)
end

local function beside(board, piece, side, steps)
  steps = steps or 1
  return board.at[key(piece.x + side[1] * steps, piece.y + side[2] * steps)]
end

local function lined_up(board, piece)
  local count = 0
  for axis = 1, 2 do
    local run = 1
    for _, side in ipairs({SIDES[axis], SIDES[axis + 2]}) do
      local steps = 1
      while (beside(board, piece, side, steps) or {}).color == piece.color do steps = steps + 1 end
      run = run + steps - 1
    end
    if run >= 3 then count = count + run end
  end
  return count
end

local function in_square(board, piece)
  for i, side in ipairs(SIDES) do
    local turn = SIDES[i % 4 + 1]
    local same = 0
    for _, offset in ipairs({side, turn, {side[1] + turn[1], side[2] + turn[2]}}) do
      if (beside(board, piece, offset) or {}).color == piece.color then same = same + 1 end
    end
    if same == 3 then return true end
  end
  return false
end

local function worth_of_swap(board, a, b)
  if BOMBS[a.kind] and BOMBS[b.kind] then return 20 end
  local worth = 0
  a.color, b.color = b.color, a.color
  for _, piece in ipairs({a, b}) do worth = worth + math.max(lined_up(board, piece), in_square(board, piece) and 4 or 0) end
  a.color, b.color = b.color, a.color
  return worth
end

-- Adds to `found` the pieces of the same colour that hang together with this one: all of them, or along one path.
local function gather(board, piece, one_path, found)
  found[#found + 1], found[piece] = piece, true
  for _, side in ipairs(SIDES) do
    local other = beside(board, piece, side)
    if other and other.color == piece.color and not found[other] then
      gather(board, other, one_path, found)
      if one_path then break end
    end
  end
  return found
end

-- By play mode: each calls `offer(worth, cells)` for the moves that start at a piece.
local MOVES = {
  Swap = function(board, piece, offer)
    if BOMBS[piece.kind] then offer(6, {piece}) end
    for axis = 1, 2 do
      local other = beside(board, piece, SIDES[axis])
      if other then offer(worth_of_swap(board, piece, other), {piece, other}) end
    end
  end,
  Tap = function(board, piece, offer)
    if not BOMBS[piece.kind] then return offer(#gather(board, piece, false, {}) - 1, {piece}) end
    offer(board.has_new_bomb and 0.5 or 6, {piece})
  end,
  Chain = function(board, piece, offer)
    local chain = gather(board, piece, true, {})
    offer(#chain - 1, chain)
  end,
}

-- The cells of the move that clears most; of the one that clears least when `badly`.
function Player.Choose(board, mode, badly)
  local chosen, best
  for _, piece in ipairs(board) do
    MOVES[mode](board, piece, function(worth, cells)
      if worth > 0 and (not best or (badly and worth < best) or (not badly and worth > best)) then chosen, best = cells, worth end
    end)
  end
  return chosen
end

local function count_bombs(board)
  local count = 0
  for _, piece in ipairs(board) do count = count + (BOMBS[piece.kind] and 1 or 0) end
  return count
end

-- Plays to the result page, and gives "won" or "lost".
function Player.Finish(mode, badly)
  local bombs = 0
  for _ = 1, 200 do
    local board = Player.Settle()
    if not board then break end
    -- A tap does not set off a bomb that the last move made, unless there is no other move.
    board.has_new_bomb, bombs = count_bombs(board) > bombs, count_bombs(board)
    local move = Player.Choose(board, mode, badly)
    if move then Player.Stroke(move) end
  end
  local level = Screens.current
  Player.Await("the result", function() return level.state == "won" or level.state == "lost" end)
  return level.state
end

-- What a label under the level's pages says.
function Player.Read(path) return Screens.current.pages:Find(path):GetComponentInChildren(Native.UiText).Text end

function Player.Open(name)
  Screens.Show("Level", name)
  Player.Await("the level", function() return not Screens.changing end)
  return Screens.current
end

return Player
