-- The opening clip. On the first start it plays before the title, over the whole stage; a tap skips it.
local Opening = {}

local SEEN = "OpeningSeen"
local CLIP = "Video/Opening"
local META_DATA, FIRST_FRAME, FINISHED, ERROR = 0, 3, 4, 6

function Opening.Play(done)
  if Native.Preferences.GetInt(SEEN, 0) == 1 then return done() end
  local ext = Native.MediaPlayerExt
  local holder = Native.SceneObject("Opening")
  -- The clip's sound is heard at the music's volume, which the settings set. On a start the audio service reads its
  -- mixers only after this has run; the clip tells its meta data later, before any of its sound is heard. Without a
  -- sound device there is no mixer, and the clip plays silent.
  local player = holder:AddComponent(Native.VideoPlayer)
  local function take_channel()
    local audio = Native.Tessal.Services.AudioService.Api.Facade.AudioSystem.That
    local mixers = audio and audio.AudioMixerAsset
    if mixers and not player.OutputGroup then player.OutputGroup = mixers:FindAudioMixerGroup("Master/Background") end
  end
  take_channel()

  local stage = Native.WidgetStage.Root
  local screen = Native.GraphWidget()
  screen.Name, screen.Size, screen.Color = "Opening", stage.Size, {r = 0, g = 0, b = 0, a = 1}
  local picture = Native.LoaderWidget()
  picture.Name, picture.Size, picture.Touchable, picture.PreserveAspect = "OpeningPicture", stage.Size, false, true
  stage:AddChild(screen)
  stage:AddChild(picture)

  local over = false
  local function finish()
    if over then return end
    over = true
    Native.Preferences.SetInt(SEEN, 1)
    ext.RemoveListener(holder)
    picture:Dispose()
    screen:Dispose()
    holder:Destroy()
    done()
  end
  ext.AddListener(holder, function(kind)
    if kind == META_DATA then take_channel() end
    if kind == FIRST_FRAME then picture.Texture = ext.GetMainTexture(holder) end
    if kind == FINISHED or kind == ERROR then finish() end
  end)
  screen.OnClick:Add(finish)
  ext.OpenMedia(holder, CLIP, true, false)
end

return Opening
