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

-- The launcher's replay of the battle log "Ruins" (which the build lays out beside the tools' folder) shows what the
-- battle screen's replay shows: a title, the clock, its end, and "Again", which plays it from the start; and its arena
-- stands in the middle of the window. Its Back goes back to the launcher.
function M.LauncherReplay(shoot)
  local size = Native.WidgetStage.Size
  Player.Open("Launcher", "Battle launcher")
  Player.Tap("Launcher/@ReplayBtn")
  Player.Type("Launcher/@ReplayTemp/@ReplayPathInput", "Ruins")
  Player.Tap("Launcher/@ReplayTemp/@ConfirmReplayTempBtn")
  local launcher = Screens.current
  drive.wait(function() return launcher.watch ~= nil end)
  local view = launcher.replay_view
  local function Text(name) return view:GetChild(name).Text end
  assert(Text("title") == "Battle log Ruins" and Text("clock") == "The heroes walk in", Text("title") .. Text("clock"))
  assert(not launcher.view:GetChild("back").Visible, "the launcher's back stands beside the replay's")
  local player = Native.ReplayBattleController.Instance
  drive.wait(function() return player.ReplayStarted end, 60)
  drive.frames(60)
  assert(Text("clock"):match("^%d+%.%d s$"), "the replay's clock shows " .. Text("clock"))
  local lens = Native.Camera.Main
  local arena = lens:WorldToScreenPoint(player.Room.RoomObj.Transform:Find("BattleArea").Position)
  assert(math.abs(arena.x - size.x / 2) < 0.02 * size.x and math.abs(arena.y - size.y / 2) < 0.05 * size.y,
         ("the launcher's replay has its arena at %.0f, %.0f of a window of %g by %g"):format(arena.x, arena.y, size.x,
                                                                                         size.y))
  shoot("launcher_replay")
  drive.wait(function() return view:GetChild("over").Visible end, 120)
  drive.frames(1)
  assert(Text("over") == "The battle is over" and Text("clock") == "", Text("over") .. Text("clock"))
  shoot("launcher_replay_end")
  Player.TapWidget(view:GetChild("again"))
  assert(not view:GetChild("over").Visible and not player.ReplayStarted and not player.IsReplayEnd,
         "Again did not play the log from the start")
  assert(Text("clock") == "The heroes walk in", Text("clock"))
  drive.wait(function() return player.ReplayStarted end, 60)
  drive.frames(10)
  assert(player.ReplayTime < 1, "Again played on from " .. player.ReplayTime)
  Player.TapWidget(view:GetChild("back"))
  drive.wait(function() return Screens.current and Screens.current.name == "Launcher" and not Screens.changing end)
  drive.wait(function() return Native.SceneObject.Find("Launcher") ~= nil end)
  assert(Screens.current.view:GetChild("back").Visible and Screens.current.replay_view == nil)
  drive.logs()
end

-- The battle simulator, reached by taps from the title through the battle screen, composes its troops over the whole
-- window: each hero's cells and the controls above them lie inside it, none over another, and they spread over most
-- of its width and more than half its height, in the window's shape and turned to the other.
function M.Simulator(shoot)
  if Screens.current.name ~= "Title" then
    Screens.Show("Title")
    drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
  end
  Player.TapWidget(Screens.current.view:GetChild("menu.Battle"))
  drive.wait(function() return Screens.current and Screens.current.name == "Battle" and not Screens.changing end)
  Player.TapWidget(Screens.current.view:GetChild("simulator"))
  Player.TapWidget(Screens.question.view:GetChild("panel.leave"))
  drive.wait(function() return Screens.current and Screens.current.name == "Simulator" and not Screens.changing end)
  local screens = "Canvas/Root/Simulator/"
  local cfg = screens .. "PanelSimple/Cfg/"
  local heroes = cfg .. "PanelSelectHero/"
  Player.Tap(screens .. "Entry/BtnSimple")
  Player.Tap(screens .. "PanelSimple/Entry/BtnDiy")
  Player.Type(heroes .. "InputHeroNum", "5")
  Player.Tap(cfg .. "FromCfg/BtnRandom")
  local controls = {cfg .. "Tab0", cfg .. "Tab1", cfg .. "Tab2", cfg .. "BtnQuit", cfg .. "FromCfg/BtnRandom"}
  for _, name in ipairs({"HeroNumber", "InputHeroNum", "Fetter", "Save", "Power", "PowerAll", "PowerUnit", "PowerHero"}) do
    controls[#controls + 1] = heroes .. name
  end
  for row = 0, 4 do
    for _, cell in ipairs({"Star id", "Hero", "Star", "Lead", "Level", "Skill", "Tattoo", "Units", "Unit kind"}) do
      controls[#controls + 1] = ("%sHero%d/%sCaption"):format(heroes, row, cell)
    end
    for _, cell in ipairs({"Id", "Name", "Star", "Lead", "Level", "Skill", "Tattoo", "Units", "UnitKind"}) do
      controls[#controls + 1] = ("%sHero%d/%s"):format(heroes, row, cell)
    end
  end
  local function Spread(when)
    local size = Native.WidgetStage.Size
    local frames, low, high = {}, {x = math.huge, y = math.huge}, {x = -math.huge, y = -math.huge}
    for i, path in ipairs(controls) do
      assert(Player.Find(path).ActiveInHierarchy, path .. " is hidden")
      local frame = M.Inside(path)
      for j = 1, i - 1 do
        local other = frames[j]
        assert(frame.x + frame.width <= other.x + 0.5 or other.x + other.width <= frame.x + 0.5 or
                 frame.y + frame.height <= other.y + 0.5 or other.y + other.height <= frame.y + 0.5,
               ("the simulator %s has %s over %s"):format(when, path, controls[j]))
      end
      frames[i] = frame
      low.x, low.y = math.min(low.x, frame.x), math.min(low.y, frame.y)
      high.x, high.y = math.max(high.x, frame.x + frame.width), math.max(high.y, frame.y + frame.height)
    end
    local across, down = (high.x - low.x) / size.x, (high.y - low.y) / size.y
    assert(across > 0.8 and down > 0.6, ("the simulator %s composes over %.2f of the width and %.2f of the height of " ..
                                         "a window of %g by %g"):format(when, across, down, size.x, size.y))
  end
  Spread("as it opens")
  shoot("simulator")
  M.Turn()
  shoot("simulator_turned")
  Spread("turned")
  M.Turn()
  Spread("turned back")
  drive.key("escape")
  drive.wait(function() return Screens.current and Screens.current.name == "Battle" and not Screens.changing end)
  drive.logs()
end

return M
