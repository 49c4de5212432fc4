-- The title screen, from which all the others are reached.
local Developer = require("Screens/Developer")
local Screens = require("Screens")
local Settings = require("Settings")

local MENU = {
  {screen = "Puzzles", title = "Puzzles"},
  {screen = "Battle", title = "Battle"},
  {screen = "Building", title = "Explore"},
  {screen = "Story", title = "Story"},
  {screen = "World", title = "World"},
  {screen = "Camp", title = "Camp", kind = "QuietButton"},
}

local Title = {}

function Title:Open()
  self.view:GetChild("greeting").Text = "Welcome, " .. Settings.name
  for _, entry in ipairs(MENU) do
    local button = Native.WidgetPackage.CreateObject("Common", entry.kind or "Button")
    button.Name, button.Title = entry.screen, entry.title
    button.OnClick:Add(function() Screens.Show(entry.screen) end)
    self.view:GetChild("menu"):AddChild(button)
  end
  -- Only a developer's start offers the tools; a player never sees them.
  if Developer.IsOffered() then
    local tools = Native.WidgetPackage.CreateObject("Common", "QuietButton")
    tools.Name, tools.Title, tools.Width = "Developer", "Developer", 220
    tools.Pin = "right top"
    tools.Position = {x = self.view.Width - tools.Width - 24, y = 24}
    tools.OnClick:Add(function() Screens.Show("Developer") end)
    self.view:AddChild(tools)
  end
end

function Title:Back() end

return Title
