-- A ribbon on a chain of four bones is drawn bent as its bones turn, and its bounds follow the pose.
-- With a folder as its argument it leaves its pictures there.
local folder = drive.args[1] or drive.data
require("Screens").Close()

local eye = Native.SceneObject("Eye")
local camera = eye:AddComponent(Native.Camera)
camera.Orthographic, camera.OrthographicSize, camera.BackgroundColor = true, 4, {r = 0.05, g = 0.04, b = 0.12, a = 1}
eye.Transform.Position = {x = 2, y = 1.5, z = -10}

-- Bones one unit apart along x; each vertex follows the two bones nearest to it.
local figure = Native.SceneObject("Figure")
local bones, parent = {}, figure.Transform
for i = 0, 3 do
  local bone = Native.SceneObject("Bone" .. i)
  bone.Transform:SetParent(parent, false)
  bone.Transform.LocalPosition = {x = i == 0 and 0 or 1, y = 0, z = 0}
  bones[#bones + 1], parent = bone.Transform, bone.Transform
end
local vertices, colors, weights, triangles, poses = {}, {}, {}, {}, {}
local STEPS = 32
for step = 0, STEPS do
  local x = step / STEPS * 4
  local bone = math.min(math.floor(x), 3)
  local share = x - bone
  for _, y in ipairs({-0.3, 0.3}) do
    vertices[#vertices + 1] = {x = x, y = y, z = 0}
    colors[#colors + 1] = {r = 1, g = 0.55 + 0.4 * step / STEPS, b = 0.2, a = 1}
    weights[#weights + 1] = {bones = {bone, math.min(bone + 1, 3)}, weights = {1 - share / 2, share / 2}}
  end
  if step > 0 then
    local a = 2 * step
    for _, corner in ipairs({a - 2, a, a + 1, a - 2, a + 1, a - 1}) do triangles[#triangles + 1] = corner end
  end
end
for i = 0, 3 do poses[#poses + 1] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -i, 0, 0, 1} end
local mesh = Native.Mesh()
mesh.Vertices, mesh.Colors, mesh.Triangles, mesh.BoneWeights, mesh.BindPoses = vertices, colors, triangles, weights, poses
local skin = figure:AddComponent(Native.SkinnedMeshRenderer)
skin.SharedMesh, skin.Bones, skin.UpdateWhenOffscreen = mesh, bones, true

local function picture(name)
  drive.frames(1)
  drive.screenshot(folder .. "/" .. name .. ".png")
  local screen = Native.Graphics.ReadScreen()
  local function lit(x, y)
    local at = camera:WorldToScreenPoint({x = x, y = y, z = 0})
    return screen:GetPixel(math.floor(at.x), math.floor(at.y)).r > 0.5
  end
  return lit
end

local straight = picture("skinning_straight")
assert(straight(3.8, 0) and not straight(2.5, 2))
assert(math.abs(skin.Bounds.size.y - 0.6) < 0.01)

for i = 2, 4 do bones[i].LocalEulerAngles = {x = 0, y = 0, z = 30} end
local bent = picture("skinning_bent")
-- The tip has swung up off the line it lay on, and the box holds it.
assert(not bent(3.8, 0) and bent(0.5, 0), "the ribbon did not bend")
local tip = bones[4]:TransformPoint({x = 1, y = 0, z = 0})
assert(bent(tip.x - 0.1, tip.y - 0.05), "the tip is not where its bone is")
assert(skin.Bounds.size.y > 2, "the bounds did not follow the pose")
