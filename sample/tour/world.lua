local tour = ...
local InView = dofile(debug.getinfo(1, "S").source:match("^@(.-)tour/[^/]*$") .. "in_view.lua")

tour.tap("menu.World")
local world = tour.arrive("World")
local camera = Native.WorldCamera.Instance
local labels = Native.SceneObject.Find("Root/Labels"):GetComponent(Native.GroupManager)
local function shown(name)
  for _, item in ipairs(labels.Items) do if item.Name == name then return item.isActive end end
end
local function ground() return camera.ViewCenter end

tour.pass(0.5)
tour.expect("the level it opens at", world.view:GetChild("level").Text, "Valley")
tour.picture("world_valley")

-- A finger drags the map, and lets it glide when it is thrown.
local start = ground()
for step = 0, 8 do
  drive.touch(0, 360 + step * 25, 700, true)
  drive.frames(1)
end
drive.touch(0, 560, 700, false)
drive.frames(1)
local thrown = ground()
drive.frames(20)
tour.expect("the map moved under the finger", (thrown.x - start.x) ^ 2 + (thrown.z - start.z) ^ 2 > 1, true)
tour.expect("the throw glides on", (ground().x - thrown.x) ^ 2 + (ground().z - thrown.z) ^ 2 > 0.01, true)
tour.pass(2)

-- A tap on the hall glides the view back to it.
tour.tap_point(camera.Cam:WorldToScreenPoint({x = 0, y = 0, z = 0}))
tour.pass(1)
tour.expect("glides to a tapped place", world.glides, 1)
tour.expect("the view back on the hall", (ground().x ^ 2 + ground().z ^ 2) < 0.01, true)

-- A focus shot: the screen's camera blends to a close view of the hall, the fingers are locked out, and after two
-- seconds the view blends back to the map's.
local brain = Native.SceneObject.Find("Root/CameraBrain"):GetComponent(Native.CameraBrain)
local forward = camera.Transform.Forward
camera:FocusTarget({x = -forward.x * 36, y = 1 - forward.y * 36, z = -forward.z * 36}, 0.8, 2)
tour.pass(1)
tour.expect("the focus shot's camera is live", brain.ActiveVirtualCamera.Name, "FocusTarget")
tour.expect("the fingers locked out", camera.CanTouch, false)
tour.picture("world_focus")
tour.pass(2)
tour.expect("the map's own view back", brain.ActiveVirtualCamera.Name, "WorldView")
tour.expect("the fingers back", camera.CanTouch, true)

-- Long drags carry the view out over the fog, where the screen offers the way back to the hall.
local home = world.view:GetChild("home")
tour.expect("no way back offered over the land", home.Visible, false)
for _ = 1, 4 do
  for step = 0, 10 do
    drive.touch(0, 100 + step * 50, 900 - step * 40, true)
    drive.frames(1)
  end
  drive.touch(0, 600, 500, false)
  drive.frames(1)
  tour.pass(1)
end
tour.expect("the view out over the fog", (ground().x ^ 2 + ground().z ^ 2) > 60 ^ 2, true)
tour.expect("offers the way back", home.Visible, true)
tour.picture("world_lost")
tour.tap(home)
tour.pass(1.5)
tour.expect("which glides back to the hall", (ground().x ^ 2 + ground().z ^ 2) < 1, true)
tour.expect("and is no longer offered", home.Visible, false)

-- The button zooms a level nearer, where the village's crates and lamps show after a moment.
tour.tap("nearer")
tour.pass(1)
tour.expect("the nearest level", world.view:GetChild("level").Text, "Village")
tour.expect("Nearer is greyed there", world.view:GetChild("nearer").Grayed, true)
tour.expect("the crates", Native.SceneObject.Find("Root/Details/Crate1") ~= nil, true)
local labels_seen, labels_said = InView.VillageLabels(world)
if not labels_seen then print("  " .. labels_said) end
tour.expect("the village's labels below the header", labels_seen, true)
tour.picture("world_village")

-- The wheel zooms out through the levels; past the middle of the valley the smithy's label makes way for the hall's.
for _ = 1, 30 do
  drive.wheel(360, 640, -1)
  drive.frames(1)
end
tour.pass(1)
tour.expect("the farthest level", world.view:GetChild("level").Text, "Realm")
tour.expect("Farther is greyed there", world.view:GetChild("farther").Grayed, true)
tour.expect("Nearer is not", world.view:GetChild("nearer").Grayed, false)
tour.expect("the hall's label", shown("Capital"), true)
tour.expect("the smithy's label, under the hall's", shown("Smithy"), false)
tour.expect("the trees, hidden far out", Native.SceneObject.Find("Root/Trees/Tree1") == nil, true)
tour.picture("world_realm")

-- Night falls over the realm, with the rain held off; then the scripts make the next roll for rain a certain one.
local day_night = Native.DayNightManager.Instance
day_night.RainInterval = 1000
day_night:KillRainy()
day_night.elapsed = 19.9
tour.pass(3)
tour.expect("night over the realm", world.view:GetChild("weather").Text, "Night")
tour.picture("world_night")
day_night.RainRatio, day_night.RainInterval = 1, 0.2
day_night:Reset()
tour.pass(2)
tour.expect("rain at night", world.view:GetChild("weather").Text, "Night, rain")
local rain_covers, rain_said = InView.Rain()
if not rain_covers then print("  " .. rain_said) end
tour.expect("the rain over the whole window", rain_covers, true)
tour.picture("world_night_rain")

tour.tap("back")
tour.arrive("Title")
