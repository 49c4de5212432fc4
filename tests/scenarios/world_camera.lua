-- The world camera in the real application: a finger drags and throws the map, two fingers pinch it through its
-- levels, a tap glides it, and the scripts zoom it, subscribe to its ranges and to the detail levels.
local Screens = require("Screens")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
Screens.Show("World")
drive.wait(function() return Screens.current and Screens.current.name == "World" and not Screens.changing end)

local camera = Native.WorldCamera.Instance
-- The screen keeps the nearest zoom as far out as its window needs to show the village's labels; here the camera is
-- driven over its whole table.
camera.AdditionMinDistance = 0
local lod = Native.Tessal.Services.LodService.Api.Facade.LodSystem.That
local table_ = camera.cameraLodSetting
local function near(a, b, within) return math.abs(a - b) <= (within or 1e-3) end
local function moved(a, b) return math.sqrt((a.x - b.x) ^ 2 + (a.z - b.z) ^ 2) end

do -- The table, as the scripts read it.
  assert(#table_.settings == 3 and table_.settings[2].DxF == 2000 and table_:GetLodLevelByDxF(1999.99) == 0)
  local total, segment = table_:GetPercentByDxF(4500)
  assert(near(total, 3900 / 6400) and near(segment, 0.5), total .. " " .. segment)
  assert(near(table_:GetPercentByDxf(4500, {x = 1, y = 1}), 0.5))
  local setting = table_:CalcSetting(total)
  assert(near(setting.DxF, 4500, 0.05) and setting.fieldOfView > 25 and setting.fieldOfView < 35)
  assert(camera.CameraDxFMin == 600 and camera.CameraDxFMax == 7000 and camera:GetDistanceByLodLevel(2) == 200,
         camera.CameraDxFMin .. " " .. camera.CameraDxFMax .. " " .. camera:GetDistanceByLodLevel(2))
end

-- Every placement reports five ground points; every zoom, the detail level.
local ranges, levels = {}, {}
local function onRange(...) ranges[#ranges + 1] = {...} end
camera.OnRangeChange:Add(onRange)
local function onLevel() levels[#levels + 1] = lod.LodChange.CurrentLodLevel end
lod.LodChangeDispatcher:AddHandler(onLevel)
assert(#levels == 1 and levels[1] == 1)

do -- A drag keeps the ground under the finger, and a throw glides on.
  local grabbed
  for step = 0, 10 do
    drive.touch(0, 300 + step * 20, 600, true)
    drive.frames(1)
    if step == 1 then grabbed = camera:GetTouchTerrainPos(320, 600) end
  end
  assert(camera.IsDragging and camera.IsMoveing and #ranges >= 8, #ranges)
  local ground = camera:GetTouchTerrainPos(500, 600)
  assert(moved(ground, grabbed) < 0.6, moved(ground, grabbed))
  local centre = ranges[#ranges][5]
  assert(near(centre.x, camera.ViewCenter.x) and near(centre.z, camera.ViewCenter.z))
  drive.touch(0, 500, 600, false)
  drive.frames(1)
  local thrown = camera.ViewCenter
  drive.frames(10)
  assert(not camera.IsDragging and moved(camera.ViewCenter, thrown) > 0.05)
  drive.frames(150)
  local rest = camera.ViewCenter
  drive.frames(10)
  assert(moved(camera.ViewCenter, rest) == 0, "a glide stops within two seconds")
end

do -- Two fingers spreading zoom in to the nearest level and no further; the level changes once on the way.
  levels = {}
  drive.touch(0, 300, 640, true)
  drive.touch(1, 420, 640, true)
  drive.frames(1)
  for step = 1, 12 do
    drive.touch(0, 300 - step * 20, 640, true)
    drive.touch(1, 420 + step * 20, 640, true)
    drive.frames(1)
  end
  assert(camera.IsPinching and camera.CameraDxF == 600, camera.CameraDxF)
  drive.touch(0, 60, 640, false)
  drive.touch(1, 660, 640, false)
  drive.frames(1)
  assert(not camera.IsPinching and #levels == 1 and levels[1] == 0)
  -- Below the rebound it springs back out once the fingers are gone, by 600 a second, to its first step past 700.
  drive.frames(30)
  assert(camera.CameraDxF >= 700 and camera.CameraDxF <= 710.01, camera.CameraDxF)
end

do -- An animated zoom tells its callback; one replaced in mid-flight hears false.
  local heard = {}
  camera:StartZoom(2, 1, function(done) heard[#heard + 1] = "far " .. tostring(done) end)
  drive.frames(30)
  assert(camera.IsZooming and camera.CameraDxF > 700 and camera.CameraDxF < 7000)
  camera:StartZoomDxf(2000, 0.5, {x = 360, y = 640}, function(done) heard[#heard + 1] = "valley " .. tostring(done) end)
  drive.frames(40)
  assert(table.concat(heard, ", ") == "far false, valley true", table.concat(heard, ", "))
  assert(camera.CameraDxF == 2000 and camera.CurrentLodLevel == 1 and lod.LodUpdate.Distance == 2000)
end

do -- A tap glides the view to the ground that was tapped.
  local screen = Screens.current
  local target = camera:GetTouchTerrainPos(500, 900)
  drive.touch(0, 500, 900, true)
  drive.frames(1)
  drive.touch(0, 500, 900, false)
  drive.frames(60)
  assert(screen.glides == 1, screen.glides)
  local centre = camera:GetTouchTerrainPos(360, 640)
  assert(moved(centre, target) < 0.05, moved(centre, target))
end

do -- The labels make way as the camera goes out, and come back as it comes in.
  local labels = Native.SceneObject.Find("Root/Labels"):GetComponent(Native.GroupManager)
  local function shown(name)
    for _, item in ipairs(labels.Items) do if item.Name == name then return item.isActive end end
  end
  camera:SetDxf(7000)
  assert(shown("Capital") and not shown("Smithy") and not shown("Mill"))
  camera:SetDxf(2000)
  assert(shown("Smithy") and shown("Mill"))
  -- A far town's label goes with its keep, which the nearest level hides: no name stands over empty grass.
  local function seen(path)
    local object = Native.SceneObject.Find(path)
    return object ~= nil and object.ActiveInHierarchy
  end
  local labelled = 0
  for _, dxf in ipairs({7000, 600, 2000}) do
    camera:SetDxf(dxf)
    for _, town in ipairs({"Harbour", "Watch", "Quarry", "Fen"}) do
      local keep, label = seen("Root/Towns/" .. town), seen("Root/Labels/Towns/" .. town)
      assert(keep or not label, ("at a DxF of %d the label of %s stands without its keep"):format(dxf, town))
      if label then labelled = labelled + 1 end
    end
  end
  assert(labelled > 0, "the far towns' labels show farther out")
end

do -- A focus shot blends the screen's camera to the shot's virtual camera, locks the fingers out, and blends back.
  local brain = Native.SceneObject.Find("Root/CameraBrain"):GetComponent(Native.CameraBrain)
  local seen = brain.Transform
  local function at(a, b) return math.sqrt((a.x - b.x) ^ 2 + (a.y - b.y) ^ 2 + (a.z - b.z) ^ 2) < 1e-3 end
  assert(brain.ActiveVirtualCamera.Name == "WorldView" and at(seen.Position, camera.Transform.Position))
  local shot = {x = 3, y = 20, z = -15}
  camera:FocusTarget(shot, 0.5, 2)
  drive.frames(15)
  assert(brain.IsBlending and brain.ActiveVirtualCamera.Name == "FocusTarget" and not camera.CanTouch)
  assert(not at(seen.Position, shot) and not at(seen.Position, camera.Transform.Position))
  drive.frames(30)
  assert(not brain.IsBlending and at(seen.Position, shot))
  drive.frames(90)
  assert(camera.CanTouch and brain.ActiveVirtualCamera.Name == "WorldView" and brain.IsBlending)
  assert(math.abs(brain.DefaultBlend - 0.8) < 1e-6, brain.DefaultBlend)
  drive.frames(60)
  assert(not brain.IsBlending and at(seen.Position, camera.Transform.Position))
end

do -- A flat picture in the x-y plane is picked by a flat ray; the camera glides to where the hit's x lies.
  local badge = Native.SceneObject("Badge")
  badge.Transform.Position = {x = 8, y = 3, z = 0}
  badge:AddComponent(Native.CircleCollider2D).Radius = 1
  local hit = Native.Physics2D.Raycast({x = 0, y = 3}, {x = 1, y = 0})
  assert(hit and near(hit.Point.x, 7) and near(hit.Distance, 7), hit and hit.Distance)
  local focus = camera:GetComponent(Native.FocusCameraOnItem)
  focus:OnPickItem2D(hit)
  assert(focus.IsTransitionStarted)
  drive.wait(function() return not focus.IsTransitionStarted end)
  assert(near(camera.ViewCenter.x, 7, 0.05) and near(camera.ViewCenter.z, 0, 0.05), camera.ViewCenter.x)
  badge:Destroy()
end

do -- What the camera cannot follow is refused in words that name it.
  local function refused(call, words)
    local ok, err = pcall(call)
    assert(not ok and string.find(err, words, 1, true), tostring(err))
  end
  refused(function() camera:StartZoomDxf(2000, -1, nil) end, "dt must be at least 0, got -1")
  refused(function() camera:StartZoom(3, 1, nil) end, "lodLevel must lie from 0 to 2, got 3")
  refused(function() camera:GetDistanceByLodLevel(-1) end, "lodLevel must lie from 0 to 2, got -1")
  refused(function() table_.settings = {table_.settings[2], table_.settings[1]} end, "settings must rise in DxF")
  refused(function() camera.reboundSpeed = -600 end, "reboundSpeed must be at least 0, got -600")
  assert(not camera.IsZooming and #table_.settings == 3 and camera.reboundSpeed == 600)
end

do -- A bound past the farthest level is met there: the camera rests and reports nothing more.
  camera.rebound = 1e6
  camera:SetDxf(7000)
  drive.frames(2)
  local placed = #ranges
  drive.frames(10)
  assert(#ranges == placed and camera.CameraDxF == 7000, #ranges - placed)
  camera.rebound = 700
end

do -- A glide that the callback of a replaced one starts keeps its own callback.
  local focus = camera:GetComponent(Native.FocusCameraOnItem)
  local heard = {}
  local function tell(name) return function(done) heard[#heard + 1] = name .. " " .. tostring(done) end end
  focus:FocusCameraOnTarget({x = 1, y = 0, z = 1}, 0.3, function(done)
    tell("first")(done)
    if not done then focus:FocusCameraOnTarget({x = 2, y = 0, z = 2}, 0.3, tell("third")) end
  end)
  focus:FocusCameraOnTarget({x = 3, y = 0, z = 3}, 0.3, tell("second"))
  drive.wait(function() return not focus.IsTransitionStarted end)
  assert(table.concat(heard, ", ") == "first false, second false, third true", table.concat(heard, ", "))
end

do -- The input lock takes the map away from the fingers.
  Native.LockInput.Touchable = false
  assert(not camera.enableDrag)
  Native.LockInput.Touchable = true
  assert(camera.enableDrag)
end

do -- What the detail components tell the scripts of themselves.
  local ui = Native.LodUiController
  assert(ui.Controller == "fadeanim" and ui.In == "in" and ui.Out == "out" and ui.None == "none")
  local probe = Native.SceneObject("Probe")
  local seen = probe:AddComponent(Native.Camera)
  local clears = probe:AddComponent(Native.LodCamera)
  assert(clears.worldCamera == seen)
  local param = probe:AddComponent(Native.LodShaderParam)
  param.propertyName = "Night"
  assert(param.PropertyId == Native.Shader.PropertyToID("Night"))
  probe:Destroy()
end

do -- However wide the camera looks, each streamer of the map serves a bounded square about the middle of its view.
  local function spans(say)
    local widest = 0
    for _, streamer in ipairs(Native.SceneManager.FindComponents(Native.ChunkManager, true)) do
      local low, high = streamer._leftBottom, streamer._rightTop
      local span = math.max(high.x - low.x, high.y - low.y) + 1 - 2 * streamer.borderSize
      if say then print(say, tostring(streamer:GetType()), span) end
      widest = math.max(widest, span)
    end
    return widest
  end
  camera:StartZoom(2, 0.2, function() end)
  drive.frames(30)
  local seen = camera.Cam
  local aspect = seen.Aspect
  seen.Aspect = 64
  camera:SetCameraPosByViewPos({x = 12, y = 0, z = 0}, {x = 0, y = 0, z = 0}, true)
  drive.frames(1)
  local widest = spans()
  assert(widest <= 64, "a streamer serves " .. widest .. " chunks across")
  seen.Aspect = aspect
  camera:SetCameraPosByViewPos({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 0}, true)
  drive.frames(2)
end

do -- The village's labels are hidden at the far zoom; a window that changes its shape there has them fitted anew.
  drive.logs()
  for _, size in ipairs({{1440, 810}, {648, 1152}, {720, 1280}}) do
    drive.resize(size[1], size[2])
    drive.frames(3)
  end
  local logged = table.concat(drive.logs(), "\n")
  assert(not logged:find("World.lua"), logged)
end

do -- A world camera that a script adds, still without a table of zoom levels, becomes the world camera: what follows
  -- the detail level each frame waits for it, and the older camera's zoom is not refused for it.
  drive.logs()
  local bare = Native.SceneObject("Bare")
  bare:AddComponent(Native.WorldCamera)
  drive.frames(5)
  camera:SetPosByDxF(3000, 100, 100)
  drive.frames(5)
  bare:Destroy()
  drive.frames(2)
  local logged = table.concat(drive.logs(), "\n")
  assert(logged == "", logged)
end

camera.OnRangeChange:Remove(onRange)
lod.LodChangeDispatcher:RemoveHandler(onLevel)
Screens.Show("Title")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
