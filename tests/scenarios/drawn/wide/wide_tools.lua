-- The developer tools in a wide window, each turned tall while it is open and back, and the launcher's replay
-- (lib/tool_shapes.lua). With a folder as its argument it leaves a picture of each tool there.
local Player = dofile("../../sample/tools_player.lua")

Native.ToolsSettings.DataFolder = drive.design_tables .. "../../tools/data"
local size = Native.WidgetStage.Size
assert(size.x > size.y, "a wide window is wanted")
local Shapes = dofile("lib/tool_shapes.lua")
local function Shoot(name) Player.Shoot("wide_" .. name) end
Shapes.EachTool(Shoot)
Shapes.LauncherReplay(Shoot)
Shapes.Simulator(Shoot)
