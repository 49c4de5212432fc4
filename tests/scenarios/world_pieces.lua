-- The small pieces that the scripts drive on the world screen: a marker pinned to the screen's edge for a place off
-- screen, the margins a screen point lies in, a building's day and night objects, a scale that follows the zoom,
-- highlight tiles, taps on a map object, and the test for destroyed objects.
local Screens = require("Screens")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
Screens.Show("World")
drive.wait(function() return Screens.current and Screens.current.name == "World" and not Screens.changing end)

local world = Screens.current
local camera = Native.WorldCamera.Instance
local screen = Native.Application.ScreenSize
local function near(a, b, within) return math.abs(a - b) <= (within or 1e-3) end
local made = {}
local function object(name)
  local thing = Native.SceneObject(name)
  made[#made + 1] = thing
  return thing
end
local probe = object("Probe")

do -- A place off screen to the right gets a marker on the right edge, level with the centre; one in view gets none.
  local fix = probe:AddComponent(Native.EdgeFix)
  fix.MainCom = world.view
  fix:SetCamera(camera.Cam)
  local shown, at = fix:GetPos(camera.ViewCenter)
  assert(not shown and at.x == 0 and at.y == 0 and at.z == 0)
  local beyond = camera:GetTouchTerrainPos(screen.x * 3, screen.y / 2)
  local off, pos = fix:GetPos(beyond)
  assert(off and near(pos.x, screen.x, 0.5) and near(pos.y, screen.y / 2, 0.5), pos.x .. " " .. pos.y)
end

do -- The margins: top and right make 9, the middle 0.
  local edges = probe:AddComponent(Native.EdgeDetection)
  edges.edgeUp, edges.edgeDown, edges.edgeLeft, edges.edgeRight = 100, 100, 50, 50
  assert(edges:GetEdgeDetectResult({x = screen.x - 10, y = screen.y - 10, z = 0}) == 9)
  assert(edges:GetEdgeDetectResult({x = 10, y = 10, z = 0}) == 6)
  assert(edges:GetEdgeDetectResult({x = screen.x / 2, y = screen.y / 2, z = 0}) == 0)
end

do -- A building shows its day objects by day and its night objects by night.
  local day, night = object("Day house"), object("Night house")
  local building = probe:AddComponent(Native.BuildingDayNightHelper)
  building.DayObjs, building.NightObjs = {day}, {night}
  building.IsDay = false
  assert(day.ActiveSelf and night.ActiveSelf, "the value it has changes nothing")
  building.IsDay = true
  assert(building.IsDay and day.ActiveSelf and not night.ActiveSelf)
  building.IsDay = false
  assert(not day.ActiveSelf and night.ActiveSelf)
end

do -- A sign grows with the DxF, at once when its factor is set and then with every zoom.
  local sign = object("Sign")
  local scaler = sign:AddComponent(Native.LodDistance)
  scaler:SetFactor(0, 0.001, 0.5, 1, 0)
  assert(near(sign.Transform.LocalScale.x, 0.5 + camera.CameraDxF * 0.001), sign.Transform.LocalScale.x)
  camera:SetDxf(7000)
  assert(near(sign.Transform.LocalScale.y, 7.5) and near(scaler.Scale.z, 7.5))
  camera:SetDxf(2000)
  assert(near(sign.Transform.LocalScale.x, 2.5))
end

do -- Highlight tiles: a grid of two by two, the fourth cell red.
  local tiles = object("Tiles")
  tiles:AddComponent(Native.MeshFilter)
  local effect = probe:AddComponent(Native.TileEffect)
  effect.testObj = tiles
  effect:GenerateEffect(2, {3})
  local mesh = tiles:GetComponent(Native.MeshFilter).Mesh
  assert(mesh.VertexCount == 16 and #mesh.Triangles == 24, mesh.VertexCount)
end

do -- A tap on a map object reaches the scripts; with the input lock closed it does not.
  local well = object("Well")
  well.Transform.Position = camera:GetTouchTerrainPos(screen.x / 2, screen.y / 2)
  well:AddComponent(Native.BoxCollider).Size = {x = 6, y = 6, z = 6}
  local tap = well:AddComponent(Native.TapHit)
  local taps = {}
  tap.OnInputClick:Add(function(point) taps[#taps + 1] = point end)
  local function touch()
    drive.touch(0, screen.x / 2, screen.y / 2, true)
    drive.frames(1)
    drive.touch(0, screen.x / 2, screen.y / 2, false)
    drive.frames(2)
  end
  touch()
  assert(#taps == 1 and near(taps[1].x, screen.x / 2) and taps[1].z == 0, #taps)
  Native.LockInput.Touchable = false
  assert(not tap.CanTouch)
  touch()
  Native.LockInput.Touchable = true
  assert(tap.CanTouch and #taps == 1, #taps)
  drive.frames(60)
end

do -- A piece dragged from its slot over slots 3 and 4 and dropped beyond them tells the scripts 4, the last slot it
  -- entered; then it is back in its slot, locked again. The slots stand before a camera of their own, far off the map.
  local eye = object("Eye")
  eye.Transform.Position = {x = 5000, y = 0, z = -10}
  local lens = eye:AddComponent(Native.Camera)
  lens.Enabled = false
  local floor = object("Floor")
  floor.Transform.Position = {x = 5000, y = 0, z = 2}
  floor:AddComponent(Native.BoxCollider).Size = {x = 100, y = 100, z = 0}
  local function child(parent, name)
    local made_ = Native.SceneObject(name)
    made_.Transform:SetParent(parent.Transform, false)
    return made_
  end
  for _, slot in ipairs({{"Slot1", 0}, {"Slot3", 3}, {"Slot4", 5}}) do
    local place = object(slot[1])
    place.Transform.Position = {x = 5000 + slot[2], y = 0, z = 2}
    local trigger = child(place, "Trigger")
    trigger.Transform.LocalPosition = {x = 0, y = 0, z = -1}
    trigger:AddComponent(Native.BoxCollider)
    trigger.Layer = 2  -- the piece's rays pass it and meet the floor
    child(place, "Selected"):SetActive(false)
  end
  local piece = child(Native.SceneObject.Find("Slot1"), "Piece")
  piece.Layer = 2  -- out of its own rays' way
  piece:SetActive(false)
  piece:AddComponent(Native.BoxCollider).Center = {x = 0, y = 0, z = -1}
  local checker = piece:AddComponent(Native.TransformChecker)
  checker.touchCamera = lens
  local drops, steps = {}, 0
  checker.onDrop:Add(function(slot) drops[#drops + 1] = slot end)
  checker.onTrans:Add(function() steps = steps + 1 end)
  piece:SetActive(true)
  drive.frames(1)
  assert(not checker.CanTouch and checker.triggerCount == 1, "it counts the slot it stands on")

  local unit = screen.y / (2 * 12 * math.tan(math.rad(30)))  -- pixels to a unit on the slots' plane
  local x, y = screen.x / 2, screen.y / 2
  drive.touch(0, x, y, true)
  drive.frames(1)
  for step = 1, 24 do
    drive.touch(0, x + step * 0.25 * unit, y, true)
    drive.frames(1)
    local lit3, lit4 = Native.SceneObject.Find("Slot3/Selected"), Native.SceneObject.Find("Slot4/Selected")
    if step == 12 then assert(lit3 and not lit4, "the slot under the piece lights") end
    if step == 20 then assert(lit4 and not lit3) end
  end
  drive.touch(0, x + 6 * unit, y, false)
  drive.frames(1)
  assert(#drops == 1 and drops[1] == 4 and steps >= 20, #drops .. " " .. steps)
  assert(not checker.CanTouch and piece.Transform.LocalPosition.x == 0 and piece.Transform.LocalPosition.z == 0)
end

do -- A camera that draws into a texture of its own hands it to whoever waits for it, at once when it has one.
  local holder = object("Shot camera")
  holder:SetActive(false)
  holder:AddComponent(Native.Camera).Enabled = false
  local shots = holder:AddComponent(Native.CameraRenderTexture)
  shots.renderToTexture = true
  local textures = Native.CameraRenderTexture
  textures.width, textures.height = 64, 32
  holder:SetActive(true)
  local caught
  textures.Catch(function(texture) caught = texture end)
  assert(caught and caught == shots.renderTexture and caught.Width == 64 and caught.Height == 32)
  assert(holder:GetComponent(Native.Camera).TargetTexture == caught and textures.Instance == shots)
  textures.Catch(nil)
  textures.width, textures.height = 0, 0
end

do -- The scripts tell a destroyed object from a live one, once the frame of its destruction is over.
  local gone = Native.SceneObject("Gone")
  local isNull = Native.EngineObjectExtensionForScripts.IsNull
  gone:Destroy()
  assert(not isNull(gone) and isNull(nil))
  drive.frames(1)
  assert(isNull(gone) and not isNull(probe))
end

for _, thing in ipairs(made) do thing:Destroy() end
Screens.Show("Title")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
