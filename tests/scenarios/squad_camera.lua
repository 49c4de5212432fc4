-- The squad battle's camera in the real application: one finger pans the rig against the finger, two fingers bring
-- it closer and widen the ranges over which it pans, and the scripts focus it, move it and zoom it with tweens.
local Camera = Native.MultiBattle.Core.MultiBattleCamera

local function near(got, wanted, what)
  assert(math.abs(got - wanted) < 1e-3, ("%s: got %s, wanted %s"):format(what, got, wanted))
end

-- The rig looks down the slope (0, -0.8, 0.6); from a height of 16 its ray meets the ground 20 units on.
local rig = Native.SceneObject("BattleCameraRig")
rig:SetActive(false)
rig.Transform.Position = {x = -30, y = 16, z = 0}
rig.Transform:LookAt({x = -30, y = 15.2, z = 0.6})
local drag = rig:AddComponent(Native.DragPinchGesture)
drag.MaxPointers = 1
local pinch = rig:AddComponent(Native.DragPinchGesture)
pinch.MinPointers = 2
local lens = Native.SceneObject("BattleCamera", rig.Transform):AddComponent(Native.Camera)
local camera = rig:AddComponent(Camera)
camera.ManipulationGesture = drag
camera.TwoFingerMoveGesture = pinch
camera._camera = lens
rig:SetActive(true)
assert(Camera.Instance == camera)

-- Made, it steps back so that its ray is the largest distance long: 15.11 more along the slope.
local origin = -15.11 * 0.6
near(camera.OriginRangeZ, origin, "the middle of the depth range")
near(camera.Position.z, origin, "the rig's depth")
near(camera.CurCameraDis, 35.11, "the distance")

local function swipe(from, to)
  drive.touch(0, from, 300, true)
  drive.frames(1)
  drive.touch(0, to, 300, true)
  drive.frames(1)
  drive.touch(0, to, 300, false)
  drive.frames(2)
end

-- A drag of 100 pixels to the right at the largest distance moves the rig 2 units to the left.
swipe(700, 800)
near(camera.Position.x, -32, "after a drag")

-- A press that begins on the sample's menu holds the camera while it lasts, wherever the finger goes.
assert(Native.Input.IsOverInterface({x = 300, y = 300}) and not Native.Input.IsOverInterface({x = 700, y = 300}))
drive.touch(0, 300, 300, true)
drive.frames(2)
for x = 500, 900, 100 do
  drive.touch(0, x, 300, true)
  drive.frames(1)
end
drive.touch(0, 900, 300, false)
drive.frames(2)
near(camera.Position.x, -32, "after a drag from the menu")
swipe(700, 800)
near(camera.Position.x, -34, "after the next drag")

-- Fingers that spread from 100 to 200 pixels apart bring the camera a unit closer.
local function spread()
  drive.touch(0, 700, 300, true)
  drive.touch(1, 800, 300, true)
  drive.frames(1)
  drive.touch(1, 900, 300, true)
  drive.frames(1)
  drive.touch(0, 700, 300, false)
  drive.touch(1, 900, 300, false)
  drive.frames(2)
end
spread()
near(camera.CurCameraDis, 34.11, "after a pinch")

-- Zoomed all the way in, the rig may go 5 units further left and 10 further right, and 3 to either side in depth.
camera:SetCameraFiledOfView(30.33, true)
near(camera:ClampCameraX(-100), -40.87, "the left edge")
near(camera:ClampCameraX(100), -9.7, "the right edge")
near(camera:ClampCameraZ(100), origin + 3, "the far edge")
camera:InitPos({x = 100, y = 0, z = -100})
near(camera.Position.x, -9.7, "placed at the right edge")
near(camera.Position.z, origin - 3, "placed at the near edge")
near(camera.Position.y, 16, "the rig's height")

