-- A small world drawn with the scene's look: ambient light and fog, shared materials told apart by property blocks,
-- planar shadows from global values, and a model drawn on demand into a render texture that the world shows.
-- With a folder as its argument it leaves its picture there.
local folder = drive.args[1] or drive.data

local function object(name, mesh, shader, position, scale)
  local thing = Native.SceneObject(name)
  thing:AddComponent(Native.MeshFilter).Mesh = mesh
  local renderer = thing:AddComponent(Native.MeshRenderer)
  renderer.SharedMaterial = type(shader) == "string" and Native.Material(shader) or shader
  thing.Transform.Position, thing.Transform.LocalScale = position, scale or {1, 1, 1}
  return renderer
end

local camera = Native.SceneObject("Look camera"):AddComponent(Native.Camera)
camera.Depth, camera.BackgroundColor, camera.FarClipPlane = 100, "#9FB8D0", 200
camera.Transform.Position, camera.Transform.EulerAngles = {0, 10, -17}, {24, 0, 0}

local sun = Native.SceneObject("Sun")
sun:AddComponent(Native.Light).Intensity = 0.7
sun.Transform.EulerAngles = {40, 110, 0}

Native.RenderSettings.AmbientLight = "#8A8FA0"
Native.RenderSettings.Fog, Native.RenderSettings.FogMode = true, Native.FogMode.Linear
Native.RenderSettings.FogColor = "#9FB8D0"
Native.RenderSettings.FogStartDistance, Native.RenderSettings.FogEndDistance = 25, 70

local ground = object("Ground", "Cube", "Solid/Lit", {0, -0.5, 20}, {80, 1, 80})
ground.SharedMaterial.Color = "#7E9C62"

-- Every shadow falls on the ground's top along the sun.
Native.Shader.SetGlobalVector("_LightDirection", {sun.Transform.Forward.x, sun.Transform.Forward.y,
                                                  sun.Transform.Forward.z, 0})
Native.Shader.SetGlobalFloat(Native.Shader.PropertyToID("_PlaneHeight"), 0.01)
Native.Shader.SetGlobalColor("_ShadowColor", "#1A2440A0")

local stone = Native.Material("Solid/Lit")
local shadow = Native.Material("Effects/PlanarShadow")
local towers = {}
for i, place in ipairs({{-5, 1.5, 2}, {0, 1.5, 4}, {5, 1.5, 2}, {-8, 1.5, 30}, {8, 1.5, 45}}) do
  local tower = object("Tower " .. i, "Cube", stone, place, {2, 3, 2})
  tower.SharedMaterials = {stone, shadow}
  local block = Native.MaterialPropertyBlock()
  block:SetColor("_Color", ({"#E04040", "#F0F0F0", "#4060E0", "#E0C040", "#E0C040"})[i])
  tower:SetPropertyBlock(block)
  towers[i] = tower
end

-- A turning model, seen by a camera that is off and draws only when asked, shown on a board in the world.
local model = object("Model", "Cube", "Solid/Lit", {500, 0, 0}, {1.4, 1.4, 1.4})
model.SharedMaterial.Color = "#F08020"
model.Transform.EulerAngles = {30, 40, 0}
local eye = Native.SceneObject("Model camera"):AddComponent(Native.Camera)
eye.Transform.Position, eye.BackgroundColor = {500, 0, -4}, "#203040"
eye.TargetTexture = Native.RenderTexture.GetTemporary(128, 128, 24)
eye.Enabled = false
eye:Render()
local board = object("Board", "Quad", "Solid/Unlit", {0, 5.5, 8}, {4, 4, 1})
board.SharedMaterial.MainTexture = eye.TargetTexture

drive.frames(2)
camera:Render()  -- Over whatever interface the sample shows.
local path = folder .. "/look.png"
drive.screenshot(path)
local file <close> = assert(io.open(path, "rb"))
local shot = Native.Texture(1, 1)
assert(shot:LoadImage(file:read("a")))

local function at(world)
  local point = camera:WorldToScreenPoint(world)
  return shot:GetPixel(point.x // 1, point.y // 1)
end
local red, white, blue = at({-5, 2, 1}), at({0, 2, 3}), at({5, 2, 1})
assert(red.r > red.g + 0.2 and blue.b > blue.r + 0.2 and white.g > 0.4 and math.abs(white.r - white.g) < 0.1,
       "the blocks tell the towers apart")
local far, near = at({8, 2, 44}), at({-5, 2, 1})
assert(math.abs(far.b - 0.82) < math.abs(near.b - 0.82), "the far tower is in the fog")
-- Where the sun throws the top of the red tower, the ground is in its shadow.
local light = sun.Transform.Forward
local reach = 2.5 / -light.y
local dark, open = at({-5 + light.x * reach, 0, 2 + light.z * reach}), at({-9, 0, 6})
assert(dark.g < open.g - 0.1, "the shadow darkens the ground")
local shown = at({0, 5.5, 8})
assert(shown.r > 0.5 and shown.b < 0.3, "the board shows the model")

-- The screen read back into a texture: the board and what is around it.
local corner = camera:WorldToScreenPoint({-2.5, 3, 8})
local grab = Native.Texture(240, 240)
grab:ReadPixels({corner.x // 1, corner.y // 1, 240, 240}, 0, 0)
local copy <close> = assert(io.open(folder .. "/look_readback.png", "wb"))
copy:write(grab:EncodeToPng())
local from_shot = shot:GetPixel(corner.x // 1 + 120, corner.y // 1 + 120)
local from_grab = grab:GetPixel(120, 120)
assert(math.abs(from_shot.r - from_grab.r) < 0.02 and math.abs(from_shot.b - from_grab.b) < 0.02,
       "the read-back holds the frame's pixels")
