-- The game's screens in a tall window (lib/shapes.lua). With a folder as its argument it leaves pictures there.
local size = Native.WidgetStage.Size
assert(size.y > size.x, "a tall window is wanted")
dofile("lib/shapes.lua")("tall", drive.args[1])
