local tour = ...

tour.tap("menu.Camp")
local camp = tour.arrive("Camp")
tour.expect("the SDK bridge answers", camp.view:GetChild("panel.language").Text:match("^Device language: %w+$") ~= nil, true)

local name = camp.view:GetChild("panel.name.title")
for _, case in ipairs({{"Scammer", "Wanderer"}, {"Ysolde", "Ysolde"}}) do
  name.Text = case[1]
  name:Dispatch("Changed")
  tour.expect("the name after typing " .. case[1], require("Settings").name, case[2])
end
tour.expect("the saved name", Native.FileUtils.GetData("Player/Name"), "Ysolde")
-- Typed as the window hands the letters over, every one is kept, those beyond ASCII too.
tour.tap(name)
drive.key("end")
drive.frames(1)
for _ = 1, #"Ysolde" do
  drive.key("backspace")
  drive.frames(1)
end
drive.text("Zoë Müller-Sé")
drive.frames(1)
drive.key("return")
drive.frames(1)
tour.expect("the name typed letter by letter", require("Settings").name, "Zoë Müller-Sé")
name.Text = "Ysolde"
name:Dispatch("Changed")

for _, shown in ipairs({false, true}) do
  tour.tap("panel.effects")
  tour.expect("fireflies", Native.SceneObject.Find("Fireflies") ~= nil, shown)
end
tour.tap("panel.music")
tour.expect("music", require("Settings").music, false)

tour.pass(1.5)
tour.tap_point({x = 60, y = 300})
tour.tap_point(Native.Camera.Main:WorldToScreenPoint(camp.fire.Transform.Position))
tour.expect("taps that reached the fire", camp.pokes, 1)
tour.pass(0.35)
tour.picture("camp")
tour.pass(1.5)
tour.expect("sparks back in their pool", Native.SceneContainer.Instance.Spawner:TryGetGameObjectPool("Camp/Sparks").CacheCount, 1)

drive.key("escape")
drive.frames(1)
tour.expect("the greeting", tour.arrive("Title").view:GetChild("greeting").Text, "Welcome, Ysolde")
