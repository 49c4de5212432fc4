-- Troops and path queries on the world screen in the real application: the formation steers onto its places only
-- above the nearest level, falls soldier by soldier in its seeded order, and a path query answers through the
-- provider with the packed text that the screen draws.
local Screens = require("Screens")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
Screens.Show("World")
drive.wait(function() return Screens.current and Screens.current.name == "World" and not Screens.changing end)

local Troops = require("World/Troops")
Troops.auto = false
local camera = Native.WorldCamera.Instance
local formation = Troops.formation
local system = Native.TroopsManager.Instance.JobSteeringSystem
local soldiers = Troops.troop.Transform:Find("Soldiers")

do -- The steering runs only while the camera is above level 0, and brings every soldier onto its place.
  assert(system.VehicleCount == 12, system.VehicleCount)
  camera:Init(600)
  local before = Troops.Gap(4)
  drive.frames(30)
  assert(Troops.Gap(4) == before, "no steering at the nearest level")
  camera:Init(2000)
  drive.wait(function() return Troops.Gap(0) < 0.1 and Troops.Gap(11) < 0.1 end)
  assert(#formation.AllUnits == 12)
end

do -- Health falls in the seeded order: the same seed gives the same survivors, and nothing leaves the last soldier.
  formation:SetState("Shoot", 0.1)
  drive.frames(2)
  assert(Troops.Standing() == 12)
  Troops.Wound(0.5)
  local half = {}
  for i = 0, 11 do half[i] = soldiers:GetChild(i).SceneObject.ActiveSelf end
  assert(Troops.Standing() < 12 and Troops.Standing() > 1, Troops.Standing())
  Troops.Wound(1)
  formation:InitRand("Troop of the Vale")  -- the same seed: nothing is drawn again
  Troops.Wound(0.5)
  for i = 0, 11 do assert(soldiers:GetChild(i).SceneObject.ActiveSelf == half[i], i) end
  Troops.Wound(0)
  assert(Troops.Standing() == 1)
  Troops.Wound(1)
  assert(Troops.Standing() == 12)
end

do -- A path query through the provider, on the mesh that the screen loaded; a second one while the first waits is
  -- dropped, and a mistake raises to the script.
  local answers = {}
  Native.Recast.FindPathAsync(Troops.mesh, {x = -8, y = 3}, {x = -8, y = 12}, function(t) answers[#answers + 1] = t end)
  Native.Recast.FindPathAsync(Troops.mesh, {x = -8, y = 3}, {x = -8, y = 12}, function(t) answers[#answers + 1] = t end)
  drive.wait(function() return #answers > 0 end)
  drive.frames(3)
  assert(#answers == 1, #answers)
  assert(answers[1] == Native.Recast.FindPath(Troops.mesh, {x = -8, y = 3}, {x = -8, y = 12}))
  local points = Troops.Unpack(answers[1])
  assert(#points > 2 and points[1].x == -8 and points[1].z == -3 and points[#points].z == -12, answers[1])
  assert(Troops.line.PositionCount == #points)
  local ok, message = pcall(Native.Recast.FindPath, Troops.mesh + 99, {x = 0, y = 0}, {x = 1, y = 1})
  assert(not ok and message:find("no navigation mesh has the handle"), message)
end

Screens.Show("Title")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
