-- The developer tools laid out for the window's shape, whichever shape they open in and when the window is turned to
-- the other while they are open: in a tall window a tool's canvas is drawn at the size of the packaged screens (a
-- landscape area would be half of it), in a wide one at that of the landscape area it was made for, and either way the
-- controls lie inside the window and the heading clears the back button. Each tool is reached by taps from the title,
-- through the developer menu. `shoot(name)` takes a picture, when given.
local Player = dofile("../../sample/tools_player.lua")
local Screens = require("Screens")

local M = {}

-- A tool, its canvas and the controls that must all lie inside the window.
M.TOOLS = {
  {screen = "Launcher", title = "Battle launcher", canvas = "Launcher", heading = "Launcher/Heading",
   controls = {"Launcher/@Battle1v1Btn", "Launcher/@CreateConfigBtn", "Launcher/@ReplayTemp",
               "Launcher/@CreateConfigTemp", "Launcher/Status"}},
  {screen = "SkillEditor", title = "Skill editor", canvas = "SkillEditorCanvas",
   controls = {"SkillEditorCanvas/Main/@BackBtn", "SkillEditorCanvas/Main/@TestBattleLogic",
               "SkillEditorCanvas/Main/@ActionTypeListPart", "SkillEditorCanvas/Main/@ActionListPart",
               "SkillEditorCanvas/Main/@EnemeyHeroListPart", "SkillEditorCanvas/Main/@LuaTextPanel"}},
  {screen = "SquadLayout", title = "Squad layout", canvas = "SquadLayout", heading = "SquadLayout/Heading",
   controls = {"SquadLayout/Side", "SquadLayout/Lists", "SquadLayout/Hint"}},
  {screen = "Bundles", title = "Bundle lists", canvas = "Bundles", heading = "Bundles/Heading",
   controls = {"Bundles/Older5", "Bundles/Newer5", "Bundles/Log", "Bundles/@CompareBtn"}},
  {screen = "Sequences", title = "Sequence clips", canvas = "Sequences", heading = "Sequences/Heading",
   controls = {"Sequences/@PlayShotBtn", "Sequences/@PlayStunBtn", "Sequences/@PlayUltimateBtn", "Sequences/Clips",
               "Sequences/State"}},
}

-- The area that the tools' scenes are laid out in, for a landscape window.
local LANDSCAPE = {x = 1280, y = 720}

-- The frame of an object of a tool's canvas, in pixels from the bottom left.
local function Frame(path) return Player.Find(path):GetComponent(Native.UiRect).WorldRect end

function M.Inside(path)
  local size = Native.WidgetStage.Size
  local frame = Frame(path)
  assert(frame.x >= 0 and frame.y >= 0 and frame.x + frame.width <= size.x + 0.5 and frame.y + frame.height <= size.y + 0.5,
         ("%s lies outside a window of %g by %g: %g, %g, %g by %g"):format(path, size.x, size.y, frame.x, frame.y,
                                                                       frame.width, frame.height))
  return frame
end

-- The back button of a packaged screen, or the tool's own, and the heading beside it.
local function ClearOfBack(heading)
  local back = Screens.current.view:GetChild("back")
  local right = back:LocalToGlobal({x = back.Width, y = back.Height}).x
  assert(Frame(heading).x >= right, heading .. " lies under the back button")
end

-- The tool that is open, laid out for the window as it is now.
function M.Check(tool, when)
  local size = Native.WidgetStage.Size
  local expected = size.y > size.x and size.x / Native.WidgetStage.DesignResolution.x or
                     math.min(size.x / LANDSCAPE.x, size.y / LANDSCAPE.y)
  local scale = Player.Find(tool.canvas):GetComponent(Native.UiCanvas).ScaleFactor
  assert(math.abs(scale - expected) < 0.01, ("%s %s in a window of %g by %g is drawn at %g, not %g"):format(
    tool.screen, when, size.x, size.y, scale, expected))
  -- Hidden panels are measured as their buttons would show them.
  for _, path in ipairs(tool.controls) do
    local object = Player.Find(path)
    local shown = object.ActiveSelf
    object:SetActive(true)
    M.Inside(path)
    object:SetActive(shown)
  end
  if tool.heading then ClearOfBack(tool.heading) end
end

-- Turns the window on its side, and lets the screen lay itself out again.
function M.Turn()
  local size = Native.WidgetStage.Size
  drive.resize(math.floor(size.y), math.floor(size.x))
  drive.frames(3)
end

-- Each tool opened in the window's shape, then turned to the other and back.
function M.EachTool(shoot)
  local shape = Native.WidgetStage.Size.y > Native.WidgetStage.Size.x and "tall" or "wide"
  local other = shape == "tall" and "wide" or "tall"
  for _, tool in ipairs(M.TOOLS) do
    Player.Open(tool.screen, tool.title)
    drive.frames(3)
    M.Check(tool, "opened " .. shape)
    drive.frames(2)
    shoot(tool.screen)
    M.Turn()
    M.Check(tool, "opened " .. shape .. " and turned " .. other)
    shoot(tool.screen .. "_turned")
    M.Turn()
    M.Check(tool, "turned back " .. shape)
    drive.logs()
    -- Escape goes back to the menu, for the next.
    drive.key("escape")
    drive.wait(function() return Screens.current and Screens.current.name == "Developer" and not Screens.changing end)
  end
end

return M
