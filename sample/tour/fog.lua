local tour = ...

-- The fog of war over the world map: the land around the hall is lifted, a selection lights a square of the fog,
-- and a troop marches out of the west in a hole of its own, its square lit around it.
tour.tap("menu.World")
local world = tour.arrive("World")
local fog = world.fog
-- The fog's cells are 11 units wide: it reads from the farther levels, where its colours also pulse.
world.camera:StartZoom(2, 0.5, function() end)
tour.pass(1)
local column, row = fog:Cell({x = 0, z = 0})
tour.expect("the hall's cell, lifted", fog.system:IsFogged(row * 200 + column), false)
tour.expect("the far corner, under the fog", fog.system:IsFogged(0), true)
tour.picture("fog_lifted")

local camera = world.camera
local function look_at(x, z) camera:SetCameraPosByViewPos({x = x, y = 0, z = z}, {x = 0, y = 0, z = 0}, true) end
look_at(50, -20)
fog:Select({x = 60, z = -10})
tour.pass(1)
tour.expect("the picture of the selected square", fog.picture and fog.picture.Width, 64)
tour.picture("fog_selected")
fog:Unselect()
look_at(-70, -9)

for _, seconds in ipairs({0, 2, 4, 6}) do
  fog:MarchTo(seconds)
  tour.pass(0.5)
end
tour.expect("one group for the march", #fog.system.MarchGroups, 1)
tour.picture("fog_march")
fog:MarchTo(10)
tour.pass(0.5)
tour.picture("fog_march_nearer")
fog:Halt()
look_at(0, 0)
world.camera:StartZoom(1, 0.5, function() end)
tour.pass(1)

tour.tap("back")
tour.arrive("Title")
