-- Scripts blend a camera between virtual cameras, cycle a figure through its loop list, and hear a skinned figure's
-- clip events.

-- A brain blends its camera from the wide shot to the close one over a second.
local eye = Native.SceneObject("Eye")
local camera = eye:AddComponent(Native.Camera)
local brain = eye:AddComponent(Native.CameraBrain)
brain.DefaultBlend = 1
local function shot(name, x, fov)
  local object = Native.SceneObject(name)
  object.Transform.Position = {x = x, y = 0, z = -10}
  local virtual = object:AddComponent(Native.VirtualCamera)
  virtual.Lens = {FieldOfView = fov, OrthographicSize = 5, NearClipPlane = 0.3, FarClipPlane = 100}
  return virtual
end
local switches = {}
brain.OnCameraActivated:Add(function(from, to) switches[#switches + 1] = to.SceneObject.Name end)
local wide = shot("Wide", 0, 60)
drive.frames(1)
local close = shot("Close", 8, 30)
drive.frames(30, 1 / 60)
assert(brain.IsBlending and math.abs(eye.Transform.Position.x - 4) < 0.01 and math.abs(camera.FieldOfView - 45) < 0.01)
drive.frames(31, 1 / 60)
assert(not brain.IsBlending and brain.ActiveVirtualCamera == close and camera.FarClipPlane == 100)
assert(table.concat(switches, " ") == "Wide Close")
wide.SceneObject:Destroy()
close.SceneObject:Destroy()

-- A figure plays A twice, then B once, then A again: each range holds one count.
local data = Native.SkeletonData()
data.Bones = {{name = "body"}}
data.Animations = {A = {tracks = {["body.rotation"] = {{0, 0}, {0.5, 90}}}},
                   B = {tracks = {["body.rotation"] = {{0, 0}, {0.5, -90}}}}}
local figure = Native.SceneObject("Figure"):AddComponent(Native.SkeletonAnimation)
figure.Data = data
local loops = figure.SceneObject:AddComponent(Native.World.SkeletonLoopAnimation)
loops.Enabled = false
loops.skeletonAnimation = figure
loops.skeletonLoopDatas = {{animationName = "A", minLoopTimes = 2, maxLoopTimes = 3},
                           {animationName = "B", minLoopTimes = 1, maxLoopTimes = 2}}
loops.Enabled = true
local seen = {}
drive.frames(15, 1 / 60)
for _ = 1, 5 do
  seen[#seen + 1] = figure.AnimationName
  drive.frames(30, 1 / 60)
end
assert(table.concat(seen, " ") == "A A B A A", table.concat(seen, " "))
-- The developer's overview lists the figure's animations as buttons down the screen's left; a press plays one on a
-- track of its own.
local overview = figure.SceneObject:AddComponent(Native.World.SkeletonOverView)
overview.SkeletonAnimation, overview.Loop = figure, true
drive.frames(1)
assert(table.concat(overview.Animations, " ") == "A B")
local top = Native.Application.ScreenSize.y
drive.touch(0, 170, top - 85, true)
drive.frames(1)
drive.touch(0, 170, top - 85, false)
drive.frames(1)
assert(figure.Skeleton:GetCurrent(1000).AnimationName == "B")
-- A second press queues behind the lap that runs: B ends its lap of half a second before A takes over.
local function press(row)
  drive.touch(0, 170, top - 25 - 60 * row, true)
  drive.frames(1)
  drive.touch(0, 170, top - 25 - 60 * row, false)
  drive.frames(1)
end
press(0)
assert(figure.Skeleton:GetCurrent(1000).AnimationName == "B")
drive.frames(30, 1 / 60)
assert(figure.Skeleton:GetCurrent(1000).AnimationName == "A")

-- A script queues on a track of its own: the first plays at once, the next after it, and a handler of the end may
-- queue again.
local skeleton = figure.Skeleton
local ended = {}
skeleton.OnComplete:Add(function(entry)
  if entry.TrackIndex ~= 3 then return end
  ended[#ended + 1] = entry.AnimationName
  if #ended == 1 then skeleton:AddAnimation(3, "B", false) end
end)
skeleton:AddAnimation(3, "A", false)
skeleton:AddAnimation(3, "B", false)
assert(skeleton:GetCurrent(3).AnimationName == "A")
drive.frames(33, 1 / 60)
assert(skeleton:GetCurrent(3).AnimationName == "B")
drive.frames(66, 1 / 60)
assert(table.concat(ended, " ") == "A B B", table.concat(ended, " "))
local unknown = "Skeleton.AddAnimation: argument 2 must be the name of an animation of its skeleton, got the text \"C\""
for _, bad in ipairs({{-1, "A", "track_index must"}, {3, "C", unknown}, {2 ^ 40, "A", "1099511627776"}, {0 / 0, "A", "NaN"}}) do
  local ok, message = pcall(skeleton.AddAnimation, skeleton, bad[1], bad[2], false)
  assert(not ok and message:find(bad[3], 1, true), tostring(message))
end
figure.SceneObject:Destroy()

-- A skinned figure's player tells the events of its looping clip on every lap.
local body = Native.SceneObject("Body")
Native.SceneObject("Arm").Transform:SetParent(body.Transform, false)
local player = body:AddComponent(Native.SkinnedAnimationPlayer)
local wave = Native.AnimationClip()
wave.Name, wave.Wrap, wave.Tracks, wave.Events = "Wave", Native.WrapMode.Loop,
    {["Arm:LocalEulerAngles.z"] = {{0, 0}, {1, 90}}}, {{0.5, "Hit", 7}}
player.Clips, player.DefaultClip, player.UpdateMode = {wave}, "Wave", Native.AnimationClock.Manual
local told = {}
player.OnAnimationEvent:Add(function(from, id) told[#told + 1] = id end)
player:Initialize()
player:Advance(2.25)
assert(player.CurrentClip == "Wave" and table.concat(told, " ") == "7 7")
body:Destroy()
