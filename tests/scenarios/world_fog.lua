-- The fog of war on the world screen in the real application: the screen lifts the land around the hall, a selection
-- lights a square of the fog and hands back its picture, a troop marches with its square lit, data of the wrong
-- length is refused, grids replaced while they are drawn leave the last one shown, and leaving the screen leaves
-- nothing behind.
local Screens = require("Screens")
local function arrive(name)
  drive.wait(function() return Screens.current and Screens.current.name == name and not Screens.changing end)
end
arrive("Title")
-- A first visit makes what the world screen keeps for good; the count is taken after it.
Screens.Show("World")
arrive("World")
Screens.Show("Title")
arrive("Title")
drive.frames(3)
local before = drive.objects()
Screens.Show("World")
arrive("World")

local world = Screens.current
local fog = world.fog
local system = fog.system
drive.frames(2)
assert(system.FogWidth == 200 and system.TexureWidth == 1024)
assert(not system.IsDrawing)
-- Sizes past their ranges are refused before anything is made, and the fog keeps its own.
for _, refused in ipairs({
  {function() system:InitFogSystem(46341, 16) end, "fogSize must lie from 1 to 4096, got 46341"},
  {function() system:InitFogSystem(200, 0) end, "texureSize must lie from 1 to 4096, got 0"},
}) do
  local ok, message = pcall(refused[1])
  assert(not ok and message:find(refused[2], 1, true), message)
end
assert(system.FogWidth == 200 and system.TexureWidth == 1024 and system.FogSizeSqr == 40000)
-- The hall stands in the lifted square; the far corners lie under the fog.
local hall = select(1, fog:Cell({x = 0, z = 0}))
local column, row = fog:Cell({x = 0, z = 0})
assert(not system:IsFogged(row * 200 + column))
assert(system:IsFogged(0) and system:IsFogged(199 * 200 + 199))
local texture = system.MainTexture
local texel = texture:GetPixel(math.floor((column + 0.5) * 5.12), math.floor((row + 0.5) * 5.12))
assert(texel.r == 0, texel.r)
assert(texture:GetPixel(3, 3).r == 1)
assert(hall == column)

-- A selection in the fog: its fogged cells carry the selection's bit, and the picture of the square arrives.
fog:Select({x = 60, z = 60})
local sc, sr = fog:Cell({x = 60, z = 60})
assert(system.SelectedFogData[sr * 200 + sc + 1] == 2)
drive.frames(2)
assert(fog.picture and fog.picture.Width == 64)
assert(fog.picture:GetPixel(10, 10).a == 1)
fog:Unselect()
assert(system.SelectedFogData[sr * 200 + sc + 1] == 0)
-- A picture size written while a picture is drawn leaves that picture at the size it was drawn at; one too large is
-- refused.
fog:Select({x = 60, z = 60})
local selected = system.SelectedGroup
assert(not pcall(function() selected.TextureSize = 50000 end))
selected.TextureSize = 128
drive.frames(2)
assert(fog.picture.Width == 64, fog.picture.Width)
selected.TextureSize = 64
fog:Unselect()
selected = nil

