-- The opening clip. On the first start it plays before the title, over the whole stage; a tap skips it.
local Opening = {}

local SEEN = "OpeningSeen"
local CLIP = "Video/Opening"
local FIRST_FRAME, FINISHED, ERROR = 3, 4, 6

function Opening.Play(done)
  if Native.Preferences.GetInt(SEEN, 0) == 1 then return done() end
  local ext = Native.MediaPlayerExt
  local holder = Native.SceneObject("Opening")
  -- The clip's sound is heard at the music's volume, which the settings set.
  -- Without a sound device there is no mixer, and the clip plays silent.
  local audio = Native.Tessal.Services.AudioService.Api.Facade.AudioSystem.That
  local mixer = audio and audio.AudioMixerAsset
  local player = holder:AddComponent(Native.VideoPlayer)
  if mixer then player.OutputGroup = mixer:FindAudioMixerGroup("Master/Background") end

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
    if kind == FIRST_FRAME then picture.Texture = ext.GetMainTexture(holder) end
    if kind == FINISHED or kind == ERROR then finish() end
  end)
  screen.OnClick:Add(finish)
  ext.OpenMedia(holder, CLIP, true, false)
end

return Opening
