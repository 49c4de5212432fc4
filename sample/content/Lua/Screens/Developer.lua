-- The developer tools, reached from the title screen when the game was started with "--developer".
local Screens = require("Screens")
require("Tools/BattleEntry")

-- One line for each tool: the screen that shows it, and its title.
local TOOLS = {
  {screen = "Launcher", title = "Battle launcher"},
  {screen = "SquadLayout", title = "Squad layout"},
  {screen = "Sequences", title = "Sequence clips"},
  {screen = "Bundles", title = "Bundle lists"},
  {screen = "SkillEditor", title = "Skill editor"},
}

local Developer = {}

function Developer.IsOffered() return Native.DeveloperMode.IsOn end

function Developer:Open()
  for _, tool in ipairs(TOOLS) do
    local button = Native.WidgetPackage.CreateObject("Common", "QuietButton")
    button.Name, button.Title = tool.screen, tool.title
    button.OnClick:Add(function() Screens.Show(tool.screen) end)
    self.view:GetChild("menu"):AddChild(button)
  end
end

-- The tools go back to this menu, and it to the title.
function Developer.Return() Screens.Show("Developer") end

return Developer
