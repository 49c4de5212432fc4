local tour = ...
local Player = dofile(debug.getinfo(1, "S").source:match("^@(.-)tour/[^/]*$") .. "puzzle_player.lua")
Player.frame = 1 / 10

local level = Player.Open("FirstLight")
for move = 1, 3 do
  Player.Stroke(Player.Choose(Player.Settle(), "Swap"))
  if move == 3 then
    drive.frames(8, 1 / 30)
    tour.picture("level")
  end
end
Player.Settle()
tour.expect("moves left after three swipes", Player.Read("Field/Top/Moves/Count"), "11")

drive.key("escape")
drive.frames(1)
tour.expect("Escape asks first", require("Screens").question ~= nil, true)
tour.expect("and holds the game", Native.Time.TimeScale, 0)
-- Held still under the question, the level rests; a finger on it does not keep it at the full rate.
drive.frames(1)
tour.expect("the frame rate while it asks", Native.Application.TargetFrameRate, 24)
drive.touch(0, 20, 20, true)
drive.frames(1)
drive.touch(0, 20, 20, false)
drive.frames(2)
tour.expect("the frame rate once a finger is lifted from the question", Native.Application.TargetFrameRate, 24)
tour.picture("level-leave")
require("Screens").question.view:GetChild("panel.stay"):Click()
drive.frames(1)
tour.expect("\"Stay\" goes on with", require("Screens").current.name, "Level")
tour.expect("the frame rate once the level goes on", Native.Application.TargetFrameRate, -1)
tour.expect("they have scored", tonumber(Player.Read("Field/Top/Score")) >= 180, true)

Native.Match3Utils.SetMoveCount(1)
tour.expect("the level, with only one more move", Player.Finish("Swap", true), "lost")
tour.pass(1.2)
tour.picture("level-lost")
tour.tap("result.first")
tour.pass(0.3)
tour.expect("the level after \"Try again\"", level.state, "playing")
tour.expect("its moves", Player.Read("Field/Top/Moves/Count"), "14")

require("Screens").Show("Title")
tour.arrive("Title")
