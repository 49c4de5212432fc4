-- On a first start the opening clip plays before the title, drawn from the video's texture; a tap skips it.
-- With a folder as its argument it leaves its pictures there.
local Services = Native.Tessal.Services
local folder = drive.args[1] or drive.data
local stage = Native.WidgetStage.Root

-- The driver counts the clip as seen, so the first start here is one with the clip skipped.
assert(require("Screens").current.name == "Title" and stage:GetChild("Opening") == nil)

Native.Preferences.DeleteKey("OpeningSeen")
local lua = Services.LuaService.Api.Facade.LuaSystem.That
Native.Main.Instance:Restart()
drive.wait(function() return lua.IsDestroyed end)
drive.wait(function() return stage:GetChild("Opening") ~= nil end)
local holder = Native.SceneObject.Find("Opening")
drive.wait(function() return Native.MediaPlayerExt.IsReady(holder) end)
assert(stage:GetChild("OpeningPicture").Texture == Native.MediaPlayerExt.GetMainTexture(holder))
assert(math.abs(Native.MediaPlayerExt.GetDuration(holder) - 4) < 0.1)
local channel = holder:GetComponent(Native.VideoPlayer).OutputGroup
assert(channel and channel.Name == "Background", "the opening's sound goes through no music channel")

-- The sun sets behind the hills: the sky is lit at first, and darker a second later.
local function brightness(name)
  local path = folder .. "/" .. name .. ".png"
  drive.screenshot(path)
  local file <close> = assert(io.open(path, "rb"))
  local shot = Native.Texture(1, 1)
  assert(shot:LoadImage(file:read("a")))
  local sky = shot:GetPixel(360, 1100)
  return sky.r + sky.g + sky.b
end
drive.frames(60)
local early = brightness("opening_early")
drive.frames(90)
local late = brightness("opening_late")
assert(early > 0.4 and late < early, ("the sky was %.2f, then %.2f"):format(early, late))
assert(Native.MediaPlayerExt.GetCurrentTime(holder) > 2 and not Native.MediaPlayerExt.IsFinished(holder))

drive.touch(0, 360, 640, true)
drive.frames(1)
drive.touch(0, 360, 640, false)
drive.frames(2)
assert(stage:GetChild("Opening") == nil and Native.SceneObject.Find("Opening") == nil)
assert(Native.Preferences.GetInt("OpeningSeen") == 1)
Services.LuaService.Api.Facade.LuaSystem.That:DoString("assert(require('Screens').current.name == 'Title')")
brightness("opening_skipped")
