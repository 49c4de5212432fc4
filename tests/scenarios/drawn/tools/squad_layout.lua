-- The squad-battle layout editor, from the developer menu: a level is loaded by name, a wave's monster stay point
-- is marked, moved by a right click and applied, a wave is added, and in camera mode a focus point is taken and the
-- distance typed. With a folder as its argument it leaves pictures there.
local Player = dofile("../../sample/tools_player.lua")
local Screens = require("Screens")

Player.Open("SquadLayout", "Squad layout")
local editor = Screens.current.editor
local camera = Screens.current.camera
assert(editor.Level and editor.MaxWave == 3, "the stage is blank until Load")
Player.Shoot("squad_layout_open")

Player.Type("SquadLayout/Side/InputField", "1")
Player.Tap("SquadLayout/Side/BtnLoad")
assert(editor.MaxWave == 3, "waves " .. editor.MaxWave)
assert(Player.Find("SquadLayout/Lists/Initial").Transform.ChildCount == 3)
assert(Player.Text("SquadLayout/Lists/Battle/CameraPointTemplate(Clone)/Label") == "战斗聚焦1")

-- "Move it to the marker" with no stay point chosen moves nothing, and the hint line says why.
Player.Tap("SquadLayout/Side/ScenePanel/BtnApply")
drive.frames(2)
local hint = Player.Text("SquadLayout/Hint")
assert(hint:find('^No stay point is chosen to move: choose "Player stay point" or "Monster stay point" first'), hint)

-- The second wave's monster stay point: the marker shows on it, a right click on the ground moves the marker, and
-- "apply" moves the point there.
Player.Tap("SquadLayout/Side/BtnR")
assert(Player.Text("SquadLayout/Side/TextWave") == "第2波")
Player.Tap("SquadLayout/Side/ScenePanel/BtnMarkPoint2")
local point = editor:StayPoints(2)[2]
assert(editor.Marker.Transform.Position.x == point.x)
local lens = Native.SceneObject.Find("Stage").Transform:Find("Rig/BattleCamera"):GetComponent(Native.Camera)
local on_ground = lens:WorldToScreenPoint({x = point.x + 3, y = 0, z = point.z - 1})
drive.touch(0, on_ground.x, on_ground.y, false)  -- the pointer goes there
drive.key("mouse1")
drive.frames(2)
local marker = editor.Marker.Transform.Position
assert(math.abs(marker.x - (point.x + 3)) < 0.2 and math.abs(marker.z - (point.z - 1)) < 0.2, "the right click missed")
Player.Tap("SquadLayout/Side/ScenePanel/BtnApply")
local moved = editor:StayPoints(2)[2]
assert(moved.x == marker.x and editor.Level.Transform:Find("StayPointR_2").Position.x == marker.x)
local logs = table.concat(drive.logs(), "\n")
assert(logs:find("怪物第2波初始站位点已更新", 1, true), logs)
-- The hint line says so too.
drive.frames(2)
hint = Player.Text("SquadLayout/Hint")
assert(hint:find("^怪物第2波初始站位点已更新"), hint)
Player.Shoot("squad_layout")

-- Two steps on from the last wave add a fourth, copied from the third.
Player.Tap("SquadLayout/Side/BtnR")
Player.Tap("SquadLayout/Side/BtnR")
assert(editor.MaxWave == 4 and editor.Level.Transform:Find("CameraStay4"))
assert(Player.Find("SquadLayout/Lists/Initial").Transform.ChildCount == 4)

