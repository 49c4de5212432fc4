-- The developer tools in a tall window: each lays its controls out for a portrait screen, so that they are drawn at
-- the size of the packaged screens, lie inside the window, and leave the back button its corner, and lays them out
-- again when the window is turned wide and back. With a folder as its argument it leaves a picture of each tool there.
local Player = dofile("../../sample/tools_player.lua")
local Screens = require("Screens")

Native.ToolsSettings.DataFolder = drive.design_tables .. "../../tools/data"
local size = Native.WidgetStage.Size
assert(size.y > size.x, "a tall window is wanted")

-- The frame of an object of a tool's canvas, in pixels from the bottom left.
local function Frame(path) return Player.Find(path):GetComponent(Native.UiRect).WorldRect end

-- Each tool as it opens in the tall window, turned wide and turned back (lib/tool_shapes.lua).
local Shapes = dofile("lib/tool_shapes.lua")
local Inside = Shapes.Inside
Shapes.EachTool(function(name) Player.Shoot("tall_" .. name) end)
Shapes.LauncherReplay(function(name) Player.Shoot("tall_" .. name) end)
Shapes.Simulator(function(name) Player.Shoot("tall_" .. name) end)

-- The skill editor's lists, its schedule's text and its battle mode are used where they now stand.
Player.Open("SkillEditor", "Skill editor")
local main = Native.UISKMain.Instance
local function Item(list, label)
  local parent = main:LoadObject(list).Transform
  for i = 0, parent.ChildCount - 1 do
    local item = parent:GetChild(i).SceneObject
    if item:GetComponentInChildren(Native.UiText, true).Text == label then return item end
  end
  error("no item " .. label .. " in " .. list)
end
Player.TapObject(Item("@HeroListlayout", "Bram_10011"))
Player.TapObject(Item("@SkillListLaytout", "1001101"))
assert(main.SelectedSkillView and main.SelectedSkillView.SkillModel.SKillType == "1001101")
drive.frames(2)
Player.Shoot("tall_SkillEditor_skill")
Player.TapObject(main:LoadObject("@LuaTextBtn"))
local text = main:LoadObject("@LuaTextInput")
assert(text:GetComponent(Native.UiInputField).Text == main.SelectedSkillText)
assert(text:GetComponent(Native.UiRect).WorldRect.width > size.x * 0.9, "the text fills the width")
Player.Shoot("tall_SkillEditor_text")
-- Turned wide and back with the text open, the text keeps to the width of its window, which it fills, and has the
-- height that its lines take.
local canvas = Player.Find("SkillEditorCanvas"):GetComponent(Native.UiCanvas)
for _, shape in ipairs({"wide", "tall"}) do
  Shapes.Turn()
  local field = text:GetComponent(Native.UiRect).WorldRect
  local window = text.Transform.Parent:GetComponent(Native.UiRect).WorldRect
  local label = text:GetComponent(Native.UiInputField).TextComponent
  local lines = label:GetComponent(Native.UiRect).WorldRect
  local needed = label:PreferredSize(lines.width / canvas.ScaleFactor).y * canvas.ScaleFactor
  assert(math.abs(field.width - window.width) < 1 and field.height >= window.height - 1 and lines.height >= needed - 1,
         ("turned %s, the schedule's text is %.0f by %.0f (its lines %.0f of the %.0f they take) in a window %.0f by %.0f")
           :format(shape, field.width, field.height, lines.height, needed, window.width, window.height))
end
Player.TapObject(main:LoadObject("@LuaTextCloseBtn"))
Player.TapObject(main:LoadObject("@RandomBtn"))
assert(not main.IsSkillEditor)
Inside("SkillEditorCanvas/Main/@EnemeyHeroListPart")
drive.frames(2)
Player.Shoot("tall_SkillEditor_battle")
drive.logs()

-- The launcher's panels still open from their buttons where they now stand.
Player.Open("Launcher", "Battle launcher")
assert(not Player.Find("Launcher/@ReplayTemp").ActiveSelf)
Player.Tap("Launcher/@ReplayBtn")
assert(Player.Find("Launcher/@ReplayTemp").ActiveSelf)
Player.Type("Launcher/@ReplayTemp/@ReplayPathInput", "Nowhere")
Player.Tap("Launcher/@ReplayTemp/@ConfirmReplayTempBtn")
assert(Player.Text("Launcher/Status"):find("There is no battle log \"Nowhere\"", 1, true), Player.Text("Launcher/Status"))
drive.logs()

-- The sequences' caster and target stay in the window, between the buttons and the clips' table, as they move
-- through each sequence, and where they reach across all three fills that band across or down: the camera frames
-- the room they move in, not more.
Player.Open("Sequences", "Sequence clips")
local camera = Native.SceneObject.Find("Camera"):GetComponent(Native.Camera)
local director = Native.SceneObject.Find("Director"):GetComponent(Native.SequenceDirector)
local buttons = Frame("Sequences/@PlayShotBtn").y
local clips = Frame("Sequences/Clips")
local table_top = clips.y + clips.height
local reach = {left = math.huge, right = -math.huge, bottom = math.huge, top = -math.huge}
for _, name in ipairs({"Shot", "Stun", "Ultimate"}) do
  Player.Tap("Sequences/@Play" .. name .. "Btn")
  local frames = 0
  repeat
    for _, figure in ipairs({"Caster", "Target"}) do
      local box = Player.Drawn(figure, camera)
      assert(box.left >= 0 and box.right <= size.x and box.bottom > table_top and box.top < buttons,
             ("%s at %d frames into %s: %.0f to %.0f across, %.0f to %.0f up; the window is %d wide, the table " ..
              "ends at %.0f, the buttons start at %.0f"):format(figure, frames, name, box.left, box.right, box.bottom,
                                                               box.top, size.x, table_top, buttons))
      reach.left, reach.right = math.min(reach.left, box.left), math.max(reach.right, box.right)
      reach.bottom, reach.top = math.min(reach.bottom, box.bottom), math.max(reach.top, box.top)
    end
    if frames == 40 then Player.Shoot("tall_Sequences_" .. name) end
    drive.frames(5)
    frames = frames + 5
  until not director.IsPlaying
end
local across, down = (reach.right - reach.left) / size.x, (reach.top - reach.bottom) / (buttons - table_top)
assert(math.max(across, down) > 0.8, ("the figures take %.2f of the width and %.2f of the height between the buttons " ..
                                       "and the table"):format(across, down))
drive.logs()
