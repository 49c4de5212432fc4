-- The skill editor, a developer screen: its scene holds the editor, which reads the heroes, skills and presentation
-- schedules of the tools' folder (Native.ToolsSettings.DataFolder) when it opens. Nothing it does is stored; the
-- schedule's text is shown to be copied.
local Developer = require("Screens/Developer")
local Screens = require("Screens")

local SkillEditor = {scene = "SkillEditor"}

local function Control(name) return Native.UISKMain.Instance:LoadObject(name) end

function SkillEditor:Open()
  local panel, field = Control("@LuaTextPanel"), Control("@LuaTextInput")
  local text, rect = field:GetComponent(Native.UiInputField), field:GetComponent(Native.UiRect)
  local scroll = field.Transform.Parent:GetComponent(Native.UiScroll)
  local window = rect.SizeDelta
  Control("@LuaTextBtn"):GetComponent(Native.UiButton).OnClick:Add(function()
    text.Text = Native.UISKMain.Instance.SelectedSkillText
    -- The field grows with the text, and the window scrolls over it from the top. The field gives its label the
    -- text only when it next updates, so the label is measured with it now.
    local label = text.TextComponent
    label.Text = text.Text
    local inset = label:GetComponent(Native.UiRect).SizeDelta  -- negative: the label stretches inside the field
    local height = label:PreferredSize(window.x + inset.x).y - inset.y + 10
    rect.SizeDelta = {x = window.x, y = math.max(window.y, height)}
    scroll.Offset = {x = 0, y = 0}
    panel:SetActive(true)
  end)
  Control("@LuaTextCloseBtn"):GetComponent(Native.UiButton).OnClick:Add(function() panel:SetActive(false) end)
  -- The editor's panels fill the window, so its way back is a button of its own top bar.
  Control("@BackBtn"):GetComponent(Native.UiButton).OnClick:Add(Screens.Back)
end

SkillEditor.Back = Developer.Return

return SkillEditor
