local tour = ...

tour.tap("menu.Battle")
tour.arrive("Battle")
tour.leave_battle("replay")
local screen = tour.arrive("Replay")
local replay = screen.player
tour.expect("the room", replay.Room.RoomObj.Name, "Room_Replay_Ruins")
tour.expect("heroes on each side", #replay.AtkHeroList .. " " .. #replay.DefHeroList, "5 5")
tour.pass_until("the heroes have walked in", function() return replay.ReplayStarted end, 1 / 10)
tour.pass_until("the witch's starfall", function() return replay.ReplayTime > 3.6 end, 1 / 10)
tour.expect("the monsters burn", #replay:GetHeroViewByHID(201).BuffList, 1)
tour.pass_until("the tower fires", function() return #replay.BunkerTower.ActionList > 0 end, 1 / 10)
tour.picture("replay")
tour.pass_until("the monsters fall", function() return replay.IsReplayEnd end, 1 / 10)
tour.pass_until("the clock stands still", function()
  return screen.view:GetChild("clock").Text == ("%.1f s"):format(replay.ReplayTime)
end, 1 / 10)
tour.pass_until("the end is told", function() return screen.view:GetChild("over").Visible end, 1 / 10)
tour.picture("replay-end")
-- Over, it rests; "Again" plays it at the display's rate once more.
tour.pass(1.2)
tour.expect("the frame rate once the replay is over", Native.Application.TargetFrameRate, 24)
tour.tap("again")
drive.frames(2)
tour.expect("the frame rate once it plays again", Native.Application.TargetFrameRate, -1)

-- Back goes to the battle screen that offered it.
tour.tap("back")
tour.arrive("Battle")
tour.leave_battle("back")
tour.arrive("Title")
