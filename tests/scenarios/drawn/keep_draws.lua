-- The Keep, nearly every kind of piece on one board, draws its pieces from one page, and each of its cameras draws
-- only what it can show: the backdrop's the backdrop and the board's all but that. A frame at rest so takes a call for
-- each change of material, mesh or page in drawing order, not one for each kind of piece.
local Screens = require("Screens")
local Player = dofile("../../sample/puzzle_player.lua")

drive.wait(function() return Screens.current and not Screens.changing end)
Player.Open("TheKeep")
Player.Settle()
drive.frames(20, 1 / 20)
local most = 0
for _ = 1, 20 do
  drive.frames(1, 1 / 20)
  most = math.max(most, Native.Graphics.DrawCallCount)
end
print(("The Keep at rest: at most %d draw calls a frame"):format(most))
assert(most <= 20, ("The Keep at rest took %d draw calls in a frame"):format(most))
Screens.Show("Title")
