-- A short story. It is told by the flowchart of its scene; this screen gives it the controls.
local Screens = require("Screens")

local Story = {scene = "Story", moving = true}

function Story:Open()
  local object = Native.SceneObject.Find("Story")
  local flowchart = object:GetComponent(Native.Flowchart)
  local skip, hint = self.view:GetChild("skip"), self.view:GetChild("hint")
  local usual_hint = hint.Text

  self.skipper = object:GetComponent(Native.FlowchartSkip)
  self.skipper:SetIsCanSpeedUp(true)
  skip.OnClick:Add(function() self.skipper:Skip() end)

  flowchart.OnIsTouchOnUI = function() return self:IsPointerOnButton() end
  flowchart.OnSkipBtnEnable:Add(function(enabled) skip.Visible = enabled end)
  flowchart.OnTimeScale:Add(function(scale) hint.Text = scale > 1 and ("Hurrying: x%d"):format(scale) or usual_hint end)
  flowchart.OnStoryClose:Add(function() self.over = true end)
  self.flowchart = flowchart
end

function Story:IsPointerOnButton()
  local point = Native.Input.PointerPosition
  return Native.WidgetStage.HitTest({x = point.x, y = Native.WidgetStage.Size.y - point.y}) ~= nil
end

-- Asked again each frame: a skipped story may be over before the transition that brought it. A line written whole
-- waits for a tap, and nothing moves until it comes: the screen rests.
function Story:Update()
  if self.over then Screens.Show("Title") end
  local dialog = Native.SceneObject.Find("Dialog")
  local writer = dialog and dialog:GetComponent(Native.DialogWriter)
  self.moving = not (writer and writer.IsWaitingForInput)
end

function Story:Close()
  if self.flowchart.IsDestroyed then return end
  self.flowchart:StopAllBlocks()
  self.skipper.Enabled = false
end

return Story
