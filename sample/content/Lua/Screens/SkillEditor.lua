-- The skill editor, a developer screen: its scene holds the editor, which reads the heroes, skills and presentation
-- schedules of the tools' folder (Native.ToolsSettings.DataFolder) when it opens. Nothing it does is stored; the
-- schedule's text is shown to be copied.
local BattleEntry = require("Tools/BattleEntry")
local Developer = require("Screens/Developer")
local Screens = require("Screens")
local Shape = require("Tools/Shape")

local SkillEditor = {scene = "SkillEditor"}

-- In a tall window the top bar takes two rows, the four lists stand above the actions, whose panel spans them, the
-- two sides of a battle one above the other, and the schedule's text fills the height.
local TALL = {
  ["Main"] = {0, 0, 720, 1280},
  ["Main/@SwitchBtn"] = {10, -10},
  ["Main/@SaveBtn"] = {170, -10},
  ["Main/@RandomBtn"] = {270, -10},
  ["Main/@ReviewBtn"] = {370, -10},
  ["Main/@BackBtn"] = {590, -10},
  ["Main/@RemoteURIInput"] = {10, -56},
  ["Main/@RunBtn"] = {290, -56},
  ["Main/@DoAIBtn"] = {430, -56},
  ["Main/@TestBattleLogic"] = {570, -56, 140, 36},
  ["Main/Heroes"] = {10, -102, 160, 560},
  ["Main/Heroes/HeroScroll"] = {6, -40, 148, 510},
  ["Main/@SkillPart"] = {180, -102, 140, 560},
  ["Main/@SkillPart/SkillScroll"] = {6, -40, 128, 510},
  ["Main/@TriggerTypePart"] = {330, -102, 185, 560},
  ["Main/@TriggerTypePart/@TriggerTypeListLayout"] = {6, -40, 173, 510},
  ["Main/@ActionTypeListPart"] = {525, -102, 185, 560},
  ["Main/@ActionTypeListPart/@ActionTypeListLayout"] = {6, -40, 173, 510},
  ["Main/@ActionListPart"] = {10, -672, 700, 600},
  ["Main/@ActionListPart/ActionScroll"] = {0, -40, 700, 526},
  ["Main/@ActionListPart/@LuaTextBtn"] = {550, -4},
  ["Main/@ActionListPart/Hint"] = {8, -568},
  ["Main/@SelfHeroListPart"] = {180, -102, 530, 560},
  ["Main/@SelfHeroListPart/@SelfHeroLayout"] = {6, -62, 518, 490},
  ["Main/@EnemeyHeroListPart"] = {180, -672, 530, 600},
  ["Main/@EnemeyHeroListPart/@EnemyHeroLayout"] = {6, -62, 518, 530},
  ["Main/@LuaTextPanel"] = {10, -102, 700, 1168},
  ["Main/@LuaTextPanel/@LuaTextCloseBtn"] = {600, -6},
  ["Main/@LuaTextPanel/LuaTextScroll"] = {12, -40, 676, 1116},
  ["Main/@LuaTextPanel/LuaTextScroll/@LuaTextInput"] = {0, 0, 676, 1116},
}

-- What the editor held only in memory as a test battle took the window: the editor that opens next takes it up, and
-- stands as it was left.
SkillEditor.kept = nil

local LOG_ERROR = 0  -- the type of a log line that is an error

local function Control(name) return Native.UISKMain.Instance:LoadObject(name) end

-- The editor tells only its log what it did: the line at the bottom says the latest of it, until the next.
function SkillEditor:Say(text)
  local status = Native.SceneObject.Find("SkillEditorCanvas").Transform:Find("Main/Status")
  status:Find("Text"):GetComponent(Native.UiText).Text = text
  status.SceneObject:SetActive(text ~= "")
end

-- What the editor logs that a developer must see: its refusals and a formation that cannot be fetched. Without the
-- design tables the line says so once, rather than the table's line and one for each hero.
function SkillEditor:Heard(text, type)
  if text:find("^Download Error:") then return self:Say("The formation could not be fetched. " .. text) end
  if self.no_skills and (text:find("^Cannot read the table ") or text:find("^没有加载过配置表")) then return end
  if type == LOG_ERROR then self:Say(text) end
end

-- The schedule's text takes the window of the layout for the window's shape, and keeps its text through a change.
function SkillEditor:Reshape()
  Shape.Fit(self, Native.SceneObject.Find("SkillEditorCanvas"), TALL)
  self.text_window = Control("@LuaTextInput"):GetComponent(Native.UiRect).SizeDelta
  if Control("@LuaTextPanel").ActiveSelf then self:FitText() end
end

