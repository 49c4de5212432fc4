-- The weather of the world scenes, as their day-and-night manager tells it through `SceneManager.WeatherChange`. It
-- is kept here, from the first start, so that a scene that tells it while it loads finds someone listening.
local Weather = {
  night = false,
  raining = false,
  heard = {},      -- every key, in order, for whoever wants to look back
  listener = nil,  -- called after each change, by the screen that shows the weather
}

local CHANGES = {
  MainInNight = {night = true}, MainNotInNight = {night = false},
  MainInRaining = {raining = true}, MainNotInRaining = {raining = false},
}

function Weather.Change(key)
  Weather.heard[#Weather.heard + 1] = key
  for name, value in pairs(CHANGES[key] or {}) do Weather[name] = value end
  if Weather.listener then Weather.listener() end
end

function Weather.Text() return (Weather.night and "Night" or "Day") .. (Weather.raining and ", rain" or "") end

SceneManager = SceneManager or {}
SceneManager.WeatherChange = Weather.Change

return Weather
