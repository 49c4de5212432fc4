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

do -- A path query through the provider, on the mesh that the screen loaded; a second one while the first waits
  -- shares its answer, and a mistake raises to the script.
  local answers = {}
  Native.Recast.FindPathAsync(Troops.mesh, {x = -8, y = 3}, {x = -8, y = 12}, function(t) answers[#answers + 1] = t end)
  Native.Recast.FindPathAsync(Troops.mesh, {x = -8, y = 3}, {x = -8, y = 12}, function(t) answers[#answers + 1] = t end)
  drive.wait(function() return #answers > 0 end)
  drive.frames(3)
  assert(#answers == 2, #answers)
  assert(answers[1] == Native.Recast.FindPath(Troops.mesh, {x = -8, y = 3}, {x = -8, y = 12}))
  assert(answers[2] == answers[1])
  local points = Troops.Unpack(answers[1])
  assert(#points > 2 and points[1].x == -8 and points[1].z == -3 and points[#points].z == -12, answers[1])
  assert(Troops.line.PositionCount == #points)
  local ok, message = pcall(Native.Recast.FindPath, Troops.mesh + 99, {x = 0, y = 0}, {x = 1, y = 1})
  assert(not ok and message:find("must name a loaded navigation mesh"), message)
end

do -- The mesh's flat calls: a path as pairs that match the packed one, its points written into an array, the nearest
  -- and random points, the box the ends are looked for in, and the triangles, which call back twice.
  local Recast = Native.Recast
  local from, to = {x = -8, y = 3}, {x = -8, y = 12}
  local packed = Troops.Unpack(Recast.FindPath(Troops.mesh, from, to))
  local pairs_text, count = Recast.FindPathEx(Troops.mesh, from, to), 0
  for x, z in pairs_text:gmatch("(-?%d+),(-?%d+)") do
    count = count + 1
    assert(tonumber(x) == packed[count].x and -tonumber(z) == packed[count].z, pairs_text)
  end
  assert(count == #packed and count > 2, pairs_text)
  local points = {}
  for i = 1, Recast.MAX_POLYS * 3 do points[i] = 0 end
  assert(Recast.RecastFind(Troops.mesh, {2, 4, 2}, {-8, 0, -3}, {-8, 0, -12}, points) == count)
  assert(math.abs(points[1] + 8) < 0.5 and math.abs(points[3 * count] + 12) < 0.5, points[3 * count])
  assert(not pcall(Recast.RecastFind, Troops.mesh, {2, 4, 2}, {-8, 0, -3}, {-8, 0, -12}, {0, 0, 0}),
    "an array too short for a path raises")

  local nearest = {0, 0, 0}
  assert(Recast.RecastFindNearestPoint(Troops.mesh, {2, 4, 2}, {-8, 1, -3}, nearest) == 1)
  assert(math.abs(nearest[1] + 8) < 0.1 and math.abs(nearest[2]) < 0.5 and math.abs(nearest[3] + 3) < 0.1)
  local function on_floor(p) return p[1] >= -12 and p[1] <= 4 and p[3] >= -14 and p[3] <= -2 end
  local random = {0, 0, 0}
  assert(Recast.RecastFindRandomPoint(Troops.mesh, random) == 1 and on_floor(random))
  assert(Recast.RecastFindRandomPointAroundCircle(Troops.mesh, {2, 4, 2}, {-8, 0, -3}, 1.5, random) == 1)
  assert(on_floor(random))

  -- Far off the mesh a path is found only while the box reaches it.
  local off = {x = -20, y = 3}
  assert(Recast.FindPath(Troops.mesh, off, to) == "")
  Recast.SetExtents(10, 4, 10)
  assert(Recast.Extents.x == 10 and Recast.FindPath(Troops.mesh, off, to) ~= "")
  Recast.SetExtents(2, 4, 2)

  local calls = {}
  Recast.GetTrianglesAsync(Troops.mesh, function(corners) calls[#calls + 1] = #corners end)
  drive.wait(function() return #calls == 2 end)
  assert(calls[1] == 0 and calls[2] == 3 * Recast.RecastGetTriCount(Troops.mesh) and calls[2] > 0, calls[2])
end

do -- The scripts steer the formation: switched off, a soldier stays where it is; a record given by its slot reaches
  -- its vehicle; a line set for the group moves nothing; and a slow wound moves the bars while everyone stays shown.
  formation:SetState("Run", 0.1)
  drive.frames(2)
  local place = Troops.troop.Transform:Find("Places"):GetChild(0)
  local soldier = soldiers:GetChild(0)
  formation:UpdateVehicleTarget()
  local vehicle = soldier.SceneObject:GetComponent(Native.Vehicle)
  assert(vehicle.target == place)
  local home = place.LocalPosition
  local function move_place(dx) place.LocalPosition = {x = home.x + dx, y = home.y, z = home.z} end

  formation:SetVehicleEnable(false)
  move_place(3)
  drive.frames(30)
  assert(Troops.Gap(0) > 2.9, "switched off, the soldier stays")
  formation:SetVehicleEnable(true)
  drive.wait(function() return Troops.Gap(0) < 0.1 end)

  local props = vehicle.props
  assert(props.index >= 0)
  props.maxSpeed = 0
  system:SetVehicleProps(props)
  move_place(0)
  drive.frames(30)
  assert(Troops.Gap(0) > 2.9, "held by the record of its slot")
  -- The records' operations are functions of their types, the record first.
  local goal, here = place.Position, soldier.Position
  local seek = Native.World.VehicleProps.GetSeekVector(props, soldier, false, goal)
  assert(math.abs(seek.x - (goal.x - here.x - props.center.x)) < 1e-4)
  assert(math.abs(seek.z - (goal.z - here.z - props.center.z)) < 1e-4)
  local record = vehicle.steerForTarget
  record.target = goal
  local pull = Native.World.SteerForTarget.WeighedForce(record, props, soldier)
  assert(math.abs(pull.x - seek.x * record.weight) < 1e-4 and math.abs(pull.z - seek.z * record.weight) < 1e-4)
  local facing = Native.World.VehicleProps.Forward(props, soldier)
  assert(math.abs(facing.x - soldier.Forward.x) < 1e-6 and math.abs(facing.z - soldier.Forward.z) < 1e-6)
  local turn = Native.World.SteerForward.WeighedForce(vehicle.steerForward)
  assert(turn.z == vehicle.steerForward.desiredForward.z * vehicle.steerForward.weight)
  vehicle:UpdateProps()
  drive.wait(function() return Troops.Gap(0) < 0.1 end)

  local at = Troops.troop.Transform.Position
  formation:MoveToPos({x = at.x + 5, y = at.y, z = at.z}, 1)
  local group = soldiers.SceneObject:GetComponent(Native.VehicleGroup)
  assert(group.line.enabled and group.line["end"].x == at.x + 5)
  drive.frames(60)
  assert(Troops.troop.Transform.Position.x == at.x, "no job moves the group")

  local function bar(i) return soldiers:GetChild(i).SceneObject:GetComponentInChildren(Native.HealthBar, true) end
  Troops.Wound(0.3, 0.5)
  assert(Troops.Standing() == 12 and bar(0).Hp == 1)
  drive.frames(60)
  local lowered = 0
  for i = 0, 11 do if bar(i).Hp < 1 then lowered = lowered + 1 end end
  assert(lowered > 0 and Troops.Standing() == 12, lowered .. " bars lowered")
  Troops.Wound(1)
end

Screens.Show("Title")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
