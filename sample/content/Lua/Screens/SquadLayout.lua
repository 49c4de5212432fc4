-- Lays out a squad-battle level: its waves' stay points for both lines, the battle camera's focus points, and the
-- camera's distance and pan ranges. The edits stay in the loaded level's objects; nothing is written.
local Developer = require("Screens/Developer")
local Shape = require("Tools/Shape")

local SquadLayout = {scene = "Tools/SquadLayout"}
local FIRST_LEVEL = "1"

-- In a tall window the panel of the waves stands at the right under the heading, and the focus lists at the bottom.
local TALL = {["Heading"] = {110, -24, 590, 56}, ["BtnUISwitch"] = {24, -100}, ["Side"] = {356, -100},
              ["Hint"] = {24, -960, 672, 36}, ["Lists"] = {24, -1016}}

function SquadLayout:Reshape() Shape.Fit(self, Native.SceneObject.Find("SquadLayout"), TALL) end

function SquadLayout:Open()
  -- The camera takes its gestures as it wakes, so the rig comes up here, and the editor after it.
  local stage = Native.SceneObject.Find("Stage").Transform
  local rig = stage:Find("Rig").SceneObject
  local gestures = rig:GetComponents(Native.DragPinchGesture)
  local camera = rig:AddComponent(Native.MultiBattle.Core.MultiBattleCamera)
  camera.ManipulationGesture, camera.TwoFingerMoveGesture = gestures[1], gestures[2]
  camera._camera = rig.Transform:Find("BattleCamera"):GetComponent(Native.Camera)
  rig:SetActive(true)
  camera:SetCameraDisRange(18, 30)
  self.camera = camera
  local editor = stage:Find("Editor").SceneObject
  editor:GetComponent(Native.BattleScene45Editor).Camera = camera
  editor:SetActive(true)
  self.editor = editor:GetComponent(Native.BattleScene45Editor)
  -- The first level is shown at once, rather than a blank stage until Load.
  local field = Native.SceneObject.Find("SquadLayout").Transform:Find("Side/InputField")
  if field then field:GetComponent(Native.UiInputField).Text = FIRST_LEVEL end
  self.editor:LoadLevelTemplate(FIRST_LEVEL)
  -- The editor reports to its log each point it moves, or that it has none to move: the hint line says it.
  local hint = Native.SceneObject.Find("SquadLayout").Transform:Find("Hint"):GetComponent(Native.UiText)
  self.unhear = Developer.Hear(function(line)
    if line:find("已更新", 1, true) or line:find("^No stay point is chosen") then hint.Text = line end
  end)
end

function SquadLayout:Close() self.unhear() end

SquadLayout.Back = Developer.Return

return SquadLayout
