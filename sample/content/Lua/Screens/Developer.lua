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

-- Lets a tool's screen hear its tool's log while it is open: `hear(text, type)` is given each line, a frame after it
-- was logged, and the game's own listener, if any, still hears every line. Returns what stops it.
function Developer.Hear(hear)
  local listener, was_logging = logMessageReceived, Native.TessalLogger.EnableLog
  Native.TessalLogger.EnableLog = true
  logMessageReceived = function(text, type, ...)
    hear(text, type)
    if listener then return listener(text, type, ...) end
  end
  return function()
    logMessageReceived = listener
    Native.TessalLogger.EnableLog = was_logging
  end
end

-- The tools go back to this menu, and it to the title.
function Developer.Return() Screens.Show("Developer") end

return Developer
