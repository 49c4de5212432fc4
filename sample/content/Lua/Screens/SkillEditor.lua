-- The skill editor, a developer screen: its scene holds the editor, which reads the heroes, skills and presentation
-- schedules of the tools' folder (Native.ToolsSettings.DataFolder) when it opens. Nothing it does is stored; the
-- schedule's text is shown to be copied.
local SkillEditor = {scene = "SkillEditor"}

local function Control(name) return Native.UISKMain.Instance:LoadObject(name) end

function SkillEditor:Open()
  local panel, text = Control("@LuaTextPanel"), Control("@LuaTextInput"):GetComponent(Native.UiInputField)
  Control("@LuaTextBtn"):GetComponent(Native.UiButton).OnClick:Add(function()
    text.Text = Native.UISKMain.Instance.SelectedSkillText
    panel:SetActive(true)
  end)
  Control("@LuaTextCloseBtn"):GetComponent(Native.UiButton).OnClick:Add(function() panel:SetActive(false) end)
end

return SkillEditor
