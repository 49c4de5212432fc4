-- Fog over the story's scene is rubbed away by a finger, on the screen and where the finger goes.
-- With a folder as its argument it leaves its pictures there.
local Screens = require("Screens")
local folder = drive.args[1] or drive.data
local WIDTH, HEIGHT = 400, 300
local MIDDLE = {x = 360, y = 640}

-- Gives the share of fog in a square of the screen, by its offset from the middle.
local function picture(name)
  local path = folder .. "/" .. name .. ".png"
  drive.screenshot(path)
  local file <close> = assert(io.open(path, "rb"))
  local shot = Native.Texture(1, 1)
  assert(shot:LoadImage(file:read("a")))
  return function(x, y)
    local foggy = 0
    for i = 0, 399 do
      if shot:GetPixel(MIDDLE.x + x - 10 + i % 20, MIDDLE.y + y - 10 + i // 20).g > 0.85 then foggy = foggy + 1 end
    end
    return foggy / 400
  end
end

local function finger(x, y, down)
  drive.touch(0, MIDDLE.x + x, MIDDLE.y + y, down)
  drive.frames(2)
end

Screens.Show("Story")
drive.wait(function() return not Screens.changing and Screens.current.name == "Story" end, 60)
local flowchart = Screens.current.flowchart

local texture = Native.Texture(WIDTH, HEIGHT)
local grey = {r = 0.9, g = 0.92, b = 1, a = 1}
for i = 0, WIDTH * HEIGHT - 1 do texture:SetPixel(i % WIDTH, i // WIDTH, grey) end
local fog = Native.SceneObject("Fog")
fog.Transform:SetParent(Native.SceneObject.Find("Story/Canvas").Transform, false)
local image = fog:AddComponent(Native.UiImage)
image.Sprite = Native.Sprite(texture)
image:FitToSprite()
local wipe = fog:AddComponent(Native.EraseHandler)
wipe:Init()
drive.frames(1)
assert(picture("wipe-start")(0, 0) == 1)

finger(-120, -80, true)
finger(-60, -20, true)
finger(40, 80, true)
finger(140, 60, true)
finger(140, 60, false)
local fog_at = picture("wipe-stroke")
assert(flowchart:GetVariable("firstWipe") and not wipe.isFinish)
assert(fog_at(-120, 80) == 1 and fog_at(120, -80) == 1, "it is wiped where no finger was")
assert(fog_at(-120, -80) == 0 and fog_at(-10, 30) == 0 and fog_at(100, 70) == 0, "a stroke leaves specks")

for y = -120, 120, 80 do
  finger(-190, y, true)
  finger(190, y, true)
end
assert(not wipe.isFinish)
finger(190, 120, false)
assert(flowchart:GetVariable("wipeOut") and not image.Enabled)
