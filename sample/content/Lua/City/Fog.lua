-- The city fog: a veil over those of the city's four areas that are still locked (the north-east one, with the chapel,
-- at first). The manager's mask camera renders a
-- quad for each unlocked area into the mask; an area that opens is revealed with a fade of its quad.
local Fog = {}
Fog.__index = Fog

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
  self.manager:ResetFog(false, {1, 2, 3}, 0, 0)
  return self
end

-- Opens an area of the city with its reveal.
function Fog:Unlock(area) self.manager:UnlockEvent(area) end

function Fog:Close()
  self.manager.fogMask = nil
  Native.Shader.SetGlobalTexture("Mask", nil)
  self.mask:Destroy()
end

return Fog
