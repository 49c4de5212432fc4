-- Members of the engine that take an index into what an object holds, a list whose length it bounds, or a number of
-- a range refuse a value outside it in the system's own words, naming the member, the range and the value.
local holder = Native.SceneObject("holder")
local line = holder:AddComponent(Native.Engine.LineRenderer)
local camera = holder:AddComponent(Native.Engine.Camera)
line.PositionCount = 6
local many = {}
for i = 1, 65537 do many[i] = {x = i, y = 0, z = 0} end

local CASES = {
  {function() return holder.Transform:GetChild(0) end, "Transform.GetChild: index cannot be 0: there are none"},
  {function() return line:GetPosition(6) end, "LineRenderer.GetPosition: index must lie from 0 to 5, got 6"},
  {function() return line:GetPosition(-1) end, "LineRenderer.GetPosition: index must lie from 0 to 5, got -1"},
  {function() line:SetPosition(0x7fffffff, {x = 1, y = 2, z = 3}) end,
   "LineRenderer.SetPosition: index must lie from 0 to 5, got 2147483647"},
  {function() return Native.WidgetStage.Root:GetChildAt(-1) end,
   "ComponentWidget.GetChildAt: index must lie from 0 to"},
  {function() line.Positions = many end, "LineRenderer.Positions: Positions must hold 65536 positions at most"},
  {function() camera.Aspect = 46341 end, "Camera.Aspect: Aspect must lie from 0 to 64, got 46341"},
  {function() camera.Aspect = -1 end, "Camera.Aspect: Aspect must lie from 0 to 64, got -1"},
}
for _, case in ipairs(CASES) do
  local ok, error = pcall(case[1])
  assert(not ok and tostring(error):find(case[2], 1, true), ("expected \"%s\", got %s"):format(case[2], error))
end
assert(line.PositionCount == 6, "a refused list leaves the line as it was")
holder:Destroy()
