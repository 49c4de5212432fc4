-- The city fog: a veil over those of the city's four areas that are still locked (the north-east one, with the chapel,
-- at first, which opens once enough levels of the map are won). The manager's mask camera renders a quad for each
-- unlocked area into the mask; an area that opens is revealed with a fade of its quad.
local Levels = require("Levels")

local Fog = {}
Fog.__index = Fog

Fog.CHAPEL = 4
-- The levels of the map to win before the chapel's quarter opens.
Fog.CHAPEL_WINS = 3
local REVEALED = "city.revealed.chapel"

-- How many levels of the map have been won.
function Fog.Wins()
  local wins = 0
  for _, level in ipairs(Levels) do
    if Levels.Stars(level.name) then wins = wins + 1 end
  end
  return wins
end

local MASK_LAYER = 10
local SIZE = 16

function Fog.Open(camera)
  local self = setmetatable({}, Fog)
  self.manager = Native.CityFogManager.Instance
  self.mask = Native.RenderTexture(256, 256, 0)
  local maskCamera = Native.SceneObject.Find("Root/CityFog/Manager/MaskCamera"):GetComponent(Native.Camera)
  maskCamera.TargetTexture = self.mask
  self.manager.fogMask = self.mask
  Native.Shader.SetGlobalTexture("Mask", self.mask)
  -- The screen's own camera leaves the mask's quads to the mask camera.
  camera.CullingMask = camera.CullingMask & ~(1 << MASK_LAYER)
  self.manager.MaskScale = SIZE
  self.manager:ResetWorldPos(0, 0)
  -- The chapel's quarter is revealed the first time the city is seen after it was earned, and open from then on.
  local earned = Fog.Wins() >= Fog.CHAPEL_WINS
  local revealed = Native.Preferences.GetInt(REVEALED, 0) == 1
  self.manager:ResetFog(false, earned and revealed and {1, 2, 3, Fog.CHAPEL} or {1, 2, 3}, 0, 0)
  if earned and not revealed then
    self:Unlock(Fog.CHAPEL)
    Native.Preferences.SetInt(REVEALED, 1)
  end
  return self
end

-- What a new visitor is told of the locked quarter: how it opens, and how near it is; nothing once it is open. It is
-- worked out again only when an area opens or a win is recorded, not in every frame that shows it.
function Fog:Hint()
  if self.hint and self.hintFor == Levels.Recorded() then return self.hint end
  self.hintFor = Levels.Recorded()
  self.hint = ("Win %d levels to open the veiled quarter: %d won"):format(Fog.CHAPEL_WINS, Fog.Wins())
  for _, area in ipairs(self.manager.UnlockedEvents) do
    if area == Fog.CHAPEL then self.hint = "" end
  end
  return self.hint
end

-- Opens an area of the city with its reveal.
function Fog:Unlock(area)
  self.manager:UnlockEvent(area)
  self.hint = nil
end

function Fog:Close()
  self.manager.fogMask = nil
  Native.Shader.SetGlobalTexture("Mask", nil)
  self.mask:Destroy()
end

return Fog
