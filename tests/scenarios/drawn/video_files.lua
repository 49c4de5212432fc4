-- Videos as other programs write them. Their sound is heard with the picture, paused, sought and stopped with it, at
-- the volume of the channel it plays through; their colours are those their writer meant, and a transparent part
-- shows what lies behind it. With a folder as its argument it leaves its pictures there.
local audio = Native.Tessal.Services.AudioService.Api.Facade.AudioSystem.That
local ext = Native.MediaPlayerExt
local folder = drive.args[1] or drive.data
local clips = debug.getinfo(1, "S").source:match("^[=@](.-)[^/]*$") .. "../../engine/video/"

audio:PostEvent("StopMusic")
drive.heard()
drive.frames(60)

local holder = Native.SceneObject("Clip")
local player = holder:AddComponent(Native.VideoPlayer)
local channel = audio.AudioMixerAsset:FindAudioMixerGroup("Master/Background")
player.OutputGroup = channel

local function listen(frames)
  drive.frames(2)
  drive.heard()
  drive.frames(frames)
  return drive.heard()
end

local function expect_near(what, level, expected, within)
  assert(math.abs(level - expected) <= within, ("%s is at %.1f dB, not %d"):format(what, level, expected))
end

-- The tone of each: 1 kHz for its first second of two, its peak at -6 dB on the left and -12 dB on the right.
local function expect_tone(what, heard, down)
  assert(heard.clipped == 0, what .. " clips")
  expect_near(what .. " on the left", heard.rms[1], -9 - down, 1.5)
  expect_near(what .. " on the right", heard.rms[2], -15 - down, 1.5)
  expect_near(what .. "'s peak on the left", heard.peak[1], -6 - down, 2.5)
end

local function expect_silence(what, heard)
  assert(heard.peak[1] < -60 and heard.peak[2] < -60, what .. (" is heard, at %.1f dB"):format(heard.peak[1]))
end

for _, name in ipairs({"sound_h264_aac.mp4", "sound_vp8_vorbis.webm", "sound_vp9_opus.webm"}) do
  ext.OpenMedia(holder, 0, clips .. name, true, false)
  drive.wait(function() return ext.IsReady(holder) end)
  expect_tone(name, listen(20), 0)
  ext.Pause(holder)
  expect_silence(name .. " paused", listen(15))
  ext.Play(holder)
  expect_tone(name .. " played on", listen(10), 0)
  ext.Seek(holder, 1.2)
  expect_silence(name .. " past its tone", listen(20))
  ext.Seek(holder, 0.2)
  expect_tone(name .. " sought back", listen(20), 0)
  assert(channel.Mixer:SetFloat("MusicVolume", -12))
  expect_tone(name .. " with the music turned down", listen(10), 12)
  assert(channel.Mixer:SetFloat("MusicVolume", 0))
  ext.Stop(holder)
  expect_silence(name .. " stopped", listen(15))
  ext.Play(holder)
  expect_tone(name .. " started again", listen(20), 0)
  drive.wait(function() return ext.IsFinished(holder) end)
  expect_silence(name .. " at its end", listen(10))
end

-- Sought outside the clip while its sound plays: before its start it plays from there, and past its end it finishes
-- there in silence. Looping, the sound wraps with the picture and is heard again from the start.
ext.OpenMedia(holder, 0, clips .. "sound_vp9_opus.webm", true, false)
drive.wait(function() return ext.IsReady(holder) end)
ext.Seek(holder, -1)
expect_tone("sought to -1", listen(20), 0)
ext.Seek(holder, 1e30)
expect_silence("sought to 1e30", listen(10))
assert(ext.IsFinished(holder) and player.CurrentTime == player.Duration, player.CurrentTime)
player.Loop = true
ext.Play(holder)
ext.Seek(holder, 1.9)
drive.frames(12)
expect_tone("looped", listen(20), 0)
assert(player.IsPlaying and player.CurrentTime < 0.6, player.CurrentTime)
player.Loop = false

-- Each clip fills the width of the screen, its middle on the middle of a blue screen.
local stage = Native.WidgetStage.Root
local screen = Native.GraphWidget()
screen.Size, screen.Color = stage.Size, {r = 0, g = 0, b = 1, a = 1}
local picture = Native.LoaderWidget()
picture.Size, picture.PreserveAspect = stage.Size, true
stage:AddChild(screen)
stage:AddChild(picture)

local function shown(name)
  ext.OpenMedia(holder, 0, clips .. name, false, false)
  drive.wait(function() return ext.IsReady(holder) end)
  picture.Texture = ext.GetMainTexture(holder)
  drive.frames(2)
  local path = folder .. "/" .. name:gsub("%.", "_") .. ".png"
  drive.screenshot(path)
  local file <close> = assert(io.open(path, "rb"))
  local shot = Native.Texture(1, 1)
  assert(shot:LoadImage(file:read("a")))
  return shot
end

local function expect_pixel(what, pixel, r, g, b)
  local seen = {pixel.r * 255, pixel.g * 255, pixel.b * 255}
  for index, expected in ipairs({r, g, b}) do
    assert(math.abs(seen[index] - expected) <= 3,
      ("%s shows %.0f, %.0f, %.0f, not %d, %d, %d"):format(what, seen[1], seen[2], seen[3], r, g, b))
  end
end

-- Red, as its writer decodes it by the BT.709 matrix that an HD clip is tagged with, and over the full range.
expect_pixel("the HD clip", shown("red_bt709.mp4"):GetPixel(360, 640), 251, 0, 0)
expect_pixel("the full-range clip", shown("red_full_range.mp4"):GetPixel(360, 640), 254, 0, 0)
local clear = shown("alpha_vp9.webm")
expect_pixel("the clip's opaque half", clear:GetPixel(180, 640), 253, 0, 0)
expect_pixel("the clip's transparent half", clear:GetPixel(540, 640), 0, 0, 255)
for _, line in ipairs(drive.logs()) do
  assert(not line:find("deprecated"), line)
end

picture:Dispose()
screen:Dispose()
holder:Destroy()
