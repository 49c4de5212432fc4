-- What scenarios share as they go from screen to screen of the sample and count the objects left behind.
-- Load it with `dofile("lib/scenes.lua")`: scenarios run from this folder.
local Screens = require("Screens")

local Scenes = {}

-- Runs frames of 1/20 s until `holds()`, and `each_frame()` before each frame when given.
function Scenes.play_until(holds, each_frame)
  for _ = 1, 5000 do
    if holds() then return end
    if each_frame then each_frame() end
    drive.frames(1, 1 / 20)
  end
  error("it never happened", 2)
end

-- Shows the screen of this name and gives it once it has come.
function Scenes.show(name)
  Screens.Show(name)
  Scenes.play_until(function() return not Screens.changing end)
  return Screens.current
end

-- The live objects once what only the scripts' garbage held is gone, after four frames of `seconds` (1/60 s unless
-- given).
function Scenes.settled_objects(seconds)
  for _ = 1, 4 do
    collectgarbage()
    drive.frames(1, seconds)
  end
  return drive.objects()
end

-- Idle sound sources are kept for later, and how many a battle needs at once is a matter of chance.
local function objects_of_sound_sources()
  local count, holder = 0, Native.SceneObject.Find("AudioSource").Transform.Parent
  for _, source in ipairs(holder:GetComponentsInChildren(Native.AudioSource, true)) do
    count = count + 1 + #source:GetComponents(Native.Component)
  end
  return count
end

-- The live objects on the title screen, but for the sound sources, once no battle is left.
function Scenes.objects_on_title()
  Scenes.show("Title")
  local objects = Scenes.settled_objects(1)
  assert(Native.HeroBattleController.Instance == nil)
  return objects - objects_of_sound_sources()
end

return Scenes
