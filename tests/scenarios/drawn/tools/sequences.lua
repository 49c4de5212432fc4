-- Authored sequences with the battle's clips, from the developer menu: each button plays one on the test caster,
-- whose animator follows the animator clips. With a folder as its argument it leaves a picture there.
local Player = dofile("../../sample/tools_player.lua")
local Screens = require("Screens")

Player.Open("Sequences", "Sequence clips")
local animator = Native.SceneObject.Find("Caster"):GetComponentInChildren(Native.Animator)
local director = Native.SceneObject.Find("Director"):GetComponent(Native.SequenceDirector)

drive.frames(20)
assert(animator.CurrentState == "shoot", animator.CurrentState)
local kinds = Player.Text("Sequences/Clips/Kind")
assert(kinds:find("EffectBulletPlayableAsset", 1, true), kinds)
Player.Shoot("sequences")

-- By trigger: the stun comes with the next step of the animator, and the second trigger takes it back to idle.
Player.Tap("Sequences/@PlayStunBtn")
drive.frames(20)
assert(animator.CurrentState == "stun", animator.CurrentState)
drive.wait(function() return not director.IsPlaying end)
drive.frames(2)
assert(animator.CurrentState == "idle", animator.CurrentState)

Player.Tap("Sequences/@PlayUltimateBtn")
drive.frames(40)
assert(animator.CurrentState == "ultimate", animator.CurrentState)
assert(Native.SceneObject.Find("Glow"), "the control clip shows its object while it plays")
drive.wait(function() return not director.IsPlaying end)
Screens.Close()
