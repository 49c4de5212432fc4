-- The world map's grid of 2200 by 2200 cells, streamed around the camera chunk by chunk: ground, water and bridges,
-- hills, roads and trees come from the pools as the view moves on and go back to them after it. The capital keeps its
-- surroundings clear of trees, and says when the camera looks at it.
local Map = {}

function Map.Open(screen)
  local places = Native.MapPositionManager.Instance
  Map.capital = Native.SceneObject.Find("Root/Map/Capital"):GetComponent(Native.ViewRange)
  Map.atCapital = false
  Map.capital.OnChange = function(focused) Map.atCapital = focused end
  places:UpdateViewRange(Map.capital)
  Map.streamers = {}
  for _, name in ipairs({"Ground", "Water", "Hills", "Roads", "Objects"}) do
    local object = Native.SceneObject.Find("Root/Map/" .. name)
    Map.streamers[name] = object:GetComponent(Native.ChunkManager)
  end
  Map.trees = Native.SceneObject.Find("Root/Map/Objects"):GetComponent(Native.ChunkObjContainer)
end

-- The chunk rectangle that the streamers cover, as "columns low-high, rows low-high".
function Map.Range()
  local ground = Map.streamers.Ground
  local low, high = ground._leftBottom, ground._rightTop
  return ("%d-%d, %d-%d"):format(low.x, high.x, low.y, high.y)
end

-- How many chunks in view lack the piece that their tables give them, and how many occupied cells lack their tree
-- (none are shown at the nearest zoom). Zero once the streamers have caught up with the camera.
function Map.Missing()
  local missing = 0
  local ground = Map.streamers.Ground
  local low, high = ground._leftBottom, ground._rightTop
  local types = ground.TerrainLayerAsset
  local shown = {}
  for name, streamer in pairs(Map.streamers) do
    if name ~= "Objects" then shown[name] = streamer.VisibleObjects end
  end
  for row = low.y, high.y do
    for col = low.x, high.x do
      local key = Native.ChunkTerrainStreamer.Parse2Key(row, col)
      local gid = ground.TerrainAsset:GetValue(row, col)
      if gid ~= 0 then
        local layer = types:GetTerrainType(gid) == "GroundTerrain" and "Ground" or "Water"
        if not shown[layer][key] then missing = missing + 1 end
      end
      if Map.streamers.Hills.HillAsset:GetValue(row, col) ~= 0 and not shown.Hills[key] then missing = missing + 1 end
      if Map.streamers.Roads.RoadAsset:GetValue(row, col).x ~= 0 and not shown.Roads[key] then missing = missing + 1 end
    end
  end
  if Native.WorldCamera.Instance.CurrentLodLevel > 0 then
    local visible = Map.trees.VisibleObjs
    local objects = Map.streamers.Objects
    local places = Native.MapPositionManager.Instance
    local grid = objects.mapSetting
    for row = objects._leftBottom.y, objects._rightTop.y do
      for col = objects._leftBottom.x, objects._rightTop.x do
        for _, cell in ipairs(objects.chunkAsset:GetChunk(row, col)) do
          -- A cell kept clear has an entry without an object.
          local clear = places:IsCollide(grid:GetPointByGridPos(cell.y, cell.x), 0.6)
          if visible[cell.x + cell.y * 2200] == nil and not clear then missing = missing + 1 end
        end
      end
    end
  end
  return missing
end

function Map.Close()
  Map.capital.OnChange = nil
  Native.MapPositionManager.Instance:Clear()
end

return Map
