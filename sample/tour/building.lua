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
local lens = inn.camera.SceneObject:GetComponent(Native.Camera)
local stage = Native.WidgetStage.Size
local status = inn.view:GetChild("status")
-- Screen points start at the bottom left, the interface's at the top left.
local function line_under(widget) return stage.y - widget:LocalToGlobal({x = 0, y = widget.Height}).y end
local function line_over(widget) return stage.y - widget:LocalToGlobal({x = 0, y = 0}).y end
local function on_screen(at) return lens:WorldToScreenPoint(at) end
-- The middle of the party, on the screen.
local function party_middle()
  local sum, heroes = {x = 0, y = 0, z = 0}, inn.battle.AliveHeroViewList
  for _, view in ipairs(heroes) do
    local at = view.SceneObject.Transform.Position
    sum = {x = sum.x + at.x / #heroes, y = sum.y + at.y / #heroes, z = sum.z + at.z / #heroes}
  end
  return on_screen(sum)
end
-- Whether a locked room's padlock shows behind the heading.
local function padlock_under_heading()
  local band = line_under(inn.view:GetChild("heading"))
  for _, room in ipairs(inn.level.RoomList) do
    local lock = room.RoomObj and room.RoomObj.Transform:Find("Mask/Lock")
    if lock and lock.SceneObject.ActiveInHierarchy then
      local bounds = lock:GetComponent(Native.SpriteRenderer).Bounds
      local c, half = bounds.center, bounds.size.y / 2
      local top, bottom = on_screen({x = c.x, y = c.y + half, z = c.z}).y, on_screen({x = c.x, y = c.y - half, z = c.z}).y
      if top > band and bottom < stage.y then return true end
    end
  end
  return false
end
tour.expect("rooms of the inn", inn.level:GetRoomCnt(), 6)

pass_until("the hall's door opens", function() return inn.level:FindRoom(1).LeftDoor.IsOpen end)
-- The camera has just begun to glide on to the hall; a notch of the wheel on the way goes as far as those after it.
local gliding = inn.camera.Transform.Position
drive.wheel(360, 700, 1)
drive.frames(2)
local on_the_way = inn.camera.Transform.Position.z - gliding.z
tour.expect("the camera glides on to the hall", inn.camera.Transform.Position.x > gliding.x, true)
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
tour.expect("a notch while the camera glides as far as one after", math.abs(on_the_way - notches[1]) < 0.05, true)
-- Zoomed in as near as it goes, on the ground floor, the camera still shows the party over the status line.
local far = inn.camera.Transform.Position.z
for _ = 1, 4 do
  drive.wheel(360, 700, 1)
  drive.frames(2)
end
local middle = party_middle()
tour.expect("the party in view, zoomed in on the ground floor",
            middle.x > 0 and middle.x < stage.x and middle.y > line_over(status) and middle.y < stage.y, true)
tour.picture("building-near")
-- And back out to where it was, for what follows.
for _ = 1, 6 do
  if inn.camera.Transform.Position.z <= far + 0.01 then break end
  drive.wheel(360, 700, -1)
  drive.frames(2)
end

pass_until("the den's monsters stand their ground", function() return inn.fighting and inn.den.IsFinishTasks == false end)
-- The den holds the camera on its fight; the wheel says so rather than doing nothing.
local z = inn.camera.Transform.Position.z
drive.wheel(360, 700, 1)
drive.frames(2)
tour.expect("the den's fight keeps its zoom", inn.camera.Transform.Position.z, z)
tour.expect("the wheel says that the camera is held", inn.view:GetChild("hint").Text,
            "The camera stays on the den until the fight is over")
tour.expect("no padlock behind the heading in the den's fight", padlock_under_heading(), false)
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
-- The player keeps trying the wheel to the end of the fight.
for frame = 1, 1200 do
  if not inn.den.HasMonster then break end
  if frame % 10 == 0 then drive.wheel(360, 700, 1) end
  drive.frames(1, 1 / 20)
end
tour.expect("the den is won", not inn.den.HasMonster, true)
tour.expect("the waves beaten", inn.den.BattleWaveCount, 2)
drive.frames(1)
tour.expect("the status says the den is won", inn.view:GetChild("status").Text, "The den is cleared")
tour.expect("the hint gone with the fight", inn.view:GetChild("hint").Text, "")
-- Once the room's glide back and the camera's follow are over, the party stands above the status line until it
-- leaves the den.
local function party_over_status()
  local line = line_over(status)
  local heroes = inn.battle.AliveHeroViewList
  for _, view in ipairs(heroes) do
    if on_screen(view.SceneObject.Transform.Position).y < line then return false end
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
tour.expect("no padlock behind the heading at the lift", padlock_under_heading(), false)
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
