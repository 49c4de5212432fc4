local tour = ...
local Field = require("Squad/Field")
local Screens = require("Screens")

-- In long frames, since drawing off screen is slow.
local function pass_until(what, holds)
  for _ = 1, 400 do
    if holds() then break end
    drive.frames(1, 1 / 8)
  end
  tour.expect(what, holds() and true, true)
end

Screens.Close()
local field = Field.Open()
Field.Watch(field)
pass_until("the squad battle starts", function() return field.battle:IsBattleState() end)

-- One finger drags the camera along the field, two that spread apart bring it closer.
local camera = field.camera
local x, distance = camera.Position.x, camera.CurCameraDis
drive.touch(0, 500, 600, true)
drive.frames(1)
drive.touch(0, 400, 600, true)
drive.frames(1)
drive.touch(0, 400, 600, false)
drive.frames(2)
tour.expect("the drag moves the camera along the field", camera.Position.x > x, true)
drive.touch(0, 300, 700, true)
drive.touch(1, 400, 700, true)
drive.frames(1)
drive.touch(1, 500, 700, true)
drive.frames(1)
drive.touch(0, 300, 700, false)
drive.touch(1, 500, 700, false)
drive.frames(2)
tour.expect("the pinch brings it closer", camera.CurCameraDis < distance, true)
tour.pass(1.5)
tour.picture("squad")
local knight = field.heroes[1].HeroModel
pass_until("an ultimate is ready", function() return knight.CanUseCatSkill end)
knight.UseCatSKill = true
tour.pass(0.5)
pass_until("the first wave falls", function() return #field.results >= 1 end)
tour.expect("the first wave", field.results[1], Native.MultiBattle.Core.BattleResult.Win)
Field.Advance(field)
pass_until("the second wave falls", function() return #field.results >= 2 end)
tour.picture("squad-end")
Field.Close(field)
Screens.Show("Title")
tour.arrive("Title")
