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

-- The clips' table ends left of the caster, whichever sequence it lists.
local camera = Native.SceneObject.Find("Camera"):GetComponent(Native.Camera)
local function CasterLeft() return Player.Drawn("Caster", camera).left end
local function TableRight()
  local right = 0
  for _, column in ipairs({"Track", "Kind", "Start", "Detail"}) do
    local object = Player.Find("Sequences/Clips/" .. column)
    local text, frame = object:GetComponent(Native.UiText), object:GetComponent(Native.UiRect)
    local rect = frame.WorldRect
    local scale = rect.width / frame.SizeDelta.x
    right = math.max(right, rect.x + text:PreferredSize().x * scale)
  end
  return right
end
for _, button in ipairs({"Stun", "Ultimate", "Shot"}) do
  Player.Tap("Sequences/@Play" .. button .. "Btn")
  drive.frames(2)
  Player.Shoot("sequences_" .. button)
  assert(TableRight() < CasterLeft(), ("%s: the table ends at %.0f, the caster starts at %.0f"):format(button,
    TableRight(), CasterLeft()))
end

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