-- The troop marches: its square moves with it, and one group serves the whole march.
local c1, r1 = fog:MarchTo(0)
assert(system.SelectedFogData[r1 * 200 + c1 + 1] == 1)
drive.frames(1)
local c2, r2 = fog:MarchTo(4)
assert(c2 ~= c1)
assert(#system.MarchGroups == 1 and system.MarchGroups[1].UniqueId == "troop1")
assert(system.SelectedFogData[r2 * 200 + c2 + 1] == 1)
fog:Halt()
assert(system.SelectedFogData[r2 * 200 + c2 + 1] == 0)

-- Bad data is refused and logged; the texture keeps what it shows.
drive.logs()
system:SetFogData({true, false})
assert(table.concat(drive.logs(), "\n"):find("迷雾数据长度不正确", 1, true))
local ok = pcall(function() local words = {} for i = 1, 626 do words[i] = 0 end system:SetFogData(words) end)
assert(not ok)

-- Grids replaced faster than they are drawn: the last one shows.
for round = 1, 5 do
  if round == 5 then fog:Lift({x = -1100, z = -1100}, {x = 1100, z = 1100}) end
  fog:Draw()
end
drive.frames(2)
assert(texture:GetPixel(3, 3).r == 0)

-- The highlight channels by hand: the square's picture drawn again calls back; a green block written into the buffer
-- shows once uploaded, and the square written back from its cleared bits takes it away again.
fog:Select({x = 60, z = 60})
local group = system.SelectedGroup
local drawn = false
system:GetSelectGroupUIBuffer(group, group._groupX, group._groupY, function() drawn = true end)
drive.wait(function() return drawn end)
fog:Unselect()
drive.frames(2)
local u, v = math.floor((sc + 0.5) * 5.12), math.floor((sr + 0.5) * 5.12)
assert(texture:GetPixel(u, v).g == 0)
system:UpdateDetailBuffer(sc, sr, 1024 / 200, 255, 1024, Native.Channel.G)
system:GenMainTexureByGroupInfo()
drive.frames(2)
assert(texture:GetPixel(u, v).g == 1)
system:LoadMapSelectedBuffer(group, group._groupX, group._groupY)
system:GenMainTexureByGroupInfo()
drive.frames(2)
assert(texture:GetPixel(u, v).g == 0)
-- A cell past the texture writes nothing, the last one an int can name too.
system:UpdateDetailBuffer(2147483647, 2147483647, 1024 / 200, 255, 1024, Native.Channel.G)
group = nil

-- A fog manager sets a fog system up and keeps a store of cells; its post-process puts the complement of red into
-- green, and a fog mesh lays a tile on every grid point that touches a stored cell.
local holder = Native.SceneObject("Fog manager")
holder:SetActive(false)
local own = holder:AddComponent(Native.FogSystem)
local manager = holder:AddComponent(Native.FogManager)
manager.fogSystem, manager.size, manager.resize = own, {x = 4, y = 4}, 16
holder:SetActive(true)
assert(own.FogWidth == 4 and own.MainTexture.Width == 16)
manager:SetFog("0;1;5")
manager:UpdateFog(3, 3)
manager:UpdateFog(4, 0)  -- off the grid: nothing
-- A new size numbers the cells anew: the store follows it, empty, and takes the cells that it has.
manager.size = {x = 4, y = 8}
manager:UpdateFog(1, 6)
assert(#manager.FogData == 32 and manager.FogData[6 * 4 + 1 + 1] == 255)
manager.size = {x = 4, y = 4}
manager:SetFog("0;1;5")
manager:UpdateFog(3, 3)
local cells, marked = {}, 0
for i, cell in ipairs(manager.FogData) do
  cells[i] = cell == 255
  if cells[i] then marked = marked + 1 end
end
assert(marked == 4, marked)
own:SetFogData(cells)
drive.frames(2)
local texel = own.MainTexture:GetPixel(0, 0)
assert(texel.r > 0 and math.abs(texel.r + texel.g - 1) < 0.01, texel.r .. " " .. texel.g)
local filter = holder:AddComponent(Native.MeshFilter)
local tiles = holder:AddComponent(Native.FogMesh)
tiles.tileAsset = Native.TileAsset()
tiles.tileAsset.size = {x = 4, y = 4}
tiles.region = {x = 0, y = 0, width = 5, height = 5}
tiles:GenerateMeshNow(manager)
assert(filter.Mesh.VertexCount == 12 * 4, filter.Mesh.VertexCount)
holder:Destroy()
holder, own, manager, filter, tiles = nil, nil, nil, nil, nil

-- The explored cells' overlay, built on a worker from packed cells, and the dynamic fog's two pictures.
local overlay = Native.SceneObject("Explored")
local tiles = Native.SceneObject("Tiles", overlay.Transform)
tiles:AddComponent(Native.MeshFilter)
local explored = overlay:AddComponent(Native.ExploreMeshChange)
local function packed(x, z) return (x + 1100) << 16 | (1100 - z) end
explored:UpdateMesh({packed(0, 0), packed(10, 0), packed(0, 10)}, {0, 1, 9})
drive.frames(2)
assert(explored.Mesh.VertexCount == 12)
assert(#explored.Mesh.Uv == 12 and #explored.Mesh.Uv2 == 12)
explored:UpdateMesh({packed(20, 0)})
drive.frames(2)
assert(explored.Mesh.VertexCount == 12, "a smaller update is dropped")
assert(not pcall(function() explored:ChangeMesh({1}) end))
explored:ChangeMesh({3, 3, 3})

local reveal = Native.SceneObject("Reveal")
reveal:SetActive(false)
local dynamic = reveal:AddComponent(Native.DynamicFogSystem)
dynamic.material = Native.Material()
reveal:SetActive(true)
dynamic:Test0()
dynamic:Test1()
drive.frames(3)
assert(not dynamic.IsUpdating)
local snap = dynamic.SnapTexture
assert(snap:GetPixel(64, 128).b == 1, "revealed by the second grid")
assert(snap:GetPixel(200, 200).r == 1)
local ok, message = pcall(function() dynamic.edgeSize = -20 end)
assert(not ok and message:find("edgeSize must lie from 0 to 64, got -20", 1, true), message)
-- A new picture size takes effect at the next update.
dynamic.renderSize = 128
dynamic:Test0()
drive.frames(3)
assert(not dynamic.IsUpdating and dynamic.SnapTexture.Width == 128)
overlay:Destroy()
reveal:Destroy()
overlay, tiles, explored, reveal, dynamic, snap = nil, nil, nil, nil, nil, nil

world, fog, system, texture = nil, nil, nil, nil
Screens.Show("Title")
arrive("Title")
collectgarbage()
drive.frames(3)
assert(drive.objects() == before, drive.objects() .. " objects, against " .. before)
