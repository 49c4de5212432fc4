local tour = ...

local function line() return Native.SceneObject.Find("Box/Line"):GetComponent(Native.UiText).ParsedText end

tour.tap("menu.Story")
tour.arrive("Story")
tour.pass(1.8)
tour.tap_point({x = 360, y = 700})
tour.pass(0.2)
tour.expect("the first line", line():match("^%a+"), "Wren")
tour.picture("story")
-- Written whole, the line waits for a tap, and the story rests until it comes.
local writer = Native.SceneObject.Find("Dialog"):GetComponent(Native.DialogWriter)
tour.expect("the frame rate while the line is written", Native.Application.TargetFrameRate, -1)
tour.pass_until("the line written whole", function() return writer.IsWaitingForInput end, 1 / 20)
tour.pass(1.2)
tour.expect("the frame rate while the line waits for a tap", Native.Application.TargetFrameRate, 24)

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
