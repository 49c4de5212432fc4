-- The world map, seen through its camera: a finger drags it and throws it, two fingers or the wheel zoom it through
-- three levels, and a tap glides the view to the ground that was tapped. The detail levels show and hide the trees,
-- the village's clutter, the far towns and their beacons, and the labels grow and make way for higher ones. Day turns
-- to night and back, and now and then it rains: the scene's day-and-night manager tells `SceneManager.WeatherChange`.
-- The rain's camera is stacked on the main one, after its picture is graded.
local World = {scene = "World", moving = true}

local Screens = require("Screens")
local Weather = require("Weather")
local Troops = require("World/Troops")
local Map = require("World/Map")
local LEVELS = {"Village", "Valley", "Realm"}
local lod = Native.Tessal.Services.LodService.Api.Facade.LodSystem.That

function World:Open()
  -- Its pipeline grades the picture where the effects are on, and draws depths at the nearer levels.
  local depths = Native.SceneObject.Find("Root/Depths"):GetComponent(Native.LodDepthCapture)
  Native.Util.Render.SetRenderPipeline(depths.renderPipelineAsset)
  self.camera = Native.WorldCamera.Instance
  Weather.listener = function() self:ShowWeather() end
  self:ShowWeather()
  self.focus = self.camera:GetComponent(Native.FocusCameraOnItem)
  Map.Open(self)
  self.camera:Init(2000)
  self:FitVillage()
  require("World/Territory").Show()
  self.glides = 0
  self.onLevel = function() self:ShowLevel(lod.LodChange.CurrentLodLevel) end
  lod.LodChangeDispatcher:AddHandler(self.onLevel)
  self.camera:GetComponent(Native.TouchMgr).OnInputClick:Add(function(point) self:Tap(point) end)
  self.view:GetChild("nearer").OnClick:Add(function() self:Step(-1) end)
  self.view:GetChild("farther").OnClick:Add(function() self:Step(1) end)
  self.view:GetChild("city").OnClick:Add(function() Screens.Show("City") end)
  self.view:GetChild("home").OnClick:Add(function() self:GoHome() end)
  -- The keep, turned in the corner: a model rendered into an image of the layout.
  self.portrait = Native.RenderImage.Create(self.view:GetChild("portrait"))
  self.portrait:LoadModel("World", "Keep")
  -- Behind the keep, drawn into its picture, the evening sky of the layout's hidden image.
  self.portrait:SetBackground(self.view:GetChild("portraitSky"))
  self.portrait.Fps = 10
  Troops.Open()
  self.fog = require("World/Fog").Open()
end

-- Beyond the land that the fog has lifted from there is nothing to see: the screen offers the way back.
local LOST_CELLS = 3

function World:Update(seconds)
  Troops.Update(seconds)
  -- A window that changes its shape needs the village fitted to it again.
  local pixels = self.camera.Cam.PixelSize
  if pixels.x ~= self.fitted.x or pixels.y ~= self.fitted.y then self:FitVillage() end
  self.view:GetChild("home").Visible = not self.fog:LandNear(self.camera.ViewCenter, LOST_CELLS)
end

function World:GoHome()
  local hall = Map.capital.Transform.Position
  self.focus:FocusCameraOnTarget({x = hall.x, y = 0, z = hall.z}, 0.6, function() end)
end

-- The labels of the village: at the nearest zoom, with the view on the hall, each of them is seen whole below the
-- screen's header. A narrow window shows less ground across, and a header takes a share of a short one, so the
-- nearest zoom stays as far out as they need, never past the village's own level.
World.VILLAGE_LABELS = {"Capital", "Mill", "Smithy"}
local MARGIN = 12

-- Where a world point falls in the window at a DxF, with the view on `centre`, in pixels from the top left.
local function Project(setting, centre, point, pixels)
  local forward = setting.Forward
  local right = {x = forward.z, y = 0, z = -forward.x}
  local across = math.sqrt(right.x ^ 2 + right.z ^ 2)
  right = {x = right.x / across, y = 0, z = right.z / across}
  local up = {x = forward.y * right.z - forward.z * right.y, y = forward.z * right.x - forward.x * right.z,
              z = forward.x * right.y - forward.y * right.x}
  local d = setting.distance
  local rel = {x = point.x - centre.x + forward.x * d, y = point.y - centre.y + forward.y * d,
               z = point.z - centre.z + forward.z * d}
  local function dot(v) return rel.x * v.x + rel.y * v.y + rel.z * v.z end
  local depth, spread = dot(forward), math.tan(math.rad(setting.fieldOfView) / 2)
  return {x = pixels.x / 2 * (1 + dot(right) / (depth * spread * pixels.x / pixels.y)),
          y = pixels.y / 2 * (1 - dot(up) / (depth * spread))}
