-- Floating texts in a wide window (lib/texts.lua): in the den of the inn, drawn in perspective, the heroes' heals
-- that arrive together stand apart as the screen shows them. With a folder as its argument it leaves a picture there.
local size = Native.WidgetStage.Size
assert(size.x > size.y, "a wide window is wanted")
local texts = dofile("lib/texts.lua")(drive.args[1] or drive.data)
texts.den()
require("Screens").Close()
