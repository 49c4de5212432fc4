-- Members of the engine that take an index into what an object holds, a list whose length it bounds, or a number of
-- a range refuse a value outside it in the system's own words, naming the member, the range and the value.
local holder = Native.SceneObject("holder")
local line = holder:AddComponent(Native.Engine.LineRenderer)
local camera = holder:AddComponent(Native.Engine.Camera)
line.PositionCount = 6
local many = {}
for i = 1, 65537 do many[i] = {x = i, y = 0, z = 0} end

local CASES = {
  {function() return holder.Transform:GetChild(0) end,
   "Transform.GetChild: index must name one of them, and there are none, got 0"},
  {function() return line:GetPosition(6) end, "LineRenderer.GetPosition: index must lie from 0 to 5, got 6"},
  {function() return line:GetPosition(-1) end, "LineRenderer.GetPosition: index must lie from 0 to 5, got -1"},
  {function() line:SetPosition(0x7fffffff, {x = 1, y = 2, z = 3}) end,
   "LineRenderer.SetPosition: index must lie from 0 to 5, got 2147483647"},
  {function() return Native.WidgetStage.Root:GetChildAt(-1) end,
   "ComponentWidget.GetChildAt: index must lie from 0 to"},
  {function() line.Positions = many end, "LineRenderer.Positions: Positions must hold 65536 positions at most"},
  {function() camera.Aspect = 46341 end, "Camera.Aspect: Aspect must lie from 0 to 64, got 46341"},
  {function() camera.Aspect = -1 end, "Camera.Aspect: Aspect must lie from 0 to 64, got -1"},
  -- A path of a kind that is not there, and a map where a list of tweens is wanted, were taken without a word.
  {function() Native.TweenUtil.DoLocalPath(holder.Transform, {{x = 1, y = 0, z = 0}}, 1, 2) end,
   "TweenUtil.DoLocalPath: pathType must lie from 0 to 1, got 2"},
  {function() Native.TweenUtil.DoLocalPath(holder.Transform, {{x = 1, y = 0, z = 0}}, 1, -1) end,
   "TweenUtil.DoLocalPath: pathType must lie from 0 to 1, got -1"},
  {function() Native.TweenUtil.DoSequence(false, {first = Native.TweenUtil.DoLocalMove(holder.Transform, {x = 1}, 1)}) end,
   "TweenUtil.DoSequence: argument 2 must be a list, got a table"},
  {function() Native.TweenUtil.DoLocalMove(holder.Transform, {x = 1}, math.huge) end,
   "TweenUtil.DoLocalMove: argument 3 must be a finite number, got the number Infinity"},
  {function() holder.Transform.Position = {x = 0 / 0, y = 0, z = 0} end,
   "Transform.Position: Position.x must be a finite number, got the number NaN"},
}
for _, case in ipairs(CASES) do
  local ok, error = pcall(case[1])
  assert(not ok and tostring(error):find(case[2], 1, true), ("expected \"%s\", got %s"):format(case[2], error))
end
assert(line.PositionCount == 6, "a refused list leaves the line as it was")
holder:Destroy()
