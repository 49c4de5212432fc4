-- A model in an interface image, in the real application: the world screen renders the keep into an image of its
-- layout at ten frames a second, the scripts pause it, change its rate and swap the model, and leaving the screen
-- frees the rig.
local Screens = require("Screens")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
Screens.Show("World")
drive.wait(function() return Screens.current and Screens.current.name == "World" and not Screens.changing end)

local portrait = Screens.current.portrait
local texture = portrait.Camera.TargetTexture
local function picture() return Native.Graphics.Read(texture) end
-- How many pixels the model covers.
local function covered(image)
  local count = 0
  for y = 0, image.Height - 1, 4 do
    for x = 0, image.Width - 1, 4 do
      if image:GetPixel(x, y).a > 0.5 then count = count + 1 end
    end
  end
  return count
end
local function same(a, b)
  for y = 0, a.Height - 1, 4 do
    for x = 0, a.Width - 1, 4 do
      local p, q = a:GetPixel(x, y), b:GetPixel(x, y)
      if p.r ~= q.r or p.g ~= q.g or p.b ~= q.b or p.a ~= q.a then return false end
    end
  end
  return true
end

-- The texture is the placeholder's size; the rig's camera draws only when asked, and the rig hides between renders.
assert(texture.Width == 200 and texture.Height == 200, texture.Width)
assert(not portrait.Camera.Enabled and portrait.Fps == 10 and not portrait.Mute)
local rig = portrait.RootObj
drive.frames(3)
local shown = covered(picture())
assert(shown > 100, shown)

-- Turning the model shows in the next render; paused, it stays as it was.
local root = portrait.ModelRoot
root.LocalEulerAngles = {x = 0, y = 80, z = 0}
drive.frames(8)
local turned = picture()
portrait.Mute = true
root.LocalEulerAngles = {x = 0, y = 10, z = 0}
drive.frames(8)
assert(same(turned, picture()), "a muted image renders no more")
-- A rate set while muted starts it again.
portrait.Fps = 30
drive.frames(4)
assert(not same(turned, picture()), "a new rate renders again")
portrait.Fps = 0
local stopped = picture()
root.LocalEulerAngles = {x = 0, y = 60, z = 0}
drive.frames(8)
assert(same(stopped, picture()), "no rate, no render")
portrait.Fps = 10

-- Another model by name replaces the first, which goes.
portrait:LoadModel("World", "House")
drive.frames(8)
assert(root.ChildCount == 1 and root:GetChild(0).Name ~= "Keep")
assert(covered(picture()) > 50)

-- A model whose parts keep layers of their own: after each render every part has the layer it had at its first one.
local holder = Native.GraphWidget()
holder.Size = {x = 100, y = 100}
Screens.current.view:AddChild(holder)
local layered = Native.RenderImageRestoreLayer.Create(holder, "", "", 0, 10)
layered:LoadModel("World", "House")
local house = layered.ModelRoot:GetChild(0).SceneObject
house.Layer = 7
drive.frames(8)
assert(house.Layer == 7 and covered(Native.Graphics.Read(layered.Camera.TargetTexture)) > 0)
house.Layer = 9
drive.frames(8)
assert(house.Layer == 7, house.Layer)
layered:Dispose()

-- Nil for the material and the rig means none and the default rig. A rig or a layer that cannot be had is refused in
-- words that name it, and the holder is left as empty as it was.
local plain = Native.RenderImage.Create(holder, nil, nil)
assert(plain.Camera and holder.Content)
plain:Dispose()
assert(not holder.Content)
for _, case in ipairs({{"Default", "Nowhere", nil, 'hideLayer must name a layer, got the text "Nowhere"'},
                       {0, 32, nil, "hideLayer must lie from 0 to 31, got 32"},
                       {0, 10, "EffectUI/RenderTexture/Nowhere",
                        'RenderImage.Create: cameraPath must name a camera rig, got the text "EffectUI/RenderTexture/Nowhere"'}}) do
  local made, err = pcall(Native.RenderImage.Create, holder, nil, case[3], case[1], case[2])
  assert(not made and string.find(err, case[4], 1, true), tostring(err))
  assert(not holder.Content)
end
-- A rig that names nothing is refused by the call before the packages would look for it: nothing is logged.
assert(not string.find(table.concat(drive.logs(), "\n"), "Nowhere", 1, true))
holder:Dispose()

Screens.Back()
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
drive.frames(2)
assert(Native.EngineObjectExtensionForScripts.IsNull(rig), "the rig goes with the image")
