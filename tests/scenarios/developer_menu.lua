-- A player's start does not offer the developer tools; the title's menu is the game's alone.
local Screens = require("Screens")

drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
assert(not Native.DeveloperMode.IsOn)
assert(Screens.current.view:GetChild("Developer") == nil, "a player is offered the developer tools")
