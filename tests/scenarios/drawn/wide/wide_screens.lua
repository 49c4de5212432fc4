-- The game's screens in a wide window (lib/shapes.lua). With a folder as its argument it leaves pictures there.
local size = Native.WidgetStage.Size
assert(size.x > size.y, "a wide window is wanted")
dofile("lib/shapes.lua")("wide", drive.args[1])
