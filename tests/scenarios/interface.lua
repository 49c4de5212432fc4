-- Packaged screens, their helpers and the input lock, and the gestures that get past the screens to the scene.
local Services = require("Services")
local ui, Util, Lock = Services.ui, Native.Util.UiUtil, Native.Tessal.Services.TouchService.Api.LockInput

local function load(name)
  local loaded
  Services.scenes:LoadScene(name, function() loaded = true end)
  drive.wait(function() return loaded end)
end

-- Holds one finger on each of the points in turn, then lifts it.
local function stroke(...)
  local last
  for _, point in ipairs({...}) do
    drive.touch(0, point.x, point.y, true)
    drive.frames(2)
    last = point
  end
  drive.touch(0, last.x, last.y, false)
  drive.frames(2)
end

require("Screens").Close()
load("Camp")
assert(Native.WidgetPackage.Find("Title") == nil and Native.WidgetPackage.Find("Common"))

local view
ui:LoadCom("Camp", "Main", function(made) view = made end, true)
assert(not view)
drive.wait(function() return view end)
Native.WidgetStage.Root:AddChild(view)
drive.frames(1)

local button, hint = view:GetChild("panel.restart"), view:GetChild("hint")
Util.SetButtonTitle(button, "Again")
assert(button.Title == "Again" and Util.IsInStageRect(button))
Util.SetWithEllipsis(hint, string.rep("ember ", 60), "...")
assert(hint.Text:match("^ember .*%.%.%.$") and #hint.Text < 200)

local fire = Native.SceneObject.Find("Fire")
local typist = fire:AddComponent(Native.UI.PanelTypeEffect)
typist:StartType(hint, 0.05)
drive.frames(5)
assert(typist.IsTyping)
typist:Finish()
assert(not typist.IsTyping)

local heard = {}
local function take() local words = table.concat(heard, " "); heard = {}; return words end
local gestures = fire:GetComponent(Native.TouchMgr)
for _, name in ipairs({"FingerDown", "FingerUp", "DragStart", "DragStop", "PinchStart", "PinchStop", "InputClick"}) do
  gestures["On" .. name]:Add(function() heard[#heard + 1] = name end)
end
button.OnClick:Add(function() heard[#heard + 1] = "Button" end)

local centre = button:LocalToGlobal({x = button.Width / 2, y = button.Height / 2})
local on_button = {x = centre.x, y = Native.WidgetStage.Size.y - centre.y}
local on_fire = Native.Camera.Main:WorldToScreenPoint(fire.Transform.Position)
stroke(on_button)
assert(take() == "Button FingerUp")
stroke(on_fire, {x = on_fire.x + 100, y = on_fire.y})
assert(take() == "FingerDown DragStart DragStop FingerUp")

for _, down in ipairs({true, false}) do
  drive.touch(0, on_fire.x - 50, on_fire.y, down)
  drive.touch(1, on_fire.x + 50, on_fire.y, down)
  drive.frames(2)
end
assert(take() == "PinchStart PinchStop")

local touchable, ray = fire:GetComponent(Native.TouchableMono), Native.Camera.Main:ScreenPointToRay(on_fire)
assert(Services.touch:RayCast(ray) == touchable and Services.touch:IsCast(ray, touchable))
touchable.Enabled = false
assert(Services.touch:RayCast(ray) == nil)

-- A locked screen lets the tap through to the scene, until its listener leaves the lock.
local listener = fire:AddComponent(Native.UiTouchable)
listener:Attach(view)
assert(fire:GetComponent(Native.ITouchableListener) == listener)
Lock.Touchable = false
stroke(on_button)
assert(take() == "FingerDown InputClick FingerUp")
Lock.Remove(listener)
assert(listener.CanTouch and not Lock.Touchable)
Lock.Add(listener)
assert(not view.Touchable)
Lock.Touchable = true

-- The guarded setters ignore what is missing or disposed.
local loader, list = Native.UiLoaderExt(), Native.ListWidget()
for _, widget in ipairs({view, loader, list}) do widget:Dispose() end
drive.frames(2)
for _, widgets in ipairs({{}, {button, list, loader}}) do
  Util.SetButtonTitle(widgets[1], "Gone")
  Util.SetGListNumItems(widgets[2], 3)
  Util.SetGListItemRenderer(widgets[2], print)
  Util.SetGLoaderUrl(widgets[3], "nonsense")
end

load("Empty")
assert(Native.WidgetPackage.Find("Camp"))
ui:IncRef("Camp", -1)
assert(ui:UnloadUnusedAssets() and Native.WidgetPackage.Find("Camp") == nil)
