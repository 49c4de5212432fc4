-- What the player has chosen. It outlasts a restart: the name in an encrypted data file, the rest in the preferences.
local Services = require("Services")

local Settings = {}

function Settings.SetName(name)
  Settings.name = name
  Native.FileUtils.SetData("Player/Name", name)
end

function Settings.SetMusic(on)
  Settings.music = on
  Native.Preferences.SetInt("music", on and 1 or 0)
  Services.audio:PostEvent(on and "PlayMusic" or "StopMusic")
end

function Settings.SetEffects(on)
  Settings.effects = on
  Native.Preferences.SetInt("effects", on and 1 or 0)
  Services.quality.QualityLevel = on and Native.QualityLevel.Level3 or Native.QualityLevel.Level1
end

function Settings.Load()
  local name = Native.FileUtils.GetData("Player/Name")
  Settings.name = name ~= "" and name or "Wanderer"
  Settings.SetMusic(Native.Preferences.GetInt("music", 1) == 1)
  Settings.SetEffects(Native.Preferences.GetInt("effects", 1) == 1)
end

return Settings
