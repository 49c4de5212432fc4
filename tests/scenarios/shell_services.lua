-- What the shell offers the scripts besides scenes and screens: files, logs, archives, timers, quality, settings and the
-- SDKs.
local Services = Native.Tessal.Services
local utils, files, data = Native.GameUtils, Native.FileUtils, drive.data

local function logged(text) return table.concat(drive.logs(), "\n"):find(text, 1, true) ~= nil end

do -- Files
  utils.InitData()
  local stored = utils.ReadBytesFromFile(data .. "/PlayerPrefs/FirstEnter")
  assert(stored ~= "true" and utils.Decrypt(stored) == "true" and utils.GetData("PlayerPrefs/FirstEnter") == "true")
  utils.WriteText(utils.Encrypt("secret", ("k"):rep(32)), "foreign")
  assert(utils.GetData("foreign") == "" and logged("删除文件:foreign") and not utils.ExistsFile(data .. "/foreign"))

  utils.WriteText("abc", "notes/a.txt")
  utils.SafelyCopyFile(data .. "/notes/a.txt", data .. "/notes/..old/b.txt")
  utils.CopyDirectory(data .. "/notes", data .. "/copy", "b.*", Native.SearchOption.AllDirectories)
  assert(utils.GetFileSize(data .. "/copy/..old/b.txt") == 3 and not utils.ExistsFile(data .. "/copy/a.txt"))
  assert(not pcall(utils.CopyDirectory, data .. "/notes/..old", data .. "/notes", "*", 0), "a folder over its parent")
  assert(utils.RenameFile(data .. "/notes/a.txt", data .. "/c.txt") and not utils.RenameFile(nil, data .. "/c.txt"))
  assert(utils.GetMD5HashFromFile(data .. "/c.txt") == "900150983cd24fb0d6963f7d28e17f72")
  utils.DelectFile(data .. "/notes")
  assert(not pcall(utils.DelectFile, data .. "/notes") and utils.ReadBytesFromFile(nil) == nil)

  utils.SaveCustomIcon("\0\1", "me.png", "Icons")
  assert(utils.GetCustomIcon("me.png", "Icons") == "\0\1" and not pcall(utils.SaveCustomIcon, "", "../me.png", "Icons"))
  assert(files.GZipDecompressString(files.GZipCompressString("黄昏")) == "黄昏" and files.GZipCompressString(nil) == "")
end