-- The field grows with the text, and the window scrolls over it. The field gives its label the text only when it
-- next updates, so the label is measured with it now.
function SkillEditor:FitText()
  local field = Control("@LuaTextInput")
  local text, rect, window = field:GetComponent(Native.UiInputField), field:GetComponent(Native.UiRect), self.text_window
  local label = text.TextComponent
  label.Text = text.Text
  local inset = label:GetComponent(Native.UiRect).SizeDelta  -- negative: the label stretches inside the field
  local height = label:PreferredSize(window.x + inset.x).y - inset.y + 10
  rect.SizeDelta = {x = window.x, y = math.max(window.y, height)}
end

function SkillEditor:Open()
  local panel, field = Control("@LuaTextPanel"), Control("@LuaTextInput")
  local text = field:GetComponent(Native.UiInputField)
  local scroll = field.Transform.Parent:GetComponent(Native.UiScroll)
  Control("@LuaTextBtn"):GetComponent(Native.UiButton).OnClick:Add(function()
    text.Text = Native.UISKMain.Instance.SelectedSkillText
    self:FitText()
    scroll.Offset = {x = 0, y = 0}
    panel:SetActive(true)
  end)
  Control("@LuaTextCloseBtn"):GetComponent(Native.UiButton).OnClick:Add(function() panel:SetActive(false) end)
  self:Say("")
  self.unhear = Developer.Hear(function(line, type) self:Heard(line, type) end)
  BattleEntry.Say = function(line) self:Say(line) end
  -- Fetching a formation may take a while: the line says it has begun.
  Control("@RunBtn"):GetComponent(Native.UiButton).OnClick:Add(function()
    local address = Control("@RemoteURIInput"):GetComponent(Native.UiInputField).Text
    if address ~= "" then self:Say(("Fetching the formation from %s ..."):format(address)) end
  end)
  -- The editor's panels fill the window, so its way back is a button of its own top bar.
  Control("@BackBtn"):GetComponent(Native.UiButton).OnClick:Add(Screens.Back)
end

-- What a hero's skills say as the editor read or last saved them; edits beyond that exist only in memory.
local function Stored(hero)
  local texts = {}
  for _, skill in ipairs(hero.SkillModelList) do texts[#texts + 1] = skill:SerializeToString() end
  return table.concat(texts, "\n")
end

local function Heroes()
  local editor = Native.SkillEditor.Instance
  return editor and editor.HeroModelList or {}
end

-- A test battle is about to take the window.
function SkillEditor:Keep() SkillEditor.kept = {workspace = Native.UISKMain.Instance:Keep(), stored = self.stored} end

-- The editor reads its folder as it starts, after the screen has opened; after a test battle it takes up what it
-- kept instead, and what was stored before.
function SkillEditor:Update()
  local main = Native.UISKMain.Instance
  if self.stored or #Heroes() == 0 or #main._heroViewList == 0 then return end
  local kept = SkillEditor.kept
  if kept then
    main:Resume(kept.workspace)
    self.stored, SkillEditor.kept = kept.stored, nil
  end
  if not self.stored then
    self.stored = {}
    local skills = 0
    for _, hero in ipairs(Heroes()) do
      self.stored[hero.HeroType] = Stored(hero)
      skills = skills + #hero.SkillModelList
    end
    self.no_skills = skills == 0
    if self.no_skills then
      self:Say(("No hero has a skill: the design tables beside the tools folder %s are missing or unreadable.")
        :format(Native.ToolsSettings.DataFolder))
    end
  end
  -- "Save" stores the chosen hero: what it says is stored from then on.
  Control("@SaveBtn"):GetComponent(Native.UiButton).OnClick:Add(function()
    local view = Native.UISKMain.Instance.SelectedHeroView
    if view then self.stored[view.HeroModel.HeroType] = Stored(view.HeroModel) end
  end)
end

function SkillEditor:Edited()
  for _, hero in ipairs(self.stored and Heroes() or {}) do
    if Stored(hero) ~= self.stored[hero.HeroType] then return true end
  end
  return false
end

function SkillEditor:Close()
  self.unhear()
  BattleEntry.Say = BattleEntry.Log
end

-- The editor's panels are drawn over the screens' questions: while one asks, they step aside, their state kept.
function SkillEditor:Pause(paused)
  Native.SceneObject.Find("SkillEditorCanvas"):GetComponent(Native.UiCanvas).Enabled = not paused
end

-- Escape closes what stands topmost first: the menu, then the schedule's text; then it leaves, asking first while
-- edits exist only in memory.
function SkillEditor:Back()
  local menu = Native.UISKMouseMenu.Instance
  local container = menu and menu:LoadObject("@MenuContainer")
  if container and container.ActiveSelf then return menu:HideMenu() end
  local panel = Control("@LuaTextPanel")
  if panel and panel.ActiveSelf then return panel:SetActive(false) end
  if self:Edited() then
    return Screens.Ask("Leave the skill editor?\nEdits that are not saved will be lost.", Developer.Return)
  end
  Developer.Return()
end

return SkillEditor
