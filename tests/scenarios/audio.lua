-- Every event of the sample's audio configuration finds its clip and its mixer group.

local audio = Native.Tessal.Services.AudioService.Api.Facade.AudioSystem.That

local function play(key, ...)
  audio:PostEvent(key, ...)
  local sound
  drive.wait(function()
    for _, each in ipairs(audio.AudioSourceHandlers) do
      if each.Event == key then sound = each end
    end
    return sound and sound.AudioSource.IsPlaying
  end, 3)
  assert(sound.AudioSource.OutputGroup, key .. " has no mixer group")
  return sound
end

for key in ([[Click FlowchartClick StoryChoiceBtn Match Swap Shuffle BombTrack Explosion GoalsAreReached
              LevelComplete LevelFailed]]):gmatch("%a+") do
  play(key)
end
play("PlayHeroCatBattleSound", "Battle", "Spell")

-- A paused battle holds its sounds until they are stopped.
local hit = play("PlayBattleSound", "Battle", "Hit")
audio:PushFloat(0)
audio:PostEvent("ChangeBattleSountPitch")
drive.frames(8, 0.25)
assert(hit.AudioSource.IsPlaying and hit.Elapsed == 0)
audio:PostEvent("StopBattleSound")
assert(not hit.AudioSource.IsPlaying)

audio:PostEvent("StopMusic")
local music = play("PlayMusic")
drive.frames(200, 0.25)
assert(#audio.AudioSourceHandlers == 1 and music.AudioSource.IsPlaying)
