-- What the scripts ask of the world map and the city in the real application: the grid in both directions, the
-- streamers' tables and lookups, the trees' cells, the places kept clear and the views on them, territory and
-- fog-of-war texts, the text and choice helpers, event ids on an object, the march lines, and the city's roads and
-- their single pieces.
local Screens = require("Screens")
local function arrive(name)
  drive.wait(function() return Screens.current and Screens.current.name == name and not Screens.changing end, 30)
  return Screens.current
end
local function near(a, b) return math.abs(a - b) < 1e-4 end
local function raises(pattern, f, ...)
  local ok, message = pcall(f, ...)
  assert(not ok, "no error, where one was wanted: " .. pattern)
  assert(tostring(message):find(pattern), tostring(message))
end

arrive("Title")
Screens.Show("World")
arrive("World")
local camera = Native.WorldCamera.Instance

-- The grid of the world map as the scripts build it: 2200 cells a side, centred on the origin, rows towards -z.
local grid = Native.MapConfigCalculator({x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {x = 0, y = 0, z = -1}, 1, 2200, 2200)
local corner = grid.originPos
assert(corner.x == -1100 and corner.z == 1100, "the grid's corner")
for _, case in ipairs({
  {-1099.6, 1099.6, 0, 0},  -- inside the first cell
  {-1100.5, 1100.5, 0, 0},  -- within one cell before the corner: truncated toward zero
  {-1101.5, 1099.5, -1, 0}, -- a cell and a half before it along x
  {0.4, -0.4, 1100, 1100},  -- just inside the cell at the centre
  {-0.4, 0.4, 1099, 1099},  -- just before it
  {1200, -1200, 2300, 2300}, -- past the far corner
}) do
  local column, row = grid:GetGridPosByPoint(case[1], 0, case[2])
  assert(column == case[3] and row == case[4], ("(%g, %g) is cell %d, %d, not %d, %d"):format(case[1], case[2],
    column, row, case[3], case[4]))
end
-- A footprint of 3 × 3 about cell (10, 10) is centred on it; one of 2 × 2 on the corner it shares with (11, 11);
-- without a middle cell, the cells from (10, 10) to (12, 12).
local x, y, z = grid:GetLocalPointByGridPos(10, 10, 3, 3, true)
assert(near(x, -1089.5) and y == 0 and near(z, 1089.5), ("%g, %g"):format(x, z))
x, y, z = grid:GetLocalPointByGridPos(10, 10, 2, 2, true)
assert(near(x, -1089) and near(z, 1089), ("%g, %g"):format(x, z))
x, y, z = grid:GetLocalPointByGridPos(10, 10, 2, 2, false)
assert(near(x, -1089) and near(z, 1089), ("%g, %g"):format(x, z))
-- An even width with an odd height puts the row on a row border.
x, y, z = grid:GetLocalPointByGridPos(10, 10, 2, 3, true)
assert(near(x, -1089) and near(z, 1089), ("%g, %g"):format(x, z))

-- The streamers' tables and what they remember of them, under the streamers' own piece keys.
local ground = Native.SceneObject.Find("Root/Map/Ground"):GetComponent(Native.ChunkTerrainManager)
local hall_row, hall_col = 110, 110
local key = Native.ChunkTerrainManager.Parse2Key(hall_row, hall_col)
assert(key == hall_col + hall_row * 220, key)
local gid = Native.ChunkTerrainManager.GetGidByKey(ground.TerrainAsset, key, hall_row, hall_col)
assert(gid == ground.TerrainAsset:GetValue(hall_row, hall_col) and gid > 0, gid)
assert(Native.ChunkTerrainManager.GetTerrainTypebyGid(ground.TerrainLayerAsset, key, gid) == "GroundTerrain")
assert(ground.TerrainLayerAsset:GetFirstGid("River") == 20 and ground.TerrainLayerAsset:GetFirstGid("Lava") == 0)
assert(ground.GroundType == Native.GroundType.Ground and ground.ChunkCount == 220)
assert(ground:IsInChunk(hall_row, hall_col) and not ground:IsInChunk(0, 0))
assert(ground.VisibleObjects[key], "the hall's chunk shows its ground")

-- The trees come above the nearest zoom; each shown cell's object stands on its cell, and a cell the streamer has not
-- handled is an error.
camera:StartZoom(1, 0.3, function() end)
drive.wait(function() return camera.CurrentLodLevel == 1 and not camera.IsMoveing end)
local trees = Native.SceneObject.Find("Root/Map/Objects"):GetComponent(Native.ChunkObjManager)
drive.wait(function() return next(trees.Container.VisibleObjs) ~= nil end)
local setting = trees.mapSetting
local checked = 0
for cell, tree in pairs(trees.Container.VisibleObjs) do
  local row, col = cell // 2200, cell % 2200
  local object = trees:GetObject(row, col)
  assert(object == tree.SceneObject and tree.pos == cell, "the cell's object")
  local at, centre = object.Transform.Position, setting:GetPointByGridPos(row, col)
  assert(near(at.x, centre.x + trees.offset.x) and near(at.z, centre.z + trees.offset.z), "a tree on its cell")
  assert(trees.chunkAsset:GetValue(cell) == tree.index + 1, "its template is the cell's value less one")
  checked = checked + 1
  if checked == 20 then break end
end
assert(checked > 0, "trees in view")
raises("objects are handled", function() return trees:GetObject(0, 0) end)

-- The capital keeps its surroundings clear, and the camera looking at it is in its view circle.
local places = Native.MapPositionManager.Instance
local capital = Native.SceneObject.Find("Root/Map/Capital"):GetComponent(Native.ViewRange)
local hall = capital.Transform.Position
camera:SetCameraPosByViewPos({x = hall.x, y = 0, z = hall.z}, {x = 0, y = 0, z = 0}, true)
drive.frames(1)
assert(places:IsCollide({x = hall.x + 16, y = hall.y, z = hall.z}, 0) and not places:IsCollide({x = hall.x + 17, y = hall.y, z = hall.z}, 0))
assert(Native.MapPositionManager.IsCollide({x = hall.x + 17, y = hall.y, z = hall.z}, 1, capital), "the edge counts")
assert(capital.FocusOn and capital.FocusOnPrecise and capital.focusOn)
assert(Native.ViewRange.IsEnterIn() and Native.ViewRange.FocusViewRange() == capital)
assert(#Native.ViewRange.FocusViewRanges() == 1 and #Native.ViewRange.ViewRanges >= 1)
camera:SetCameraPosByViewPos({x = hall.x + 300, y = 0, z = hall.z}, {x = 0, y = 0, z = 0}, true)
drive.frames(1)
assert(not capital.FocusOn and not Native.ViewRange.IsEnterIn() and Native.ViewRange.FocusViewRange() == nil)

-- Territory texts, read at once for the scripts: a square of 3 about (10, 20) in a map of 40 with chunks of 10 owns
-- x 9..11, y 19..21, and names chunk rows 0..3 and columns -1..2, the neighbours of the chunks it touches.
local cells, chunks = Native.ChunkIndexArray.TryGet(40, 10, "10,20,5,3")
assert(#cells == 1600 and cells[9 + 19 * 40 + 1] == 6 and cells[11 + 21 * 40 + 1] == 6 and cells[12 + 21 * 40 + 1] == 0)
assert(#chunks == 16 and chunks[1] == -1, #chunks)
raises("empty", Native.ChunkIndexArray.TryGet, 40, 10, "")
raises("not a whole number", Native.ChunkIndexArray.TryGet, 40, 10, "1,2,x,1")
raises("5 fields, not 4", Native.ChunkIndexArray.TryGet, 40, 10, "1,2,3,1,9")
raises("outside the map", Native.ChunkIndexArray.TryGet, 40, 10, "50,2,3,1")
-- A fog-of-war map of its own: its size stays that of its first text, and a size below 1 is refused. An entry outside
-- the map is told of at once and left out; the others, and the text's trailing ";", are kept.
local fog = Native.SceneObject("FogOfWar"):AddComponent(Native.ChunkIndexArray)
drive.logs()
fog:SetFogOfWarMapData(88, "1,1,2;87,87,0;200,3,1;", "")
local told = table.concat(drive.logs(), "\n")
assert(told:find('"200,3,1": it lies outside the map of 88 × 88 cells, and is left out', 1, true), told)
raises("must be this map's 88, got 44", function() fog:SetFogOfWarMapData(44, "1,1,2", "") end)
raises("mapSize must lie from 1 to 4096, got 0", function() fog:SetFogOfWarMapData(0, "1,1,2", "") end)
drive.frames(2)
fog.SceneObject:Destroy()

-- The text and choice helpers.
local texts = Native.StringExtensions.GetMiddleMatchValue("a[x]b[y]", "\\[", "\\]")
assert(#texts == 2 and texts[1] == "x" and texts[2] == "y", table.concat(texts, ","))
raises("s must be a valid pattern", Native.StringExtensions.GetMiddleMatchValue, "a(b", "(", ")")
raises("s must be a pattern whose matches all have one length, got \"a%+\"", Native.StringExtensions.GetMiddleMatchValue,
  "aab", "a+", "b")
local decor = Native.SceneObject("Decor")
for i, weight in ipairs({0, 5, 0}) do
  local child = Native.SceneObject("Choice" .. i, decor.Transform)
  child:AddComponent(Native.RandomObj).random = weight
  if i == 3 then child:SetActive(false) end
end
local chooser = decor:AddComponent(Native.RandomContainer)
for _ = 1, 5 do assert(chooser:RandomObject().Name == "Choice2", "only the weighted one") end
assert(#chooser._randomObjs == 3, "inactive ones are looked at too")

-- Event ids and pull lines that the scripts keep on an object.
local hold = decor:AddComponent(Native.HoldEventEID)
hold:SetEventEID("_12__34_", 4)
assert(hold:GetFirstEID() == "12" and #hold.eidList == 2 and hold.pullLineStartObjSize == 4)
hold:DelEventEID("12")
assert(hold:GetFirstEID() == "34")
hold:SetPullLineColor("red_2_1,2,3")
assert(hold.pullLineColor == "red" and hold.pullLineEndObjSize == 2 and hold.endPos.z == 3)
hold:SetPullLineColor("blue")
assert(hold.endPos.y == -1)
raises("end position", function() hold:SetPullLineColor("red_2") end)
decor:Destroy()

-- March lines by the scripts' ids: a second march, recoloured, found by its line, and back to the pool.
local marches = Native.MarchLineManager.Instance
local path = {{x = 0, y = 0.15, z = 0}, {x = 4, y = 0.15, z = 0}, {x = 4, y = 0.15, z = 4}}
local line = marches:DrawLine("march.scripts", path, {r = 1, g = 0, b = 0, a = 0.2}, 150)
assert(marches:GetLineId(line) == "march.scripts" and marches:GetLineObject("march.scripts") == line.SceneObject)
local boxes = 0
for _, box in ipairs(line.colliderList) do if box.SceneObject.ActiveSelf then boxes = boxes + 1 end end
assert(boxes == 2, boxes)
marches:ModifyLineSpeed("march.scripts", 50)
marches:ModifyLineColor("march.scripts", {r = 0, g = 1, b = 0, a = 0})
marches:ModifyLine("march.unknown", path, {r = 1, g = 1, b = 1, a = 1}, 1)
marches:BackLine("march.scripts")
assert(marches:GetLineId(line) == "-1" and marches:GetLineObject("march.scripts") == nil and not line.SceneObject.ActiveSelf)

-- The city's roads: a cell's kind and turns from its neighbours, a muted cell left out, and a single piece.
Screens.Show("City")
local city = arrive("City")
local roads = city.roads
local function kind(row, col, rows)
  local k, turns = Native.RoadManager.GetRoadLike(row, col, rows)
  return k * 10 + turns
end
local plus = {{0, 1, 0}, {1, 1, 1}, {0, 1, 0}}
assert(kind(1, 1, plus) == 40 and kind(0, 1, plus) == 10 and kind(1, 0, plus) == 13 and kind(2, 1, plus) == 12)
assert(kind(1, 1, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}) == 40, "a lone cell, as a crossing")
assert(kind(1, 1, {{0, 1, 0}, {0, 1, 1}, {0, 0, 0}}) == 53 and kind(1, 1, {{0, 1, 0}, {1, 1, 1}, {0, 0, 0}}) == 33)
drive.wait(function() return not roads.IsGenerating end)
local function quads()
  local count = 0
  for _, child in ipairs(roads.Transform.Children) do
    local filter = child:GetComponent(Native.Engine.MeshFilter)
    if filter and filter.Mesh and child.SceneObject.ActiveSelf then count = count + filter.Mesh.VertexCount // 4 end
  end
  return count
end
local all = quads()
assert(all > 0 and #roads.Roads == 9 and roads.Roads[1][1] == 1)
roads:SetMutes("0,0;1,0")
roads:Generate()
drive.wait(function() return not roads.IsGenerating end)
assert(quads() == all - 2, ("%d quads of %d"):format(quads(), all))
roads:ClearMutes()
local piece = roads:CreateRoad(1, 4, 4)
assert(piece.Transform.Parent == roads.Transform and piece:GetComponent(Native.Engine.MeshFilter).Mesh.VertexCount == 4)
raises("inside", function() roads:CreateRoad(1, 40, 4) end)
roads:Generate()
drive.wait(function() return not roads.IsGenerating end)
assert(quads() == all and not pcall(function() return piece.Name end), "a rebuild takes the single piece with the old meshes")

Screens.Show("Title")
arrive("Title")
print("the map's script members answer through the real screens")
