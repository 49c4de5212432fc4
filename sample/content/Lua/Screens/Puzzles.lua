-- The list of the puzzles.
local Levels = require("Levels")
local Screens = require("Screens")

local Puzzles = {}

function Puzzles:Open()
  for _, level in ipairs(Levels) do
    local button = Native.WidgetPackage.CreateObject("Common", Levels.Stars(level.name) and "QuietButton" or "Button")
    button.Name, button.Title = level.name, level.title
    button.OnClick:Add(function() Screens.Show("Level", level.name) end)
    self.view:GetChild("levels"):AddChild(button)
  end
end

return Puzzles
