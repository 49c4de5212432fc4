local tour = ...

tour.pass(0.2)
local title = tour.arrive("Title")
tour.expect("the greeting", title.view:GetChild("greeting").Text, "Welcome, Wanderer")
tour.picture("title")

-- Untouched, the title rests at the touch manager's idle rate; a finger brings it back to the full rate at once, and
-- it rests again a second after the finger is lifted.
tour.pass(1.2)
tour.expect("the frame rate at rest", Native.Application.TargetFrameRate, 24)
drive.touch(0, 20, 20, true)
drive.frames(1)
tour.expect("the frame rate under a finger", Native.Application.TargetFrameRate, 60)
drive.touch(0, 20, 20, false)
tour.pass(1.2)
tour.expect("the frame rate once it is lifted", Native.Application.TargetFrameRate, 24)
-- A key at work is a finger at work: held, the title draws at the full rate; let go, it rests a second later.
drive.key("left shift", true)
drive.frames(1)
tour.expect("the frame rate while a key is held", Native.Application.TargetFrameRate, 60)
tour.pass(1.2)
tour.expect("the frame rate while it is still held", Native.Application.TargetFrameRate, 60)
drive.key("left shift", false)
tour.pass(1.2)
tour.expect("the frame rate once it is let go", Native.Application.TargetFrameRate, 24)
