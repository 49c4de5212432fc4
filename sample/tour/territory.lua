local tour = ...
-- The leagues' borders on the world map, from the scripts' text: the Crown round the hall and the Tide round the
-- harbour drawn whole, the Wardens' claim round the watchtower dashed, and a march from the hall to the harbour.

tour.tap("menu.World")
local world = tour.arrive("World")
local Territory = require("World/Territory")
local camera = Native.WorldCamera.Instance
local borders = Native.SceneObject.Find("Root/Territory/Borders"):GetComponent(Native.ChunkMeshLeagueRangeManager)
-- Chunks by their row and column, 220 to the map's side; the hall stands in chunk (110, 110).
local function vertices(row, col)
  local chunk = borders.Chunk[row + 1][col + 1]
  local mesh = chunk and chunk:GetComponent(Native.Engine.MeshFilter).Mesh
  return mesh and mesh.VertexCount or 0
end
local function look_at(x, z) camera:SetCameraPosByViewPos({x = x, y = 0, z = z}, {x = 0, y = 0, z = 0}, true) end

tour.pass(0.5)
tour.expect("the Crown's border round the hall", vertices(109, 109) > 0 and vertices(110, 110) > 0, true)
tour.picture("territory_crown")

look_at(-15, 15)
tour.pass(0.5)
tour.expect("the Wardens' border round the watchtower", vertices(108, 108) > 0, true)
tour.picture("territory_wardens_dashed")

-- From afar: all three leagues, and the march with a trigger box along each of its three legs.
look_at(0, 0)
tour.tap("farther")
tour.pass(1)
tour.expect("the realm level", world.view:GetChild("level").Text, "Realm")
local march = Native.MarchLineManager.Instance:GetLineObject("march.harbour")
tour.expect("the march to the harbour", march and march.ActiveSelf, true)
local boxes = 0
for _, box in ipairs(march:GetComponent(Native.MapMarchLine).colliderList) do
  if box.SceneObject.ActiveSelf then boxes = boxes + 1 end
end
tour.expect("the march's trigger boxes", boxes, 3)
tour.expect("the Tide's border round the harbour", vertices(111, 111) > 0, true)
tour.picture("territory_realm")

-- The Tide takes a square of the Crown's ground, handed over like the first text; the chunks between are redrawn.
local before = vertices(110, 110)
Territory.Claim(1108, 1104, 2, 7)
tour.pass(0.5)
tour.expect("the Crown's border redrawn round the Tide's new square", vertices(110, 110) ~= before, true)
tour.picture("territory_claimed")

tour.tap("back")
tour.arrive("Title")
