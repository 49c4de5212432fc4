local tour = ...
local Screens = require("Screens")

-- In long frames, since drawing off screen is slow.
local function pass_until(what, holds)
  for _ = 1, 1200 do
    if holds() then break end
    drive.frames(1, 1 / 20)
  end
  tour.expect(what, holds() and true, true)
end

tour.tap("menu.Building")
local inn = tour.arrive("Building")
tour.pass(0.5)
tour.picture("building-entry")
tour.expect("rooms of the inn", inn.level:GetRoomCnt(), 6)

pass_until("the hall's door opens", function() return inn.level:FindRoom(1).LeftDoor.IsOpen end)
tour.pass(0.3)
tour.picture("building-door")
-- Once the entry's glide is over, the camera's zoom is the one it stands at: each notch of the wheel moves it as far.
tour.pass(0.3)
local notches = {}
for i = 1, 2 do
  local z = inn.camera.Transform.Position.z
  drive.wheel(360, 700, 1)
  drive.frames(2)
  notches[i] = inn.camera.Transform.Position.z - z
end
tour.expect("the first notch of the wheel as far as the next", math.abs(notches[1] - notches[2]) < 0.05, true)

pass_until("the den's monsters stand their ground", function() return inn.fighting and inn.den.IsFinishTasks == false end)
-- The den holds the camera on its fight; the wheel says so rather than doing nothing.
local z = inn.camera.Transform.Position.z
drive.wheel(360, 700, 1)
drive.frames(2)
tour.expect("the den's fight keeps its zoom", inn.camera.Transform.Position.z, z)
tour.expect("the wheel says that the camera is held", inn.view:GetChild("hint").Text,
            "The camera stays on the den until the fight is over")
tour.picture("building-held")
-- Back and Escape ask before the party leaves a fight; "Stay" lets it go on.
for _, leave in ipairs({function() tour.tap("back") end, function() drive.key("escape") drive.frames(1) end}) do
  leave()
  tour.expect("the den's fight asks", Screens.question and Screens.question.view:GetChild("panel.question").Text,
              "Leave the battle?\nThe heroes will retreat.")
  tour.picture("building-leave")
  if Screens.question then tour.tap(Screens.question.view:GetChild("panel.stay")) end
end
tour.expect("the fight goes on after Stay", Screens.current == inn and inn.fighting ~= nil and Native.Time.TimeScale > 0, true)
pass_until("an ultimate pauses the battle", function() return Native.Time.TimeScale == 0 end)
tour.picture("building-battle")
pass_until("the den is won", function() return not inn.den.HasMonster end)
tour.expect("the waves beaten", inn.den.BattleWaveCount, 2)
tour.expect("the hint gone with the fight", inn.view:GetChild("hint").Text, "")
-- Once the room's glide back and the camera's follow are over, the party stands above the status line until it
-- leaves the den.
local lens = inn.camera.SceneObject:GetComponent(Native.Camera)
local status = inn.view:GetChild("status")
local function party_over_status()
  local line = Native.WidgetStage.Size.y - status:LocalToGlobal({x = 0, y = 0}).y
  local heroes = inn.battle.AliveHeroViewList
  for _, view in ipairs(heroes) do
    if lens:WorldToScreenPoint(view.SceneObject.Transform.Position).y < line then return false end
  end
  return #heroes > 0
end
tour.pass(1.2)
local stood_over = true
for _ = 1, 200 do
  if inn.room == inn.den then break end
  stood_over = stood_over and party_over_status()
  drive.frames(1, 1 / 20)
end
tour.expect("the party over the status line until it leaves the den", stood_over and inn.room == inn.den, true)
-- The camera is the player's again: the wheel takes it farther, and it keeps that zoom as it follows the party on.
pass_until("the camera given back", function() return inn.camera.EnableOperate end)
tour.pass(0.6)
local before = inn.camera.Transform.Position.z
for _ = 1, 3 do
  drive.wheel(360, 700, -1)
  drive.frames(2)
end
local zoomed = inn.camera.Transform.Position.z
tour.expect("the wheel takes the camera farther after the fight", before - zoomed > 1, true)

local lift = inn.level:FindRoom(4)
-- The walls and the veils of the rooms stand about the depth of the party's line, so that seen in any window the
-- party stands on the floor, and a veil covers its own room and no more.
local room_model, line = lift.Transform:GetChild(0), 0
for _, point in ipairs(lift.StayPoints) do line = line + point.z / #lift.StayPoints end
for _, part in ipairs({"Wall", "Mask", "MaskExplored"}) do
  tour.expect("the lift's " .. part .. " near the party's depth", math.abs(room_model:Find(part).Position.z - line) <= 1, true)
end
pass_until("the lift opens for the party", function() return inn.room == lift and not lift.CanBreak end)
tour.pass(0.8)
tour.picture("building-lift")
tour.expect("the zoom kept on the way to the lift", math.abs(inn.camera.Transform.Position.z - zoomed) < 0.01, true)
pass_until("the party reaches the loft", function() return inn.arrived end)
tour.pass(0.5)
tour.picture("building-loft")
tour.expect("rooms reached", inn.level:GetArrivedRoomCnt(), 6)
-- The wheel is two fingers that spread: it brings the camera closer.
local z = inn.camera.Transform.Position.z
for _ = 1, 4 do
  drive.wheel(360, 700, 1)
  drive.frames(1)
end
drive.frames(2)
tour.expect("the wheel brings the camera closer", inn.camera.Transform.Position.z - z > 1, true)

tour.tap("back")
tour.arrive("Title")

-- Leaving in the middle of the den's fight goes back to the title.
tour.tap("menu.Building")
inn = tour.arrive("Building")
pass_until("the den's fight", function() return inn.fighting ~= nil end)
tour.leave_battle("back")
tour.arrive("Title")
