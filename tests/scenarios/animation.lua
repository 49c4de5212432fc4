-- The sample's animation service runs tweens of every kind, poses a skeletal animation and plays an authored sequence,
-- and calls the script back.
local animation = Native.Game.Services.AnimationService.Api.Facade.AnimationSystem.That
local scenes = Native.Tessal.Services.SceneService.Api.Facade.SceneSystem.That
local calls = {}

local function note(name) return function() calls[#calls + 1] = name end end

local function heard_within(seconds)
  drive.frames(seconds * 8, 1 / 8)
  local all = table.concat(calls, " ")
  calls = {}
  return all
end

local function load(scene)
  local loaded
  scenes:LoadScene(scene, function() loaded = true end)
  drive.wait(function() return loaded end)
end

load("Day")
local bird = Native.SceneObject.Find("Bird")
animation:DoMove(bird, {x = 9}, 0.25, note("replaced"))
animation:DoMove(bird, {x = -2, y = 1}, 0.5, note("moved"))
Native.TweenUtil.DoSequence(false, {Native.TweenUtil.DoLocalRotate(bird.Transform, {z = 90}, 0.25)}, note("turned"))
animation:PlayAnimation(bird, "fly", 0, false, note("flapped"))
assert(heard_within(1) == "turned moved flapped" and bird.Transform.Position.x == -2)

-- The other tweens: one of each kind beside the others, the shake while time stands, and a kill that spares colours.
local sun, camera = Native.SceneObject.Find("Sun"), Native.SceneObject.Find("Camera")
local sunlight = sun:GetComponent(Native.Renderer)
animation:DoColor(sun, {r = 1}, 0.1, note("never"))  -- a sprite without a material has no colour to tween
assert(heard_within(0.5) == "")
sunlight.SharedMaterial = Native.Material()
animation:DOLocalMove(sun, {x = -1, y = 3, z = 1}, 0.5, note("slid"))
animation:DoRotate(sun, {z = 45}, 0.5, note("rolled"))
animation:DoColor(sun, {r = 1, g = 0.5, b = 0, a = 1}, 0.5, note("reddened"))
animation:DoCameraFov(camera, 30, 0.5, note("narrowed"))
local level = 0
animation:To(function() return level end, function(value) level = value end, 10, 0.5)
assert(heard_within(1) == "slid rolled reddened narrowed", "each kind runs beside the others")
assert(sun.Transform.LocalPosition.x == -1 and math.abs(sun.Transform.EulerAngles.z - 45) < 1e-3 and level == 10)
assert(sunlight.Material:GetColor("_Color").g == 0.5 and camera:GetComponent(Native.Camera).FieldOfView == 30)

Native.Time.TimeScale = 0
animation:DoCameraShake(camera, 0.5, {x = 0.3, y = 0.3, z = 0}, 10, 90, note("shook"))
assert(heard_within(1) == "shook", "a shake runs while time stands")
Native.Time.TimeScale = 1
animation:DoMove(sun, {x = 5}, 0.5, note("killed"))
animation:DoColor(sun, {r = 0, g = 0, b = 1, a = 1}, 0.5, note("blued"))
animation:DoKill(sun)
assert(heard_within(1) == "blued" and sun.Transform.Position.x < 5, "a kill stops the move but not the colour")

-- The bird's skeleton: its length, its bones, facing, colour, skin, order and mixing out.
assert(math.abs(animation:GetAnimationDuration(bird, "fly") - 0.8) < 1e-6)
local wing = animation:GetBonePosition(bird, "right").x - bird.Transform.Position.x
animation:SetFacingDir(bird, true)
drive.frames(1)
assert(math.abs(animation:GetBonePosition(bird, "right").x - bird.Transform.Position.x + wing) < 1e-3, "faces left")
local nowhere = animation:GetBonePosition(bird, "beak")
local logged = table.concat(drive.logs(), "\n")
assert(nowhere.x == 0 and nowhere.y == 0 and logged:find("在 Bird 下找不到骨骼 beak", 1, true))
animation:SetSkeletonColor(bird, {r = 0.2, g = 0.2, b = 0.2, a = 1})
animation:ChangeSkin(bird, "default")
animation:ChangeComponent(bird, "Vista/Wing", "default", "right", "wing")
animation:SetSortingOrder(bird, 5)
assert(bird:GetComponent(Native.MeshRenderer).SortingOrder == 5)
animation:SetEmptyAnimation(bird, 0, 0.25)
animation:ClearTracks(bird)
assert(not pcall(animation.CreateSkeletonAnimationObject, animation, "Vista", "Bird", nil, "fly", true))
local chick
animation:OnCreateSkeletonAnimationObject(bird:GetComponent(Native.SkeletonAnimation).Data,
    function(made) chick = made end, "fly", false, note("hatched")):StartOn(bird:GetComponent(Native.SkeletonAnimation))
assert(heard_within(1) == "hatched" and chick:GetComponent(Native.SkeletonAnimation), "made, and handed over")
chick:Destroy()

local stage = Native.SceneObject("Stage")
stage:AddComponent(Native.SequenceDirector)
animation:PlayTimeLine(stage, note("played"))
assert(heard_within(1) == "played")

-- A new scene makes it forget skeletal callbacks, but a tween runs on.
bird:KeepAcrossScenes()
animation:PlayAnimation(bird, "fly", 0, false, note("forgotten"))
animation:DoMove(bird, {x = 0}, 2, note("arrived"))
Native.Time.TimeScale = 0
load("Night")
Native.Time.TimeScale = 1
assert(heard_within(3) == "arrived")
