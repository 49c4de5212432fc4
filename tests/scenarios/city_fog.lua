-- The city fog in the real application: the city opens with three of its four areas unlocked, an unlocked area fades
-- in while the mask camera renders it, hiding reaches the fixed animation areas and refuses unknown ids, and leaving
-- the city leaves nothing behind.
local Screens = require("Screens")
local function arrive(name)
  drive.wait(function() return Screens.current and Screens.current.name == name and not Screens.changing end)
end
arrive("Title")
Screens.Show("City")
arrive("City")
Screens.Show("Title")
arrive("Title")
drive.frames(3)
local before = drive.objects()
Screens.Show("City")
arrive("City")

local manager = Native.CityFogManager.Instance
assert(manager == Screens.current.fog.manager)
assert(#manager.UnlockedEvents == 3)
assert(Native.Shader.GetGlobalFloat("MaskSclae") == 16)
drive.frames(150)
assert(not manager.IsRefreshing, "the mask camera rests 2.1 s after the last change")

manager:UnlockEvent(4)
assert(manager.IsRefreshing)
manager:UnlockEvent(4)
assert(#manager.UnlockedEvents == 4)
drive.frames(140)
assert(not manager.IsRefreshing)

manager:HideEvents({4, 100002})
assert(not pcall(function() manager:HideEvents({7}) end))
assert(not pcall(function() manager:HideEvents({7}) end), "and again, the areas made once")
manager:DiscoverEvent({4})
manager.IsCityInBrokenState = true
assert(Native.Shader.IsKeywordEnabled("_UNLOCK_B_ON"))
manager.IsCityInBrokenState = false
manager:FadeOut(0.5)
drive.frames(40)
assert(Native.Shader.GetGlobalFloat("CityFogLODFade") == 1)
manager:FadeIn(0)

-- With the fog off the event template renders into the mask as well; the outline and the fog's place reach the
-- shaders; recovering the state puts the keywords back.
local template = manager.Transform:GetChild(0).SceneObject
drive.frames(140)
manager:DisableFog()
assert(template.ActiveSelf and manager.IsRefreshing)
manager:EnableFog()
assert(not template.ActiveSelf)
manager:HideLine()
assert(Native.Shader.GetGlobalFloat("LineWithd") == 0 and manager.lineWidth == 0)
manager:ShowLine()
assert(math.abs(Native.Shader.GetGlobalFloat("LineWithd") - 0.78) < 1e-6)
local x, z = Native.Shader.GetGlobalFloat("x"), Native.Shader.GetGlobalFloat("z")
manager:ResetWorldPos(3, 4)
assert(Native.Shader.GetGlobalFloat("x") == 3 and Native.Shader.GetGlobalFloat("z") == 4)
manager:ResetWorldPos(x, z)
Native.Shader.EnableKeyword("_UNLOCK_B_ON")
manager:RecoverFogState()
assert(not Native.Shader.IsKeywordEnabled("_UNLOCK_B_ON") and not Native.Shader.IsKeywordEnabled("_UNLOCK_ON"))
-- The camera heights are taken in either order, as a scene or a script writes them.
local low, high = manager._cameraMinY, manager._cameraMaxY
manager._cameraMinY, manager._cameraMaxY = 2, 3
manager._cameraMaxY = 2
drive.frames(1)
assert(manager._cameraMinY == 2 and manager._cameraMaxY == 2)
manager._cameraMinY, manager._cameraMaxY = low, high
template = nil
manager = nil

Screens.Show("Title")
arrive("Title")
collectgarbage()
drive.frames(3)
assert(drive.objects() == before, drive.objects() .. " objects, against " .. before)

-- The veiled quarter opens once three levels of the map are won: it is revealed the first time the city is seen
-- after, and open from the start of each visit from then on. Until then the screen says how it opens.
local Levels = require("Levels")
Screens.Show("City")
arrive("City")
Levels.RecordWin(Levels[1].name, 3)
Levels.RecordWin(Levels[2].name, 1)
drive.frames(1)
local said = Screens.current.view:GetChild("locked").Text
assert(said == "Win 3 levels to open the veiled quarter: 2 won", said)
Screens.Show("Title")
arrive("Title")
Levels.RecordWin(Levels[3].name, 2)
Screens.Show("City")
arrive("City")
manager = Native.CityFogManager.Instance
assert(#manager.UnlockedEvents == 4 and manager.IsRefreshing, "the quarter is revealed as the city opens")
drive.frames(1)
assert(Screens.current.view:GetChild("locked").Text == "")
Screens.Show("Title")
arrive("Title")
Screens.Show("City")
arrive("City")
manager = Native.CityFogManager.Instance
assert(#manager.UnlockedEvents == 4, "open from the start")
manager = nil
Screens.Show("Title")
arrive("Title")
