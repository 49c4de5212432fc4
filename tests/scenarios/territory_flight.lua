-- Territories on the world map in the real application: while the camera flies and zooms at random (from a fixed
-- seed), the scripts keep sending new claims; when the camera stops, every chunk in view shows the borders of the
-- cells as they are, and every chunk with claims has its object; and leaving the screen leaves no object behind: a
-- second flight ends with as many as the first.
local Screens = require("Screens")
local function settled() return Screens.current and not Screens.changing end
local function go(name)
  Screens.Show(name)
  drive.wait(function() return settled() and Screens.current.name == name end)
end
drive.wait(function() return settled() and Screens.current.name == "Title" end)

local Territory = require("World/Territory")
local SIDE, CHUNK = Territory.MAP_SIZE, 10

-- What the cells hold, as the text says: the sample's first claims, then those of the flight.
local claimed = {}
local function claim(text)
  for entry in text:gmatch("[^;]+") do
    local x, y, league, width = entry:match("^(-?%d+),(-?%d+),(-?%d+),(-?%d+)$")
    x, y, league, width = tonumber(x), tonumber(y), tonumber(league), tonumber(width)
    local low = (width - 1) // 2
    for row = math.max(y - low, 0), math.min(y - low + width - 1, SIDE - 1) do
      for col = math.max(x - low, 0), math.min(x - low + width - 1, SIDE - 1) do
        claimed[row * SIDE + col] = league + 1 ~= 0 and league + 1 or nil
      end
    end
  end
end
claim(Territory.CLAIMS)
local function holds(chunk_row, chunk_col)
  for row = chunk_row * CHUNK, chunk_row * CHUNK + CHUNK - 1 do
    for col = chunk_col * CHUNK, chunk_col * CHUNK + CHUNK - 1 do
      if claimed[row * SIDE + col] then return true end
    end
  end
  return false
end

-- Flies from the seed, sending a claim at every step, and checks the view where it stops.
local function fly(seed)
  go("World")
  local camera = Native.WorldCamera.Instance
  local borders = Native.SceneObject.Find("Root/Territory/Borders"):GetComponent(Native.ChunkMeshLeagueRangeManager)
  claimed = {}
  claim(Territory.CLAIMS)
  math.randomseed(seed)
  for _ = 1, 24 do
    camera:SetCameraPosByViewPos({x = math.random(-28, 28), y = 0, z = math.random(-28, 28)}, {x = 0, y = 0, z = 0}, true)
    if math.random() < 0.3 then camera:StartZoom(math.random(1, 2), 0.3, function() end) end
    local square = ("%d,%d,%d,%d"):format(math.random(1070, 1129), math.random(1070, 1129), math.random(-1, 3),
      math.random(1, 9))
    Territory.Claim(square:match("^(%d+),(%d+),(-?%d+),(%d+)$"))
    claim(square)
    drive.frames(math.random(1, 4))
  end
  drive.frames(40)
  assert(camera.CurrentLodLevel > 0, "the flight ends zoomed out, where hand-overs are applied")

  -- Every chunk of the view shows what a build from the cells as they are now gives, and only chunks without claims
  -- have no object.
  local low, high = borders._leftBottom, borders._rightTop
  local chunks = borders.Chunk
  local shown, drawn = 0, 0
  for row = low.y, high.y do
    for col = low.x, high.x do
      local chunk = chunks[row + 1][col + 1]
      if chunk then
        local mesh = chunk:GetComponent(Native.Engine.MeshFilter).Mesh
        local fresh = chunk:GenerateMesh()
        assert(mesh and mesh.VertexCount == fresh.VertexCount,
          ("chunk %d, %d shows %s vertices, its cells make %d"):format(row, col, mesh and mesh.VertexCount, fresh.VertexCount))
        if fresh.VertexCount > 0 then shown = shown + 1 end
        drawn = drawn + fresh.VertexCount
      else
        assert(not holds(row, col), ("chunk %d, %d holds claims but has no object"):format(row, col))
      end
    end
  end
  assert(shown > 0, "the view ends over borders")
  print(("%d of %d chunks in view with borders, of %d vertices"):format(shown, (high.x - low.x + 1) * (high.y - low.y + 1), drawn))
  go("Title")
  collectgarbage()  -- the meshes built above for the comparison
  drive.frames(2)
end

-- The first visit also loads the assets of every zoom level, which stay.
fly(18)
local objects = drive.objects()
fly(19)
assert(drive.objects() == objects, ("objects left behind: %d, were %d"):format(drive.objects(), objects))
