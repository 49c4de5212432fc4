-- Scenes own their pools, and a restart brings the package, the pools and the sound back afresh.
local Services = Native.Tessal.Services
local Pooling, Pooled = Native.Pooling.ObjectPooling, Native.Pooling.GameObjectSpawnHandleExtensions

local function load(name)
  local loaded
  Services.SceneService.Api.Facade.SceneSystem.That:LoadScene(name, function() loaded = true end)
  assert(not loaded)
  drive.wait(function() return loaded end)
  assert(Native.SceneContainer.Instance.Name == name .. "Container")
  return Native.SceneContainer.Instance.Spawner
end

local function is_destroyed(object) return not pcall(function() return object.ActiveSelf end) end

local resources = Services.ResourceService.Api.Facade.ResourceSystem.That
assert(resources.OsEnum == 1 and resources.ChanelEnum == 1 and resources.MainVersion == 1)
assert(resources.DownloadDir == drive.data)
for mode, hotfix in ipairs({false, false, true, true}) do
  resources.PlayMode = mode
  assert(resources.IsHotfixEnabled == hotfix)
end

-- What is parked, what is out and what is still on its way all go with the scene.
local function visit()
  local spawner = load("Camp")
  assert(spawner.PackageName == "DefaultPackage" and Pooling.GetSpawner("DefaultPackage") == spawner)
  local created = spawner:CreateGameObjectPoolAsync("Camp/Sparks", false, 2, 2, -1)
  local handle = spawner:SpawnAsync("Camp/Sparks", false, {"mine"})
  drive.wait(function() return created.IsDone and handle.IsDone end)
  local parked, out = handle.GameObj, spawner:SpawnGameObjSync("Camp/Sparks", nil, false, {})
  assert(parked.ActiveSelf and handle.UserDatas[1] == "mine")
  Pooled.Restore(parked)
  Pooled.Discard(spawner:SpawnGameObjSync("Camp/Sparks", true, {}))
  assert(not parked.ActiveSelf and spawner:TryGetGameObjectPool("Camp/Sparks").SpawnCount == 1)
  local button = spawner:Spawn("Common", "Button")
  Native.SpawnerUiExtensions.Restore(button)
  local late = spawner:SpawnAsync("Vista/Bird")

  load("Empty")
  drive.frames(2)
  assert(is_destroyed(parked) and is_destroyed(out) and button.IsDisposed and #Pooling.GetSpawners() == 1)
  late:Restore()
end

local function settled_count()
  collectgarbage()
  drive.frames(2)
  return drive.objects()
end

visit()
local count = settled_count()
visit()
assert(settled_count() == count)

local explore = Native.SceneObject("ExploreContainer"):AddComponent(Native.ExploreContainer)
assert(Native.ExploreContainer.Instance == explore and explore:SpawnSync("No/Such", explore.Transform) == nil)
local sparks, first = explore:SpawnSync("Camp/Sparks", explore.Transform), explore.Spawner
explore:Dispose()
drive.frames(1)
assert(is_destroyed(sparks) and explore.Spawner ~= first)

-- The old interpreter's hook must not get in the way of the new pools.
Pooling.OnRestore = function() error("a hook outlived its interpreter") end
local lua = Services.LuaService.Api.Facade.LuaSystem.That
Native.Main.Instance:Restart()
drive.wait(function() return lua.IsDestroyed end)
drive.frames(10)
Services.LuaService.Api.Facade.LuaSystem.That:DoString([[
  local spawner = Native.ObjectPooling.CreateSpawner("DefaultPackage")
  spawner:SpawnSync("Camp/Sparks"):Restore()
  assert(spawner:TryGetGameObjectPool("Camp/Sparks").CacheCount == 1)]])
local audio = Services.AudioService.Api.Facade.AudioSystem.That
audio:PostEvent("PlayMusic")
drive.wait(function() return audio.AudioSourceHandlers[1] and audio.AudioSourceHandlers[1].AudioSource.IsPlaying end)
