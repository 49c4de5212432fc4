local tour = ...

-- In long frames, since drawing off screen is slow.
local function pass_until(what, holds)
  for _ = 1, 400 do
    if holds() then break end
    drive.frames(1, 1 / 10)
  end
  tour.expect(what, holds() and true, true)
end

tour.tap("menu.Battle")
tour.arrive("Battle")
tour.tap("replay")
local screen = tour.arrive("Replay")
local replay = screen.player
tour.expect("the room", replay.Room.RoomObj.Name, "Room_Replay_Ruins")
tour.expect("heroes on each side", #replay.AtkHeroList .. " " .. #replay.DefHeroList, "5 5")
pass_until("the heroes have walked in", function() return replay.ReplayStarted end)
pass_until("the witch's starfall", function() return replay.ReplayTime > 3.6 end)
tour.expect("the monsters burn", #replay:GetHeroViewByHID(201).BuffList, 1)
pass_until("the tower fires", function() return #replay.BunkerTower.ActionList > 0 end)
tour.picture("replay")
pass_until("the monsters fall", function() return replay.IsReplayEnd end)
pass_until("the end is told", function() return screen.view:GetChild("over").Visible end)
tour.picture("replay-end")

tour.tap("back")
tour.arrive("Title")
