-- The render pipeline of the world screen, drawn: its main camera grades its picture where the effects are on, the
-- rain's camera is stacked on it, the nearer levels draw a depth texture, the camera keeps its distance near the
-- capital's view range, and tints fade away from it. An ARG names a folder for the pictures.
local Screens = require("Screens")
local Settings = require("Settings")
local shots = drive.args[1] or drive.data
-- The interface switched to its linear shaders before the first scene.
assert(Native.Engine.UiShaders.Image == "Interface/Image-Linear", Native.Engine.UiShaders.Image)
assert(Native.Engine.UiShaders.Text == "Interface/Text-Linear")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
Screens.Show("World")
drive.wait(function() return Screens.current and Screens.current.name == "World" and not Screens.changing end)

local world = Screens.current
local brain = Native.SceneObject.Find("Root/CameraBrain")
local data = brain:GetComponent(Native.CameraPipelineData)
local rain = Native.SceneObject.Find("Root/CameraBrain/RainCamera"):GetComponent(Native.Camera)
local pipeline = Native.GraphicsSettings.RenderPipeline
assert(pipeline and pipeline.ColorGrading.Tonemapping == Native.Tonemapping.ACES)
assert(data.CameraStack[1] == rain)
assert(rain:GetComponent(Native.CameraPipelineData).RenderType == Native.CameraRenderType.Overlay)

-- The average colour of the screen, sampled.
local function average()
  local image = Native.Graphics.ReadScreen()
  local sum, count = {r = 0, g = 0, b = 0}, 0
  for y = 0, image.Height - 1, 8 do
    for x = 0, image.Width - 1, 8 do
      local pixel = image:GetPixel(x, y)
      sum.r, sum.g, sum.b, count = sum.r + pixel.r, sum.g + pixel.g, sum.b + pixel.b, count + 1
    end
  end
  return {r = sum.r / count, g = sum.g / count, b = sum.b / count}
end
local function shoot(name)
  drive.frames(2)
  drive.screenshot(shots .. "/" .. name .. ".png")
  return average()
end

-- Post-processing follows the effects setting through the quality level.
assert(data.RenderPostProcessing)
local graded = shoot("pipeline_post_on")
Settings.SetEffects(false)
assert(not data.RenderPostProcessing)
local plain = shoot("pipeline_post_off")
local apart = math.abs(graded.r - plain.r) + math.abs(graded.g - plain.g) + math.abs(graded.b - plain.b)
assert(apart > 0.03, apart)
Settings.SetEffects(true)

-- The rain's camera draws over the graded picture: with rain the screen changes, and it stays in the stack.
local manager = Native.DayNightManager.Instance
manager.RainRatio, manager.RainInterval, manager.RainLastTime = 1, 0.2, 30
manager:Reset()
drive.wait(function() return manager.IsRaining end)
drive.frames(40, 1 / 20)
local rainy = shoot("pipeline_stacked_rain")
apart = math.abs(rainy.r - graded.r) + math.abs(rainy.g - graded.g) + math.abs(rainy.b - graded.b)
assert(apart > 0.01, apart)

-- The depth texture is drawn at the nearer two levels only.
local camera = world.camera
camera:StartZoom(0, 0.2, function() end)
drive.frames(30)
assert(camera.CurrentLodLevel == 0 and pipeline.SupportsCameraDepthTexture)
drive.frames(2)
local depths = data.DepthTexture
local brain_lens = brain:GetComponent(Native.Camera)
assert(depths and depths.Width == brain_lens.PixelSize.x)
assert(brain_lens.PixelWidth == brain_lens.PixelSize.x and brain_lens.PixelHeight == brain_lens.PixelSize.y)
local picture = Native.Graphics.Read(depths)
local near, far = 1, 0
for y = 0, picture.Height - 1, 16 do
  for x = 0, picture.Width - 1, 16 do
    local depth = Native.CameraPipelineData.DepthOf(picture:GetPixel(x, y))
    near, far = math.min(near, depth), math.max(far, depth)
  end
end
assert(near < far and near > 0, near .. " " .. far)
-- Unpacked into greys, near dark and far light, at a quarter of the size.
local grey = Native.Texture(picture.Width // 4, picture.Height // 4)
for y = 0, grey.Height - 1 do
  for x = 0, grey.Width - 1 do
    local depth = Native.CameraPipelineData.DepthOf(picture:GetPixel(x * 4, y * 4))
    local shade = math.min(1, (depth - near) / (far - near))
    grey:SetPixel(x, y, {r = shade, g = shade, b = shade, a = 1})
  end
end
local file = io.open(shots .. "/pipeline_depth.png", "wb")
file:write(grey:EncodeToPng())
file:close()
camera:StartZoom(2, 0.2, function() end)
drive.frames(30)
assert(camera.CurrentLodLevel == 2 and not pipeline.SupportsCameraDepthTexture)

-- Near the capital's view range the camera keeps to the limit that a focus gives it. The limit ramps from the range's
-- own at the focus circle to the focus's at the camera circle, which the scripts draw just outside it.
local capital = require("World/Map").capital
capital.cameraRadius = capital.focusRadius + 4
camera:SetCameraPosByViewPos({x = capital.worldPos.x + 20, y = 0, z = capital.worldPos.z}, {x = 0, y = 0, z = 0}, true)
camera:StartZoom(0, 0.2, function() end)
drive.frames(30)
local nearest = camera.CameraDxF
local focus = camera.SceneObject:AddComponent(Native.FocusIn)
focus.additionDistance = nearest + 500
drive.frames(2)
assert(math.abs(camera.AdditionMinDistance - (nearest + 500)) < 1e-3, camera.AdditionMinDistance)
assert(camera.CameraDxF >= nearest + 500, camera.CameraDxF)
-- Within the focus circle the range's own limit holds.
camera:SetCameraPosByViewPos({x = capital.worldPos.x, y = 0, z = capital.worldPos.z}, {x = 0, y = 0, z = 0}, true)
drive.frames(2)
assert(camera.AdditionMinDistance == capital.additionDistance, camera.AdditionMinDistance)
focus.Enabled = false
camera.AdditionMinDistance = 0
capital.cameraRadius = 0

-- A tint fades to nothing with the view's distance beyond the range's view circle.
local material = Native.Material()
local tint = Native.SceneObject("Tint"):AddComponent(Native.LodTintColorDxf)
tint.materials = {material}
tint.dxfRange = {x = 0, y = 100000}
tint.range = {x = 0, y = 3}
tint.affectDistance = 100
local function tinted(offset)
  camera:SetCameraPosByViewPos({x = capital.worldPos.x + offset, y = 0, z = capital.worldPos.z}, {x = 0, y = 0, z = 0},
                               true)
  drive.frames(2)
  camera:SetDxf(camera.CameraDxF + 1)
  return material:GetColor("_Color").r
end
assert(tinted(0) == 1)
local halfway = tinted(capital.viewRadius + 50)
assert(math.abs(halfway - 0.5) < 0.02, halfway)
assert(tinted(capital.viewRadius + 300) == 0)

-- Leaving the screen gives the plain pipeline back.
Screens.Back()
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
assert(not Native.GraphicsSettings.RenderPipeline)
