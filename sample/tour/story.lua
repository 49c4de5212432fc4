local tour = ...

local function line() return Native.SceneObject.Find("Box/Line"):GetComponent(Native.UiText).ParsedText end

tour.tap("menu.Story")
tour.arrive("Story")
tour.pass(1.8)
tour.tap_point({x = 360, y = 700})
tour.pass(0.2)
tour.expect("the first line", line():match("^%a+"), "Wren")
tour.picture("story")

drive.touch(0, 360, 700, true)
for _ = 1, 200 do
  if line():match("^Oh") then break end
  drive.frames(1, 1 / 20)
end
tour.pass(0.3)
tour.expect("the speed under a held finger", Native.Time.TimeScale, 5)
tour.picture("story-hurried")
drive.touch(0, 360, 700, false)
drive.frames(3)
tour.expect("the speed without it", Native.Time.TimeScale, 1)

tour.tap("skip")
drive.frames(4)
tour.arrive("Title")
