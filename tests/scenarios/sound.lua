-- What a player hears: each effect alone at its level in both ears, the music looping and stopping, and a battle
-- whose blows are neither lost nor clipped, and which leaves no sound of its own behind.
local Screens = require("Screens")
local audio = Native.Tessal.Services.AudioService.Api.Facade.AudioSystem.That

drive.heard()

local function listen(seconds)
  drive.frames(math.ceil(seconds * 60))
  return drive.heard()
end

local function expect_between(what, level, low, high)
  assert(level >= low and level <= high, ("%s is at %.1f dB, not between %d and %d"):format(what, level, low, high))
end

local function expect_heard(what, heard, peak, rms)
  assert(heard.clipped == 0, what .. " clips")
  for channel = 1, 2 do
    expect_between(what .. "'s peak", heard.peak[channel], peak[1], peak[2])
    expect_between(what .. "'s level", heard.rms[channel], rms[1], rms[2])
  end
  assert(math.abs(heard.rms[1] - heard.rms[2]) < 1, what .. " is louder in one ear")
end

local function expect_silence(what, heard)
  assert(heard.peak[1] < -60 and heard.peak[2] < -60, what .. (" is still heard, at %.1f dB"):format(heard.peak[1]))
end

audio:PostEvent("StopMusic")
listen(1)
expect_silence("the music after it stopped", listen(0.5))

-- A second of each, from its start: the quietest are a tap and a shot, the loudest the jingles.
local EFFECTS = {
  {"Click"}, {"Match"}, {"Swap"}, {"SwapFailed"}, {"Select"}, {"Land"}, {"BombMade"}, {"Beam"}, {"Flare"}, {"Star"},
  {"Shuffle"}, {"BombTrack"}, {"Explosion"}, {"GoalsAreReached"}, {"LevelComplete"}, {"LevelFailed"}, {"OpenDoor"},
  {"ElevatorOpen"}, {"ElevatorClose"}, {"PlayBattleSound", "Battle", "Hit"}, {"PlayBattleSound", "Battle", "Shot"},
  {"PlayBattleSound", "Battle", "Spell"}, {"PlayBattleSound", "Battle", "Chime"}, {"PlayBattleSound", "Battle", "Boom"},
  {"PlayHeroCatBattleSound", "Battle", "Spell"},
}
for _, post in ipairs(EFFECTS) do
  audio:PostEvent(table.unpack(post))
  expect_heard(table.concat(post, " "), listen(1), {-26, -4}, {-50, -16})
end
expect_silence("the effects, once over,", listen(0.5))

-- The music goes round, under the game's sounds, without a hole: where its clip ends and starts over it is no longer
-- quiet than where a phrase ends within it, a tenth of a second.
audio:PostEvent("PlayMusic")
listen(1)
local quiet, longest = 0, 0
for round = 1, 4 do
  local total = {peak = {-math.huge, -math.huge}, rms = {}, power = {0, 0}, clipped = 0}
  for _ = 1, 60 * 10 do
    drive.frames(1)
    local heard = drive.heard()
    quiet = heard.rms[1] < -45 and quiet + 1 or 0
    longest = math.max(longest, quiet)
    total.clipped = total.clipped + heard.clipped
    for channel = 1, 2 do
      total.peak[channel] = math.max(total.peak[channel], heard.peak[channel])
      total.power[channel] = total.power[channel] + 10 ^ (heard.rms[channel] / 10) / 600
    end
  end
  for channel = 1, 2 do total.rms[channel] = 10 * math.log(total.power[channel], 10) end
  expect_heard("the music, round " .. round, total, {-20, -10}, {-34, -26})
end
assert(longest <= 9, ("the music falls silent for %.2f s"):format(longest / 60))
audio:PostEvent("StopMusic")
listen(0.5)
expect_silence("the music after it stopped", listen(0.5))
audio:PostEvent("PlayMusic")

-- A battle, ultimates and all: a line of heroes that strike together stays under full scale.
-- The most sounds of one clip of the battle's playing at once.
local function most_alike()
  local counts, most = {}, 0
  for _, sound in ipairs(audio.AudioSourceHandlers) do
    if sound.AudioSource.IsPlaying and sound.Event == "PlayBattleSound" then
      local name = sound.AudioSource.Clip.Name
      counts[name] = (counts[name] or 0) + 1
      most = math.max(most, counts[name])
    end
  end
  return most
end

Screens.Show("Battle")
local most, frames = 0, 0
repeat
  local screen = Screens.current
  if screen and screen.name == "Battle" and screen.heroes then
    for _, hero in ipairs(screen.heroes) do hero.card:Click() end
  end
  drive.frames(1, 1 / 20)
  most, frames = math.max(most, most_alike()), frames + 1
until screen and screen.result or frames > 5000
assert(Screens.current.result, "the battle never ended")
-- A blow that joins the limit's four stops only the oldest, which may be of another clip: one more can be heard.
assert(most >= 2 and most <= 5, most .. " blows alike were heard at once")
expect_heard("the battle", drive.heard(), {-12, -1}, {-32, -20})

-- The victory's jingle may ring on for a moment over the title.
Screens.Show("Title")
listen(2)
for _, sound in ipairs(audio.AudioSourceHandlers) do
  assert(sound.Event ~= "PlayBattleSound" and sound.Event ~= "PlayHeroCatBattleSound", "a battle sound outlives it")
end
expect_heard("the title's music", listen(5), {-20, -10}, {-34, -26})