end

-- Whether every village label lies inside `band` (pixels from the top left) at that DxF.
function World:VillageFits(dxf, band)
  local lod = self.camera.cameraLodSetting
  local percent = lod:GetPercentByDxF(dxf)
  local setting = lod:CalcSetting(percent)
  local centre = Map.capital.Transform.Position
  local pixels = self.camera.Cam.PixelSize
  local turn = self.camera.Transform
  -- Looked up under the labels' parent, which finds them hidden too, as they are at the far zoom.
  local labels = Native.SceneObject.Find("/Root").Transform:Find("Labels")
  for _, name in ipairs(World.VILLAGE_LABELS) do
    local label = labels:Find(name).SceneObject
    local text = label:GetComponent(Native.WorldText)
    local size = text:PreferredSize(0)
    local half = {x = size.x / text.PixelsPerUnit / 2, y = size.y / text.PixelsPerUnit / 2}
    local at, right, up = label.Transform.Position, turn.Right, turn.Up
    for _, corner in ipairs({{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) do
      local sx, sy = corner[1] * half.x, corner[2] * half.y
      local point = Project(setting, centre, {x = at.x + right.x * sx + up.x * sy, y = at.y + right.y * sx + up.y * sy,
                                              z = at.z + right.z * sx + up.z * sy}, pixels)
      if point.x < band.left or point.x > band.right or point.y < band.top or point.y > band.bottom then return false end
    end
  end
  return true
end

function World:FitVillage()
  local pixels = self.camera.Cam.PixelSize
  self.fitted = pixels
  local stage = Native.WidgetStage.Size
  local function Bottom(name)
    local widget = self.view:GetChild(name)
    return widget:LocalToGlobal({x = 0, y = widget.Size.y}).y * pixels.y / stage.y
  end
  local function Top(name) return self.view:GetChild(name):LocalToGlobal({x = 0, y = 0}).y * pixels.y / stage.y end
  local band = {left = MARGIN, right = pixels.x - MARGIN, top = Bottom("header") + MARGIN, bottom = Top("city") - MARGIN}
  local settings = self.camera.cameraLodSetting.settings
  local nearest, next = settings[1].fieldOfView * settings[1].distance, settings[2].fieldOfView * settings[2].distance
  local dxf = nearest
  while not self:VillageFits(dxf, band) and dxf * 1.02 < next do dxf = dxf * 1.02 end
  -- The bound is the DxF that the camera reaches when it zooms to it, which may lie a little short of the one asked
  -- for: a camera short of its bound springs back out.
  local lod = self.camera.cameraLodSetting
  for _ = 1, 4 do
    local percent = lod:GetPercentByDxF(dxf)
    dxf = math.min(dxf, lod:CalcSetting(percent).DxF)
  end
  self.camera.AdditionMinDistance = dxf
end

-- The sky beyond the map darkens with the night. While the screen changes, or the game quits, the scene may be gone
-- already.
function World:ShowWeather()
  self.view:GetChild("weather").Text = Weather.Text()
  local brain = Native.SceneObject.Find("Root/CameraBrain")
  if brain then brain:GetComponent(Native.Camera).BackgroundColor = Weather.night and "#232B4A" or "#9CC3E0" end
end

-- The level's name; the buttons that lead no further are greyed.
function World:ShowLevel(level)
  self.view:GetChild("level").Text = LEVELS[level + 1]
  self.view:GetChild("nearer").Grayed = level == 0
  self.view:GetChild("farther").Grayed = level == #LEVELS - 1
end

-- One level in or out, from the level the camera is at.
function World:Step(by)
  local level = math.max(0, math.min(#LEVELS - 1, self.camera.CurrentLodLevel + by))
  self.camera:StartZoom(level, 0.5, function() end)
end

function World:Tap(point)
  local hit, ground = self.camera:RayCastGround({x = point.x, y = point.y, z = 0})
  if not hit then return end
  self.focus:FocusCameraOnTarget(ground, 0.6, function(arrived) if arrived then self.glides = self.glides + 1 end end)
end

function World:Close()
  Native.Util.Render.SetRenderPipeline(nil)
  Map.Close()
  lod.LodChangeDispatcher:RemoveHandler(self.onLevel)
  Weather.listener = nil
  self.portrait:Dispose()
  Troops.Close()
end

return World
