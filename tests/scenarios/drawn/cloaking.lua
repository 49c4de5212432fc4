-- A cloaked unit shows the ground through it, a dead one also loses its colour, and both come back as they were.
-- With a folder as its argument it leaves its pictures there.
local Screens = require("Screens")
local folder = drive.args[1] or drive.data

Screens.Show("Battle")
local function pass_until(holds)
  for _ = 1, 100 do
    if holds() then return end
    drive.frames(1, 1 / 4)
  end
  error("it never happened", 2)
end
pass_until(function() return not Screens.changing and Screens.current.battle:IsBattleState() end)
local view = Screens.current.heroes[2].view
Native.Time.TimeScale = 0

-- The mean colour around the unit's chest.
local function look(name, alpha, is_dead)
  view:SetCloakingValue(1, false)
  view:SetCloakingValue(alpha, is_dead)
  drive.frames(1, 0)
  drive.screenshot(folder .. "/" .. name .. ".png")
  local screen, at = Native.Graphics.ReadScreen(), view.Transform.Position
  local chest = Native.Camera.Main:WorldToScreenPoint({x = at.x, y = at.y + 1, z = at.z})
  local mean = {r = 0, g = 0, b = 0}
  for i = 0, 99 do
    local pixel = screen:GetPixel(math.floor(chest.x) + i % 10 * 4 - 18, math.floor(chest.y) + i // 10 * 4 - 18)
    for channel in pairs(mean) do mean[channel] = mean[channel] + pixel[channel] / 100 end
  end
  screen:Destroy()
  return mean
end

local whole, ground = look("whole", 1, false), look("ground", 0, false)
local cloaked, dead = look("cloaked", 0.5, false), look("dead", 0.5, true)
assert(whole.r - ground.r > 0.2, "the unit does not stand out from the ground")
assert(cloaked.r > ground.r + 0.05 and cloaked.r < whole.r - 0.05)
assert(dead.r - dead.b < cloaked.r - cloaked.b - 0.03)
assert(math.abs(look("again", 1, false).r - whole.r) < 0.01)
