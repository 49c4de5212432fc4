-- Soldiers walk a field whose navigation mesh is built from its ground, go around a carved stone and each other, and
-- a path is found on a worker; the field leaves nothing behind.
local function at(x, z) return {x = x, y = 0, z = z} end
local function flat(a, b) return math.sqrt((a.x - b.x) ^ 2 + (a.z - b.z) ^ 2) end
local settled_objects = dofile("lib/scenes.lua").settled_objects
local objects = settled_objects()

local field = Native.SceneObject("Field")
local ground = Native.Mesh()
ground.Vertices = {at(0, 0), at(0, 20), at(20, 20), at(20, 0)}
ground.Triangles = {0, 1, 2, 0, 2, 3}
field:AddComponent(Native.MeshFilter).Mesh = ground
local surface = field:AddComponent(Native.NavMeshSurface)
local mesh = surface.NavMesh
assert(mesh.TriangleCount > 0 and mesh.Bounds.size.x > 18)

-- A stone in the middle carves a hole that paths go around, from the next step on.
local stone = Native.SceneObject("Stone")
stone.Transform.Position = at(10, 10)
local obstacle = stone:AddComponent(Native.NavMeshObstacle)
obstacle.Radius, obstacle.Carving = 1.5, true
assert(#mesh:FindPath(at(10, 2), at(10, 18)).Corners == 2)
drive.frames(1)
assert(#mesh:FindPath(at(10, 2), at(10, 18)).Corners >= 3, "the path goes around the stone")

-- Ten soldiers cross the field side by side, the middle ones around the stone.
local soldiers = {}
for i = 1, 10 do
  local body = Native.SceneObject("Soldier" .. i)
  body.Transform.Position = at(2 * i - 1, 2)
  local agent = body:AddComponent(Native.NavMeshAgent)
  agent.Radius, agent.Speed, agent.Acceleration, agent.StoppingDistance = 0.4, 4, 100, 0.1
  assert(agent.IsOnNavMesh and agent:SetDestination(at(2 * i - 1, 18)))
  soldiers[i] = agent
end
local nearest_to_stone = math.huge
drive.wait(function()
  local walking = false
  for _, agent in ipairs(soldiers) do
    nearest_to_stone = math.min(nearest_to_stone, flat(agent.SceneObject.Transform.Position, at(10, 10)))
    walking = walking or agent.HasPath or agent.PathPending
  end
  return not walking
end)
for i, agent in ipairs(soldiers) do
  local there = agent.SceneObject.Transform.Position
  assert(flat(there, at(2 * i - 1, 18)) < 0.6, "soldier " .. i .. " stopped at " .. there.x .. ", " .. there.z)
  assert(agent.Velocity.x == 0 and agent.Velocity.z == 0)
end
assert(nearest_to_stone > 1.5, "a soldier walked into the stone: " .. nearest_to_stone)

-- A path asked for on a worker comes back in a later frame.
local answered
mesh:FindPathAsync(at(1, 1), at(19, 19), function(path) answered = path end)
assert(answered == nil)
drive.wait(function() return answered ~= nil end)
assert(answered.Status == Native.NavMeshPathStatus.PathComplete and #answered.Corners >= 2)

-- The mesh's bytes load into the same mesh, without the stone's hole, which is not part of it.
local copy = Native.NavMesh.Load(mesh:Save())
assert(#copy:FindPath(at(10, 2), at(10, 18)).Corners == 2)

field:Destroy()
stone:Destroy()
for _, agent in ipairs(soldiers) do agent.SceneObject:Destroy() end
field, stone, ground, mesh, copy, surface, obstacle, soldiers, answered = nil, nil, nil, nil, nil, nil, nil, nil, nil
local left = settled_objects() - objects
assert(left == 0, "objects left: " .. left)
print("navigation: ten soldiers crossed the field")
