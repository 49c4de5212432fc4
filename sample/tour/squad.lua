local tour = ...
local Result = Native.MultiBattle.Core.BattleResult

-- The battle screen offers the squad battle beside the replay and the simulator.
tour.tap("menu.Battle")
tour.arrive("Battle")
tour.leave_battle("squad")
local squad = tour.arrive("Squad")
local field = squad.field
tour.pass_until("the squad battle starts", function() return field.battle:IsBattleState() end)
tour.expect("the wave", squad.view:GetChild("wave").Text, "Wave 1 / 2")

-- Two fingers that spread from 100 to 120 pixels apart.
local function pinch()
  drive.touch(0, 300, 700, true)
  drive.touch(1, 400, 700, true)
  drive.frames(1)
  drive.touch(1, 420, 700, true)
  drive.frames(1)
  drive.touch(0, 300, 700, false)
  drive.touch(1, 420, 700, false)
  drive.frames(2)
end

-- A finger that drags 100 pixels to the left.
local function drag()
  drive.touch(0, 500, 600, true)
  drive.frames(1)
  drive.touch(0, 400, 600, true)
  drive.frames(1)
  drive.touch(0, 400, 600, false)
  drive.frames(2)
end

-- One finger drags the camera along the field, two that spread apart bring it closer.
local camera = field.camera
local x, distance = camera.Position.x, camera.CurCameraDis
drag()
tour.expect("the drag moves the camera along the field", camera.Position.x > x, true)
pinch()
local pinched = camera.CurCameraDis
tour.expect("fingers spread by a fifth bring it a good share closer", pinched < 0.9 * distance, true)
tour.pass(1.5)
tour.picture("squad")

-- Once the lines meet the camera comes in over the fight, no farther than the pinch left it, and a pinch still
-- brings it closer afterwards.
tour.pass_until("the lines meet", function() return field.framed_wave == 1 end)
-- A drag once the camera has come in, as it glides along the field, takes it from the glide.
tour.pass(0.9)
local before = camera.Position.x
drag()
local dragged = camera.Position.x
tour.expect("the drag during the glide moves the camera", dragged > before, true)
tour.pass(0.7)
tour.expect("the glide leaves the camera where the drag took it", math.abs(camera.Position.x - dragged) < 1e-3, true)
tour.expect("the camera comes no farther than the pinch left it", camera.CurCameraDis <= pinched + 1e-3, true)
local framed = camera.CurCameraDis
pinch()
tour.expect("the pinch still brings it closer", camera.CurCameraDis < framed, true)
tour.picture("squad-fight")

-- The knight's button says when its ultimate is ready, and a tap lets it loose.
local knight = field.heroes[1].HeroModel
tour.pass_until("an ultimate is ready", function() return squad:IsReady(knight) end)
tour.pass(0.2)
tour.expect("the knight's button", squad.view:GetChild("heroes.hero1").Title, "Knight: ultimate!")
local energy = knight.Energy
tour.tap("heroes.hero1")
tour.expect("the ultimate spends the knight's energy", knight.Energy < energy, true)
tour.pass(0.5)
tour.pass_until("the first wave falls", function() return #field.results >= 1 end)
tour.expect("the first wave", field.results[1], Result.Win)
tour.pass(0.2)
tour.expect("the next wave comes", squad.view:GetChild("wave").Text, "Wave 2 / 2")
-- Through the second wave the heroes who live on keep their head-up bars, and the new enemies get theirs.
local function bars_missing()
  local missing = {}
  for _, line in ipairs({{"hero", field.heroes}, {"enemy", field.waves[2]}}) do
    for place, view in ipairs(line[2]) do
      local top = view.HeroTop
      if not view.HeroModel.IsDead and not (top and top.ActiveInHierarchy) then
        missing[#missing + 1] = line[1] .. place
      end
    end
  end
  return table.concat(missing, " ")
end
tour.pass(1)
tour.expect("the living fighters' bars in the second wave", bars_missing(), "")
tour.picture("squad-wave2")
tour.pass_until("the second wave falls", function() return #field.results >= 2 end)
tour.pass(0.2)
tour.expect("the end is told", squad.view:GetChild("over").Visible, true)
tour.picture("squad-end")

-- Back goes to the battle screen that offered it.
tour.tap("back")
tour.arrive("Battle")
tour.leave_battle("back")
tour.arrive("Title")