-- A fifth wave: both lists show five focus rows, and every row stands inside the lists' panel.
Player.Tap("SquadLayout/Side/BtnR")
assert(editor.MaxWave == 5, "waves " .. editor.MaxWave)
local panel = Player.Find("SquadLayout/Lists"):GetComponent(Native.UiRect).WorldRect
for _, list in ipairs({"Initial", "Battle"}) do
  local rows = Player.Find("SquadLayout/Lists/" .. list).Transform.Children
  assert(#rows == 5, list .. " rows: " .. #rows)
  for i, row in ipairs(rows) do
    local r = row.SceneObject:GetComponent(Native.UiRect).WorldRect
    assert(r.x >= panel.x and r.y >= panel.y and r.x + r.width <= panel.x + panel.width + 0.5 and
             r.y + r.height <= panel.y + panel.height + 0.5,
           ("%s row %d spans %.0f, %.0f to %.0f, %.0f; its panel %.0f, %.0f to %.0f, %.0f"):format(
             list, i, r.x, r.y, r.x + r.width, r.y + r.height, panel.x, panel.y, panel.x + panel.width,
             panel.y + panel.height))
  end
end
Player.Shoot("squad_layout_five_waves")

-- Camera mode: the first wave's initial focus point becomes where the camera stands; a typed distance zooms.
Player.Tap("SquadLayout/Side/BtnEditorMode")
assert(Player.Find("SquadLayout/Side/CameraPanel").ActiveSelf and not Player.Find("SquadLayout/Side/ScenePanel").ActiveSelf)
Player.Tap("SquadLayout/Lists/Initial/CameraPointTemplate(Clone)")
Player.Tap("SquadLayout/Side/BtnL")
Player.Tap("SquadLayout/Side/BtnL")
Player.Tap("SquadLayout/Side/BtnL")
Player.Tap("SquadLayout/Side/BtnL")
assert(editor.CurWave == 0, "wave " .. editor.CurWave)
Player.Tap("SquadLayout/Side/CameraPanel/BtnOriginFocus")
assert(editor:CameraPoints(0)[1].x == camera.Position.x)
drive.logs()
local before = lens.Transform.Position
Player.Type("SquadLayout/Side/CameraPanel/InputValue", "twenty")
Player.Tap("SquadLayout/Side/CameraPanel/BtnSetDis")
assert(lens.Transform.Position.z == before.z, "text that is no number changes nothing")
Player.Type("SquadLayout/Side/CameraPanel/InputValue", "20")
Player.Tap("SquadLayout/Side/CameraPanel/BtnSetDis")
assert(lens.Transform.Position.z ~= before.z)
drive.frames(6)
assert(Player.Text("SquadLayout/Side/CameraPanel/TextCameraDis"):find("摄像机距离：", 1, true))
assert(Player.Text("SquadLayout/Side/CameraPanel/TextCameraLimit") == "", "a distance within range names no limit")
-- A distance past either end is taken at that end, and a line of its own names the range.
for _, typed in ipairs({"15", "40"}) do
  Player.Type("SquadLayout/Side/CameraPanel/InputValue", typed)
  Player.Tap("SquadLayout/Side/CameraPanel/BtnSetDis")
  drive.frames(6)
  local limit = Player.Text("SquadLayout/Side/CameraPanel/TextCameraLimit")
  assert(limit == ("距离限于%g到%g"):format(camera.MinDistance, camera.MaxDistance), typed .. ": " .. limit)
end
Player.Shoot("squad_layout_camera_limit")
Player.Type("SquadLayout/Side/CameraPanel/InputValue", "20")
Player.Tap("SquadLayout/Side/CameraPanel/BtnSetDis")
assert(Player.Text("SquadLayout/Side/CameraPanel/TextCameraLimit") == "", "the limit line is cleared")
Player.Shoot("squad_layout_camera")

-- The camera's ranges: the pan limited to the wave's initial focus, the distances taken from where it stands, and
-- both reset.
local focus_x = editor:CameraPoints(0)[1].x
Player.Tap("SquadLayout/Side/CameraPanel/BtnLimitMove")
assert(camera.RangeX.min == focus_x and camera.RangeX.max == focus_x + camera.CameraMoveXOffset)
Player.Tap("SquadLayout/Side/CameraPanel/BtnResetMove")
assert(camera.RangeX.min == -500 and camera.RangeX.max == 300)
Player.Tap("SquadLayout/Side/CameraPanel/BtnSetDisMin")
assert(math.abs(camera.MinDistance - 20) < 0.01, camera.MinDistance)
Player.Tap("SquadLayout/Side/CameraPanel/BtnResetDis")
assert(camera.MinDistance == 12 and camera.MaxDistance == 44)

-- A script that destroys a focus item, or names a wave past the fifth, leaves the editor whole.
Player.Find("SquadLayout/Lists/Initial/CameraPointTemplate(Clone)"):Destroy()
drive.frames(1)
Player.Tap("SquadLayout/Side/BtnLoad")
local shown = 0
for _, item in ipairs(Player.Find("SquadLayout/Lists/Initial").Transform.Children) do
  if item.SceneObject.ActiveSelf then shown = shown + 1 end
end
assert(editor.MaxWave == 3 and shown == 3, "focus items shown: " .. shown)
local ok, message = pcall(function() editor.CurWave = 2147483647 end)
assert(not ok and message:find("CurWave must lie from 0 to 4"), tostring(message))

Player.Tap("SquadLayout/BtnUISwitch")
assert(not Player.Find("SquadLayout/Side").ActiveSelf)
Screens.Close()
