-- The board's outline, frame and walls are drawn where their cells are. A path as the argument keeps the picture.
local camera = Native.SceneObject("Top camera"):AddComponent(Native.Camera)
camera.Orthographic, camera.OrthographicSize, camera.Depth, camera.BackgroundColor = true, 6, 100, "#000040"
camera.Transform.Position = {500, 0, -10}

local function place(class, x, y)
  local component = Native.SceneObject("Shape"):AddComponent(class)
  component.Transform.Position = {500 + x, y, 0}
  return component
end

local outline = place(Native.SlotRenderer, -3.1, 2.5)
outline.m_Color, outline.m_OuterCornerRadius, outline.m_InnerCornerRadius = "#FF000080", 0.25, 0.15
outline.m_Offset = -0.05
outline:TestShape()
outline:AddPoints({{x = 2, y = 4}})

local inset = place(Native.SlotRenderer, 0.3, 2.5)
inset.m_Offset, inset.optimizeMesh = 0.1, 6
inset:TestShape()

local function frame(x, offset)
  local made = place(Native.SlotRendererLegacy, x, -1.7)
  made.color, made.innerMesh = "#00FF0080", false
  for _, side in ipairs({"Left", "Right", "Top", "Bottom"}) do
    made["size" .. side], made["offset" .. side] = 0.15, offset
  end
  made:Rebuild({{x = 0, y = 0}, {x = 1, y = 0}, {x = 0, y = 1}, {x = 0, y = 2}, {x = 1, y = 2}, {x = 2, y = 3}})
end
frame(-3, 0)
frame(0.3, 0.2)

place(Native.BorderRenderer, -3, -5):Rebuild({{x = 1, y = 0}, {x = 1, y = 1}, {x = 5, y = 1}}, {{x = 1, y = 2}, {x = 2, y = 2}})

drive.frames(2)
camera:Render() -- Over whatever interface the sample shows.
local path = drive.args[1] or drive.data .. "/shot.png"
drive.screenshot(path)
local file <close> = assert(io.open(path, "rb"))
local picture = Native.Texture(1, 1)
assert(picture:LoadImage(file:read("a")))

local function seen(x, y)
  local point = camera:WorldToScreenPoint({500 + x, y, 0})
  return picture:GetPixel(point.x // 1, point.y // 1)
end
assert(seen(-2.75, 2.85).r > 0.4, "a cell of the outline")
assert(seen(-2.05, 3.55).r == 0, "its hole")
assert(seen(-3.13, 2.47).r == 0, "its rounded corner")
assert(seen(-3.05, -1.35).g > 0.4 and seen(-2.65, -1.35).g == 0, "the frame, and the cell inside it")
assert(seen(-2.3, -4.3).r == 1 and seen(-2, -4.3).r == 0, "a wall, and the cell beside it")
