-- What a script sets up is drawn, and a screenshot holds it the right way up.
local camera = Native.SceneObject("Top camera"):AddComponent(Native.Camera)
camera.Orthographic, camera.Depth, camera.BackgroundColor = true, 100, "#0000FF"
camera.Transform.Position = {500, 0, -10}

local texture = Native.Texture(1, 1)
texture:SetPixel(0, 0, "#FFFFFF")
local square = Native.SceneObject("Square"):AddComponent(Native.SpriteRenderer)
square.Sprite, square.Color = Native.Sprite(texture, {}, {0.5, 0.5}, 1), "#FF0000"
square.Transform.Position = {500, 4, 0}

drive.frames(1)
assert(Native.Graphics.DrawCallCount > 0)
camera:Render()  -- Over whatever interface the sample shows.

local path = drive.data .. "/shot.png"
drive.screenshot(path)
local file <close> = assert(io.open(path, "rb"))
assert(texture:LoadImage(file:read("a")) and texture.Width == 720 and texture.Height == 1280)
local point = camera:WorldToScreenPoint(square.Transform.Position)
assert(texture:GetPixel(point.x // 1, point.y // 1).r == 1)
assert(texture:GetPixel(point.x // 1, 1280 - point.y // 1).b == 1)
