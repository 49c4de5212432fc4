-- The leagues on the world map: the territory of each, sent as the server would send it, outlined where it borders
-- another's or no one's (the Wardens' claim, above 10000, is dashed), and a march from the hall to the harbour.
local Territory = {}

-- The world map's cells, 2200 a side, one to a unit, row 0 at the far edge; the hall stands on cell (1100, 1100).
-- Claims are "column,row,league,width" squares.
Territory.MAP_SIZE = 2200
Territory.CLAIMS = table.concat({
  "1100,1100,1,11", "1106,1108,1,5", "1094,1106,1,3",          -- the Crown, round the hall
  "1116,1114,2,9", "1111,1120,2,5", "1122,1110,2,3",           -- the Tide, round the harbour
  "1085,1085,10001,9", "1091,1081,10001,5", "1080,1091,10001,3",  -- the Wardens, round the watchtower
}, ";")
local COLORS = "1,#E0483C;2,#3C7FE0;10001,#A45CE6"

-- From the hall's door to the harbour, by the road east.
local MARCH = {{x = 2.5, y = 0.15, z = -1.2}, {x = 9, y = 0.15, z = -1.2}, {x = 12, y = 0.15, z = -8}, {x = 15, y = 0.15, z = -12}}

function Territory.Show()
  Territory.cells = Native.SceneObject.Find("Root/Territory/Cells"):GetComponent(Native.ChunkIndexArray)
  Territory.cells:SetMapData(Territory.MAP_SIZE, Territory.CLAIMS, COLORS)
  local marches = Native.MarchLineManager.Instance
  marches:DrawLine("march.harbour", MARCH, {r = 0.55, g = 0.95, b = 1, a = 1}, 40)
  marches:ModifyLineScale(0.5)
end

-- A league takes a square of ground, handed over like the first claims.
function Territory.Claim(column, row, league, width)
  Territory.cells:SetMapData(Territory.MAP_SIZE, ("%d,%d,%d,%d"):format(column, row, league, width), COLORS)
end

return Territory
