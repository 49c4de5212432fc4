-- The sample's story is read to its end, hurried through, skipped, and left half way.
local Screens = require("Screens")

local function settle(name)
  drive.wait(function() return not Screens.changing and Screens.current.name == name end, 60)
end

local function find(path, class) return Native.SceneObject.Find(path):GetComponent(class) end

-- Calls `act` each frame until the story is over. Gives the number of lines that were shown, and of frames.
local function tell(act)
  Screens.Show("Story")
  settle("Story")
  local story, label = Screens.current, find("Box/Line", Native.UiText)
  local lines, frames, last = 0, 0, ""
  while not story.over do
    frames = frames + 1
    assert(frames < 3000, "the story does not end")
    act(frames, story)
    drive.frames(1)
    if label.Text ~= last then lines, last = lines + 1, label.Text end
  end
  assert(Native.SceneObject.Find("Glow").Transform.LocalScale.x == 3, "the lamp is not lit")
  settle("Title")
  assert(Native.Time.TimeScale == 1)
  drive.touch(0, 360, 700, false)
  return lines, frames
end

local closed = 0
function OnStoryFlowchartClose() closed = closed + 1 end

local lines, read = tell(function(frame) drive.touch(0, 360, 700, frame % 90 == 0) end)
assert(lines == 6 and closed == 1)

local hurried_lines, hurried = tell(function() drive.touch(0, 360, 700, true) end)
assert(hurried_lines == 6 and hurried < read / 2, hurried .. " frames against " .. read)

-- A finger that rests on the skip button hurries nothing; lifting it skips.
local skipped_lines, skipped = tell(function(frame)
  drive.touch(0, 610, 1220, frame < 120)
  assert(Native.Time.TimeScale == 1)
end)
assert(skipped_lines == 1 and skipped < 130)

Screens.Show("Story")
settle("Story")
drive.touch(0, 360, 700, true)
drive.wait(function() return Native.Time.TimeScale == 5 end)
drive.key("escape")
settle("Title")
assert(Native.Time.TimeScale == 1)

-- The story's sounds reach the audio service's mixer.
local sound = Native.SceneObject("Sounds")
sound:AddComponent(Native.FlowBlock)
sound:AddComponent(Native.PlaySoundCommand).Channel = Native.StoryChannel.Music
sound:AddComponent(Native.PlaySoundCommand)
sound:GetComponent(Native.FlowBlock):Execute()
assert(find("audioSourceMusic", Native.AudioSource).OutputGroup.Name == "Background")
assert(find("audioSourceSoundEffect", Native.AudioSource).OutputGroup.Name == "Sound")

-- A loaded object that brings a flowchart is shown to the scripts, whose error does not reach the story.
local template = Native.Assets.LoadAssetSync("Story/Dialog")
template.AssetObject:AddComponent(Native.Flowchart)
local added
function OnStoryFlowchartAdd(object)
  added = object
  error("not the story's concern")
end
local loader = sound:AddComponent(Native.LoadObjFromBundle)
loader._sourceBundlePath = "Story/Dialog"
sound:GetComponent(Native.FlowBlock):Execute()
drive.wait(function() return added end)
assert(added == loader.loadedObject)

-- The story's audio events, and the clicks on its dialog, reach the audio service.
local audio = Native.Tessal.Services.AudioService.Api.Facade.AudioSystem.That
local function is_heard(key)
  for _, handler in ipairs(audio.AudioSourceHandlers) do
    if handler.Event == key then return true end
  end
end
local heard = {}
tell(function(frame)
  drive.touch(0, 360, 700, frame % 10 == 0)
  for _, key in ipairs {"FlowchartClick", "GoalsAreReached"} do heard[key] = heard[key] or is_heard(key) end
end)
assert(heard.FlowchartClick and heard.GoalsAreReached)