do -- Archives
  -- One entry, stored without compression. Its checksum is the one that ends a gzip stream of the same bytes.
  local function archive(name, bytes)
    local checksum = files.Compress(bytes):sub(-8, -5)
    local shared = string.pack("<I2I2I2I4c4I4I4I2I2", 20, 0, 0, 0x210000, checksum, #bytes, #bytes, #name, 0)
    local entry = "PK\3\4" .. shared .. name .. bytes
    local index = "PK\1\2\20\0" .. shared .. ("\0"):rep(14) .. name
    return entry .. index .. "PK\5\6" .. string.pack("<I4I2I2I4I4I2", 0, 1, 1, #index, #entry, 0)
  end
  local function unzip(name)
    local report
    utils.WriteText(archive(name, "lore"), "a.zip")
    Native.ZipUtils.StartUnZip(data .. "/a.zip", data .. "/out", function(done, total) report = done .. "/" .. total end)
    drive.wait(function() return report end)
    return report
  end
  assert(unzip("books/one") == "1/1" and utils.ReadBytesFromFile(data .. "/out/books/one") == "lore")
  assert(unzip("../two") == "0/1" and logged("leaves the folder") and not utils.ExistsFile(data .. "/two"))

  local done
  utils.WriteText(files.Compress("bundle"), "bundle")
  utils.RecompressBundle(data .. "/bundle", function() done = true end)
  drive.wait(function() return done end)
  assert(utils.ReadBytesFromFile(data .. "/bundle") == "bundle")
end

do -- Logs
  local logger = Native.TessalLogger
  logger.EnableLocalLog, logger.EnableLog, logger.Tag = true, false, 7
  for line = 1, 150 do utils.LogWarning(line) end
  logger.EnableLocalLog, logger.EnableLog = false, true
  assert(#drive.logs() == 0)
  local batch = logger.GetServerLogs()
  assert(batch:find("^%[7%(" .. logger.Identifier .. "%)%] %[%d+:%d+:%d+ Warning%] 1\n") and batch:find(" 100\n$"))
  assert(logger.GetServerLogs() == batch)
  logger.ClearLogBuilder()
  assert(logger.GetServerLogs():find(" 150\n$"))
  logger.ClearLogBuilder()
  assert(logger.GetServerLogs() == nil)
  drive.wait(function() return os.execute("grep -qs 'Warning] 150$' '" .. data .. "'/Logs/*.txt") end)
end

do -- Timers
  local timers, fired, ticks = Services.TimerService.Api.Facade.TimerSystem.That, {}, 0
  local function count(name) return function() fired[name] = (fired[name] or 0) + 1 end end
  local beat = timers:Register("beat", 0.1, count("beat"), function() ticks = ticks + 1 end, true)
  timers:Register("twice", 0.05, count("first"))
  timers:Register("twice", 0.05, count("second"))
  local held = timers:Register(0.05, count("held"))
  local owner = Native.SceneObject("Owner")
  timers:Register(0.05, count("owned"), nil, false, false, owner)
  timers:Unregister(owner)
  drive.frames(1)
  held:Pause()
  drive.frames(29)
  -- A lap starts when the last one fired, so the rounding of the clock may make one a frame longer.
  assert((fired.beat == 4 or fired.beat == 5) and ticks == 30 and fired.second == 1 and not fired.first and not fired.owned)
  assert(held.IsPaused and not held.IsDone and held:GetTimeRemaining() > 0.03 and beat.IsLooped)
  held:Resume()
  drive.frames(6)
  assert(fired.held == 1 and held.IsCompleted and held:GetRatioComplete() == 1 and held:GetTimeRemaining() == 0)
  timers:Unregister("beat")
  assert(beat.IsCancelled and beat.IsDone)
  timers:PauseAllTimers()
  local late = timers:Register(0.01, count("late"))
  drive.frames(3)
  timers:CancelAllTimers()
  drive.frames(3)
  assert(fired.late == 1 and not late.IsCancelled and math.abs(timers.Milliseconds / 1000 - timers.LocalUtcTime) < 1)
end

do -- Quality
  local quality, Level = Services.QualityService.Api.Facade.QualitySystem.That, Native.QualityLevel
  local lamp = Native.SceneObject("Lamp")
  lamp:SetActive(false)
  local switch = lamp:AddComponent(Native.SceneObjectQuality)
  switch.level = Level.Level2 | Level.Level3
  quality.QualityLevel = Level.Level1
  lamp:SetActive(true)
  assert(not lamp.ActiveSelf)
  quality.QualityLevel = Level.Level1 | Level.Level3
  assert(lamp.ActiveSelf)
  quality:Remove(switch)
  quality.QualityLevel = Level.None
  assert(lamp.ActiveSelf)
end

do -- Scene objects and pictures
  local root = Native.SceneObject("Root")
  local crate = Native.SceneObject("Crate", root.Transform)
  crate:AddComponent(Native.BoxCollider)
  Native.GameObjectUtil.SetPosition(crate, 500, 0, 10)
  utils.SetGameObjLayer(root, "UI")
  assert(crate.Layer == 5 and utils.FindChildrenByName(root.Transform, "Crate")[1] == crate.Transform)
  assert(utils.RayCast({origin = {500, 0, 0}, direction = {0, 0, 1}}).Distance == 9.5)
  assert(utils.RayCast({origin = {500, 0, 0}, direction = {0, 1, 0}}).Collider == nil)

  local follower = Native.SceneObject("Follower")
  follower:AddComponent(Native.TransformBinder):SetTargetTransform(crate.Transform, 0, 2, 0)
  drive.frames(2)
  assert(follower.Transform.Position.x == 500 and follower.Transform.Position.y == 2)
  assert(Native.TransformExtension.ClearChildren(root.Transform).ChildCount == 0 and not crate.IsDestroyed)

  local png
  utils.Capture(0, 0, 200, 100, 40, 20, true, function(bytes) png = bytes end, ".png")
  drive.frames(1)
  assert(crate.IsDestroyed)
  utils.WriteText(png, "shot.png")
  local picture = utils.GetUiTextureByPath(data .. "/shot.png", 20)
  assert(picture.Width == 20 and picture.Height == 10 and picture:GetPixel(0, 0).a == 0 and picture:GetPixel(10, 5).a == 1)
  assert(select(2, utils.GetMemoryInfo():gsub("\n", "")) == 11)
end

do -- The SDKs, as the desktop answers
  local sdk = Services.SdkService.Api.Facade.SdkSystem.That
  local messages = {}
  SDKManager = {ReceiveMessage = function(json) messages[json:match('"funcName":"(%w+)"')] = json end}
  assert(sdk.EnableSdk)
  utils.SetData("PlayerPrefs/PlayerSetting.txt", '{"GM": {"EnableSDK": "true"}}')
  assert(not sdk.EnableSdk)

  sdk:CallSdk("getLanguage")
  assert(logged("输入的table是Null") and next(messages) == nil)
  sdk:CallSdk("trackEvent", {config = {STR_FB_EVENT_NAME = "buy"}, customParams = {af_revenue = 1.99}})
  assert(logged("trackEvent failed,facebook is not init!") and not pcall(sdk.CallSdk, sdk, "trackEvent", {}))
  sdk:CallSdk("initSdk", {})
  drive.frames(1)
  assert(logged("trackEvent(FB):buy") and Native.SceneObject.Find("AppsFlyerConversionListener"))

  sdk:CallSdk("getFreeDiskSpace", {})
  assert(messages.getFreeDiskSpaceResult)
  sdk:CallSdk("getDeviceId", {})
  sdk:CallSdk("doLogin", {userType = "google"})
  sdk:CallSdk("doBind", {bindType = "facebook"})
  sdk:CallSdk("share", {shareType = "facebook", shareUrl = "https://example.org"})
  drive.frames(1)
  assert(messages.loginResult:find('"isSuccess":false') and messages.bindResult:find('"isSuccess":false'))
  assert(messages.shareResult:find('"result":false') and messages.getDeviceIdResult)
  assert(logged("result.Cancelled=False"))
end