-- Focus brings the point under the rig's ray in half a second, and calls back.
local focused = false
camera:FocusOn({x = -28, y = 0, z = 1}, function() focused = true end)
drive.frames(36, 1 / 60)
assert(focused)
near(camera.Position.x, -28, "focused")
near(camera.Position.z, 1 - 12, "focused in depth")

-- A move and a zoom together: the zoom takes the first half, the move the second; a stop spares the zoom.
local done = false
camera:DoCameraAni({x = -25, y = 16, z = origin}, 35.11, 1, function() done = true end)
drive.frames(12, 1 / 60)
camera:Stop()
drive.frames(60, 1 / 60)
assert(done)
near(camera.CurCameraDis, 35.11, "zoomed out")
near(camera.Position.x, -25, "moved")

-- The player's pinch during a scripted zoom is the latest zoom: the tween does not undo it, nor does the move follow.
local glided = false
camera:DoCameraAni({x = -21, y = 16, z = origin}, 31, 1, function() glided = true end)
drive.frames(6, 1 / 60)
local before = camera.CurCameraDis
spread()
local pinched = camera.CurCameraDis
assert(pinched < before - 0.9, ("the pinch during a scripted zoom left the camera %g away, from %g"):format(pinched, before))
drive.frames(60, 1 / 60)
near(camera.CurCameraDis, pinched, "the pinch's distance once the scripted zoom's time is over")
near(camera.Position.x, -25, "the rig after the scripted zoom that a pinch took over")
assert(not glided, "the move that a pinch gave way to was made")
camera:SetCameraFiledOfView(35.11, true)

-- The rig's ray meets the ground 20 units on, 12 further in depth; the camera sits at the rig at the largest distance.
local meets, ground = Camera.IntersectionOfCameraAndFace(rig.Transform, {x = 0, y = 1, z = 0}, {x = 0, y = 0, z = 0})
assert(meets)
near(ground.x, -25, "the ground under the ray")
near(ground.y, 0, "on the ground")
near(ground.z, origin + 12, "the ground in depth")
near(Camera.GetDistanceToFace({x = 0, y = 1, z = 0}, rig.Transform), 20, "the rig's ray")
near(camera:GetDistanceCameraToFace({x = 0, y = 1, z = 0}), 20, "the camera's ray")

-- A tweened zoom brings the camera 3.11 units along its ray; the distance never leaves its range.
near(camera.DistanceOffset, 35.11 - 30.33, "how far the zoom reaches")
near(camera:ClampCameraDis(10), 30.33, "the nearest distance")
camera:DoCameraFiledOfView(35.11, 32, 0.5)
drive.frames(36, 1 / 60)
near(camera.CurCameraDis, 32, "zoomed by a tween")
near(camera:GetDistanceCameraToFace({x = 0, y = 1, z = 0}), 20 - 3.11, "the camera's ray, zoomed")
local seen = camera:GetCameraPosWhenFocus({x = -28, y = 0, z = 1})
near(seen.x, -28, "where a focus would go")
near(seen.z, 1 - 12, "where a focus would go in depth")

-- A move from a given point, then back into the ranges, where the recorded distance becomes the zoom's.
local moved = false
camera:DoCameraMove({x = -30, y = 16, z = origin}, {x = -26, y = 16, z = origin}, 0.5, function() moved = true end)
drive.frames(36, 1 / 60)
assert(moved)
near(camera.Position.x, -26, "moved from a point")
camera.RecordDistance = 33
local back = false
camera:FocusOff(function() back = true end, false)
drive.frames(36, 1 / 60)
assert(back)
near(camera.CurCameraDis, 33, "the recorded distance")
near(camera.Position.x, -26, "already within the ranges")

-- With input locked a drag does nothing.
Native.LockInput.Touchable = false
swipe(700, 800)
near(camera.Position.x, -26, "a locked drag")
Native.LockInput.Touchable = true

rig:Destroy()
drive.frames(1)
assert(Camera.Instance == nil)
