-- The sample's animation service runs tweens, a skeletal animation and an authored sequence, and calls the script back.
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
