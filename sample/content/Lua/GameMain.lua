-- The entry script: the Lua host requires it once the asset package is ready, and calls its globals from then on.
local Opening = require("Opening")
local Services = require("Services")
local Screens = require("Screens")
local Settings = require("Settings")
require("Weather")
require("HeroBattle/SkillActions")

function OnUpdate() Screens.Update(Native.Time.DeltaTime) end
function OnEscape() Screens.Back() end
function OnButtonClick() Services.audio:PostEvent("Click") end
function OnLowMemory() collectgarbage() end

Services.ui:InitStablePackageList({"Common"})
Settings.Load()
Opening.Play(function() Screens.Open("Title") end)
Native.TessalLogger.Log("Duskreach has started")
