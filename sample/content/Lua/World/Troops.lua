-- The troops of the world screen: a formation of soldiers that runs onto its places, then shoots and falls soldier by
-- soldier as its health drops; and a path between two places, asked of a navigation mesh and drawn as a line.
local Troops = {}

local HOME = {x = -8, y = 3}      -- map points: (x, y) is the ground point (x, 0, -y)
local AWAY = {x = -8, y = 12}
local WALL = {x0 = -12, x1 = -1, z0 = -8.5, z1 = -7.5}

-- A floor with a wall across it, as triangles that wind clockwise seen from above.
local function Ground()
  local vertices, indices = {}, {}
  local function quad(a, b, c, d)
    local base = #vertices
    for _, v in ipairs({a, b, c, d}) do vertices[#vertices + 1] = v end
    for _, i in ipairs({0, 1, 2, 0, 2, 3}) do indices[#indices + 1] = base + i end
  end
  local function at(x, y, z) return {x = x, y = y, z = z} end
  quad(at(-12, 0, -14), at(-12, 0, -2), at(4, 0, -2), at(4, 0, -14))
  local x0, x1, z0, z1, h = WALL.x0, WALL.x1, WALL.z0, WALL.z1, 1
  quad(at(x0, h, z0), at(x0, h, z1), at(x1, h, z1), at(x1, h, z0))
  quad(at(x0, 0, z0), at(x0, h, z0), at(x1, h, z0), at(x1, 0, z0))
  quad(at(x1, 0, z0), at(x1, h, z0), at(x1, h, z1), at(x1, 0, z1))
  quad(at(x1, 0, z1), at(x1, h, z1), at(x0, h, z1), at(x0, 0, z1))
  quad(at(x0, 0, z1), at(x0, h, z1), at(x0, h, z0), at(x0, 0, z0))
  return vertices, indices
end

-- Each point of a path comes packed as X * 65536 + Z, the ground point (X, 0, -Z) rounded.
function Troops.Unpack(text)
  local points = {}
  for value in text:gmatch("[^;]+") do
    local v = math.tointeger(tonumber(value))
    points[#points + 1] = {x = v // 65536, y = 0.15, z = -(v % 65536)}
  end
  return points
end

function Troops.Open()
  local root = Native.SceneObject.Find("Root/Troops")
  Troops.auto, Troops.clock, Troops.health = true, 0, 1
  Troops.troop = root.Transform:Find("Troop").SceneObject
  Troops.formation = Troops.troop:GetComponent(Native.Formation)
  Troops.troop:SetActive(true)
  Troops.formation:InitRand("Troop of the Vale")
  Troops.formation:SetHealth(1, 0)  -- bars start empty, and a state change hides a soldier whose bar is
  Troops.formation:SetState("Run", 0.2)

  Troops.line = root.Transform:Find("Path").SceneObject:GetComponent(Native.LineRenderer)
  Troops.mesh = Native.Recast.LoadMesh(Native.NavMesh.Build(Ground()):Save())
  root.Transform:Find("NavArea").SceneObject:GetComponent(Native.RecastAreaDebug):SetDebugAreaId(Troops.mesh)
  Troops.path = nil
  Native.Recast.FindPathAsync(Troops.mesh, HOME, AWAY, function(text)
    Troops.path = Troops.Unpack(text)
    Troops.line.Positions = Troops.path
  end)
end

-- How many soldiers still stand, and how far soldier i (from 0) is from its place.
function Troops.Standing()
  local soldiers, count = Troops.troop.Transform:Find("Soldiers"), 0
  for i = 0, soldiers.ChildCount - 1 do
    if soldiers:GetChild(i).SceneObject.ActiveSelf then count = count + 1 end
  end
  return count
end

function Troops.Gap(i)
  local a = Troops.troop.Transform:Find("Soldiers"):GetChild(i).Position
  local b = Troops.troop.Transform:Find("Places"):GetChild(i).Position
  return math.sqrt((a.x - b.x) ^ 2 + (a.z - b.z) ^ 2)
end

-- Wounds the formation to a share of its health over `seconds`; at once when that is 0.
function Troops.Wound(health, seconds)
  Troops.health = health
  Troops.formation:SetHealth(health, seconds or 0)
end

-- In the window the troop runs in, opens fire after three seconds and loses a tenth of its health every second and a
-- half, down to its last soldier; then it is whole again and runs back in.
function Troops.Update(seconds)
  if not Troops.auto or not Troops.formation then return end
  Troops.clock = Troops.clock + seconds
  if Troops.formation.State ~= "Shoot" and Troops.clock > 3 then
    Troops.formation:SetState("Shoot", 0.1)
  elseif Troops.clock > 4.5 and Troops.health > 0 then
    Troops.clock = 3
    Troops.Wound(math.max(0, Troops.health - 0.1), 0.4)
  elseif Troops.health == 0 and Troops.clock > 3 then
    Troops.clock, Troops.health = 0, 1
    Troops.formation:SetHealth(1, 0)
    Troops.formation:SetState("Run", 0.2)
  end
end

function Troops.Close()
  Troops.formation = nil
  Native.Recast.RecastClear()
end

return Troops
