-- The territory borders of the world map in the real application, when a script changes the grid's shape while
-- chunks are shown: every chunk object of the old shape goes, the grid streams afresh in the new one, and chunk
-- sizes that the streaming cannot serve are refused with their range. Leaving the screen leaves nothing behind.
local Screens = require("Screens")
local function settled() return Screens.current and not Screens.changing end
local function go(name)
  Screens.Show(name)
  drive.wait(function() return settled() and Screens.current.name == name end)
end
local function alive(object) return pcall(function() return object.ActiveSelf end) end
local function raises(pattern, f)
  local ok, message = pcall(f)
  assert(not ok, "no error, where one was wanted: " .. pattern)
  assert(tostring(message):find(pattern, 1, true), tostring(message))
end

-- The first visit loads the assets of every zoom level, which stay.
go("Title")
go("World")
Native.WorldCamera.Instance:StartZoom(2, 0.3, function() end)
drive.frames(40)
go("Title")
drive.frames(3)
local before = drive.objects()
go("World")
local camera = Native.WorldCamera.Instance
local borders = Native.SceneObject.Find("Root/Territory/Borders"):GetComponent(Native.ChunkMeshLeagueRangeManager)
camera:StartZoom(2, 0.3, function() end)
drive.frames(40)
assert(camera.CurrentLodLevel > 0, "zoomed out, where hand-overs are applied")

-- The chunk objects in view, by name.
local function shown()
  local names, count = {}, 0
  local chunks = borders.Chunk
  for row = 1, #chunks do
    for col = 1, #chunks[row] do
      local chunk = chunks[row][col]
      if chunk then names[chunk.SceneObject.Name] = chunk.SceneObject; count = count + 1 end
    end
  end
  return names, count
end
local old, count = shown()
assert(count > 0, "the view opens over borders")

-- Chunks of 20 cells: the old keys would name other chunks.
borders.chunkSize = 20
camera:UpdateTileRange()
drive.frames(3)
for name, object in pairs(old) do
  assert(not alive(object), name .. " of the old shape is still there")
end
local new, fresh = shown()
new = nil
assert(fresh > 0 and borders.ChunkCount == 110, "the grid streams afresh: " .. fresh .. " chunks of " .. borders.ChunkCount)

-- Chunks wider than the grid leave it without chunks, and nothing is divided by 0; sizes beyond the streaming's
-- reach are refused.
borders.chunkSize = 256
borders.mapSetting = Native.MapSetting()
borders.mapSetting.size = {x = 100, y = 100}
camera:UpdateTileRange()
drive.frames(3)
assert(borders.ChunkCount == 0 and select(2, shown()) == 0, "no chunk is left")
raises("chunkSize must lie from 1 to 256, got 0", function() borders.chunkSize = 0 end)
raises("chunkSize must lie from 1 to 256, got 1000", function() borders.chunkSize = 1000 end)
assert(borders.chunkSize == 256)

go("Title")
old, new, borders, camera = nil, nil, nil, nil
collectgarbage()
drive.frames(3)
assert(drive.objects() == before, ("objects left behind: %d, were %d"):format(drive.objects(), before))
print("a new shape of the grid streams afresh")
