-- The kit comes up with the application, and its panels, labels and shapes follow a script.
assert(Native.OnLaunchAttribute.AfterInit)
Native.Game.Services.MatchThreeService.Api.Facade.MatchThreeSystem.That:LaunchApp()

local function add(type, x, y)
  local object = Native.SceneObject("Part")
  object.Transform.Position = {500 + x, y, 0}
  return object:AddComponent(type), object
end

local camera = add(Native.Camera, 0, 0)
camera.Orthographic, camera.Depth, camera.BackgroundColor = true, 100, "#000040"
camera.Transform.Position = {500, 0, -10}

local plate, plateObject = add(Native.QSquircle2D, 0, 2.5)
plate.size, plate.corner = {4, 2}, 0.6
plateObject:AddComponent(Native.TintRepaint):SetColor("#FF0000")

local line = add(Native.QLine2D, 0, -2)
line.line, line.color = {thickness = 0.3}, "#00FF00"
for _, point in ipairs({{-2, -1}, {-1, 1}, {0, -1}, {0, 1}, {2, 1}}) do line:AddPoint(point) end

local text, textObject = add(Native.WorldText, -1, 0.5)
local label = textObject:AddComponent(Native.LabelFormat)
label.format = "Score: {score}"
label:Set("score", "10")

local function colorAt(x, y)
  drive.frames(1)
  camera:Render()
  local path = drive.args[1] or drive.data .. "/shot.png"
  drive.screenshot(path)
  local file <close> = assert(io.open(path, "rb"))
  local shot = Native.Texture(1, 1)
  assert(shot:LoadImage(file:read("a")))
  local point = camera:WorldToScreenPoint({500 + x, y, 0})
  return shot:GetPixel(point.x // 1, point.y // 1)
end

local panel = plateObject:AddComponent(Native.UIPanel)
panel:SetVisible(false)
assert(colorAt(0, 2.5).r == 0)
panel:SetVisible(true)
assert(colorAt(0, 2.5).r == 1)
assert(colorAt(1.95, 3.45).r == 0, "the corner is round")
assert(colorAt(1, -1).g == 1)
assert(text.Text == "Score: 10")
