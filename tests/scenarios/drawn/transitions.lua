-- Each transition goes from one scene to another with its events in order, and half way shows neither of them.
-- With a folder as its argument it leaves its pictures there.
local scenes = Native.Tessal.Services.SceneService.Api.Facade.SceneSystem.That
local folder = drive.args[1] or drive.data

local function picture(name)
  local path = folder .. "/" .. name .. ".png"
  drive.screenshot(path)
  local file <close> = assert(io.open(path, "rb"))
  local texture = Native.Texture(1, 1)
  assert(texture:LoadImage(file:read("a")))
  local pixels = {}
  for y = 4, texture.Height, 16 do
    for x = 4, texture.Width, 16 do pixels[#pixels + 1] = texture:GetPixel(x, y) end
  end
  texture:Destroy()
  return pixels
end

-- The share of the pixels that differ visibly.
local function difference(a, b)
  local count = 0
  for i, p in ipairs(a) do
    if math.abs(p.r - b[i].r) + math.abs(p.g - b[i].g) + math.abs(p.b - b[i].b) > 0.1 then count = count + 1 end
  end
  return count / #a
end

local function show(scene)
  local loaded
  scenes:LoadScene(scene, function() loaded = true end)
  drive.wait(function() return loaded end)
  for _, canvas in ipairs(Native.SceneManager.FindComponents(Native.UiCanvas)) do canvas.Enabled = false end
  drive.frames(1)
end

local STEP, LIKE, UNLIKE = 0.1, 0.01, 0.02
show("Night")
drive.frames(10, STEP)
local night = picture("Night")

local function check(name, transition)
  show("Day")
  local day = picture("Day")
  local driver, events = Native.TransitionDriver.Instance, {}
  for _, event in ipairs {"OnScreenObscured", "OnSceneLoaded", "OnTransitionComplete"} do
    driver[event]:Add(function() events[#events + 1] = event end)
  end
  if name == "Special0" then driver.OnScreenObscured:Add(function() scenes:LoadScene("Night") end) end
  transition.nextScene, transition.duration = "Night", 1
  driver:TransitionWithDelegate(transition)

  drive.frames(2, 0)
  assert(difference(picture(name .. "-start"), day) < LIKE, name .. " does not begin on the old scene")
  -- Some effects begin only once the scene is there, and that takes more frames the more bundles it needs.
  for _ = 1, 30 do
    if not events[2] then drive.frames(1, 0) end
  end
  drive.frames(7, STEP)  -- The effects speed up: half of the way takes 0.7 of the time.
  local half = picture(name)
  assert(difference(half, day) > UNLIKE and difference(half, night) > UNLIKE, name .. " shows nothing of its own")

  for _ = 1, 30 do
    if not events[3] then drive.frames(1, STEP) end
  end
  assert(table.concat(events, " ") == "OnScreenObscured OnSceneLoaded OnTransitionComplete", name)
  drive.frames(1)
  assert(Native.SceneManager.ActiveScene.Name == "Night" and driver.IsDestroyed)
  assert(difference(picture(name .. "-end"), night) < LIKE, name .. " does not end on the new scene")
end

for _, name in ipairs {"Fade", "Squares", "ImageMask", "Ripple", "Wind", "Doorway", "FishEye", "Pixelate", "Twirl",
                       "TriangleSlices", "VerticalSlices"} do
  check(name, Native[name .. "Transition"]())
end
check("Special0", Native.Assets.LoadAssetSync("Transitions/Card").AssetObject)

for _, variant in ipairs {{"Wind", "useCurvedWind", true}, {"Doorway", "runEffectInReverse", true},
                          {"ImageMask", "maskTexture", Native.Assets.LoadAssetSync("Vista/Hills").AssetObject}} do
  local transition = Native[variant[1] .. "Transition"]()
  transition[variant[2]] = variant[3]
  check(variant[2], transition)
end

-- A kept driver waits for the scripts to say that the scene is ready, and runs on real time while the game's stands.
Native.TransitionDriver.KeepTransitionDriverInstance = true
local driver, ready, done = Native.TransitionDriver.Instance, false, false
driver.IsSceneLoaded = function() return ready end
driver.useUnscaledDeltaTime = true
driver.OnTransitionComplete:Add(function() done = true end)
local fade = Native.FadeTransition()
fade.nextScene, fade.duration = "Day", 0.5
Native.Time.TimeScale = 0
driver:TransitionWithDelegate(fade)
drive.frames(30, STEP)
assert(not done and driver.Current == fade and Native.SceneManager.ActiveScene.Name == "Day", "it waits for the word")
ready = true
drive.frames(10, STEP)
Native.Time.TimeScale = 1
assert(done and driver.Current == nil and driver.IsSceneLoaded == nil, "it ended, and forgot the scripts' test")
assert(not driver.IsDestroyed and not driver.SceneObject.ActiveSelf and Native.TransitionDriver.Instance == driver)
Native.TransitionDriver.KeepTransitionDriverInstance = false
-- The application's own scene has the index 0; a scene of a package, -1.
local Driver = Native.TransitionDriver
assert(not Driver.WaitForLevelToLoad(-1):Step() and Driver.WaitForLevelToLoad(0):Step())
