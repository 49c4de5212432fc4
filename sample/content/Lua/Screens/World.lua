-- The world map, seen through its camera: a finger drags it and throws it, two fingers or the wheel zoom it through
-- three levels, and a tap glides the view to the ground that was tapped. The detail levels show and hide the trees,
-- the village's clutter, the far towns and their beacons, and the labels grow and make way for higher ones. Day turns
-- to night and back, and now and then it rains: the scene's day-and-night manager tells `SceneManager.WeatherChange`.
local World = {scene = "World"}

local LEVELS = {"Village", "Valley", "Realm"}
local lod = Native.Tessal.Services.LodService.Api.Facade.LodSystem.That

-- What the weather keys change on the screen.
local WEATHER = {
  MainInNight = {night = true}, MainNotInNight = {night = false},
  MainInRaining = {raining = true}, MainNotInRaining = {raining = false},
}

function World:Open()
  self.weather = {night = false, raining = false, heard = {}}
  SceneManager = SceneManager or {}
  SceneManager.WeatherChange = function(key) self:Weather(key) end
  self:ShowWeather()
  self.camera = Native.WorldCamera.Instance
  self.focus = self.camera:GetComponent(Native.FocusCameraOnItem)
  self.camera:Init(2000)
  self.glides = 0
  self.onLevel = function() self:ShowLevel(lod.LodChange.CurrentLodLevel) end
  lod.LodChangeDispatcher:AddHandler(self.onLevel)
  self.camera:GetComponent(Native.TouchMgr).OnInputClick:Add(function(point) self:Tap(point) end)
  self.view:GetChild("nearer").OnClick:Add(function() self:Step(-1) end)
  self.view:GetChild("farther").OnClick:Add(function() self:Step(1) end)
end

function World:Weather(key)
  local heard = self.weather.heard
  heard[#heard + 1] = key
  for name, value in pairs(WEATHER[key] or {}) do self.weather[name] = value end
  if self.view then self:ShowWeather() end
end

function World:ShowWeather()
  local weather = self.weather
  self.view:GetChild("weather").Text = (weather.night and "Night" or "Day") .. (weather.raining and ", rain" or "")
end

function World:ShowLevel(level) self.view:GetChild("level").Text = LEVELS[level + 1] end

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
  lod.LodChangeDispatcher:RemoveHandler(self.onLevel)
  SceneManager.WeatherChange = nil
end

return World
