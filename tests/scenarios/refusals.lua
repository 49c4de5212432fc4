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

-- Members that no screen of the walk holds, given hostile values: each refusal is in the form that the walk asks of
-- every refusal, and none breaks the process.
local refusal_form = dofile("walk/refusal_form.lua")
-- The form check itself: what each text lacks, false where it is in the form.
local FORMS = {
  {"Camera.Aspect: Aspect must lie from 0 to 64, got 46341", false},
  {"walk/walk.lua:146: RenderImage.Dispose: the object must be a render image that is not disposed of, got one that is",
   false},
  {"ChunkAsset.GetChunk: row and col must name one of the 2 x 2 chunks, got (2, 0)", false},
  {"Records.Read: record.HeroList.1.Pos3 must hold x and z from -64 to 64, got 1000000 for x", false},
  {"TweenUtil.DoSequence: argument 2 must be a list, got a table", false},
  {"expected an integer, got the number 1E+300", "the class and the member"},
  {"Skeleton.AddAnimation: the skeleton \"Bird\" has no animation \"walk\"", "the parameter"},
  {"Skeleton.Skin: the skeleton \"Bird\" has no skin, so it must be given one, got \"x\"", "the parameter"},
  {"PlayAnimation: a track's index cannot be negative", "the class and the member"},
  {"Skeleton.SetAnimation: track_index must be at least 0, got ", "the value given"},
  {"Skeleton.SetAnimation: track_index must , got -1", "what it may hold"},
  {"Widget.Wrap: must be a widget, got nil", "the parameter"},
  {"Texture.new: width and height must lie from 1 to 8192, got 0 x 1", false},
  {"ChunkIndexArray.TryGet: the map's side must be at most 4096, got 5000", false},
  {"walk/walk.lua:12: attempt to index a nil value (local 'label')", false},
  {"ListWidget.AddItem: walk/walk.lua:80: attempt to call a nil value", false},
  {"not enough memory", false},
  -- Lua's own words inside a refusal do not make it one of Lua's errors.
  {"Camera.Aspect: no form of it takes (the text \"attempt to x\")", "the parameter"},
  {"Skeleton.Skin: it must be, got 2", "the parameter"},
  {"Skeleton.Skin: name must be, got 2", "what it may hold"},
}
for _, case in ipairs(FORMS) do
  local lacks = refusal_form.lacking(case[1]) or false
  assert(lacks == case[2], ("%s: expected %s, got %s"):format(case[1], tostring(case[2]), tostring(lacks)))
end
local gone = Native.SceneObject("gone")
local gone_line = gone:AddComponent(Native.LineObject)
gone:Destroy()
drive.frames(1)
local lines_holder = Native.SceneObject("lines")
local lines = lines_holder:AddComponent(Native.LineManager)
local chunks, roads = Native.ChunkAsset(), Native.WorldRoadAsset()
chunks:From({1, 2, 3, 4}, 2, 2, 1)
local HOSTILE = {-1, 0x7fffffff, -0x80000000, 2 ^ 53, 1e300, -math.huge, 0 / 0, math.maxinteger}
local function from(v) return {0, 0, 1, 1}, v, 2, 1 end
local calls = {
  {"LineManager.lineTemplate = a destroyed line", function() lines.lineTemplate = gone_line end},
  {"LineManager.DrawLine without a template", function()
    lines:DrawLine({x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {r = 1, g = 1, b = 1, a = 1}, 1)
  end},
  {"WorldRoadAsset.From with too few flips", function() roads:From({1, 2}, {true}, {true, false}, {true, false}) end},
  {"GameUtils.GetCustomIcon outside its folder", function() return Native.GameUtils.GetCustomIcon("../x.png", "") end},
  {"GameUtils.DelectFile of no folder", function() Native.GameUtils.DelectFile("no/such/folder") end},
  {"ChunkAsset.GetChunk past the last row", function() return chunks:GetChunk(2, 0) end},
  {"NavMeshSurface.GetSettingsByIndex past the meshes", function() return Native.NavMeshSurface.GetSettingsByIndex(-1) end},
  {"ChunkIndexArray.TryGet of a short entry", function() return Native.ChunkIndexArray.TryGet(10, 10, "1,1") end},
  {"ChunkIndexArray.TryGet of too many chunks", function() return Native.ChunkIndexArray.TryGet(4096, 1, "1,1,1,1") end},
}
for _, v in ipairs(HOSTILE) do
  calls[#calls + 1] = {"ChunkAsset.GetChunk(" .. tostring(v) .. ", 0)", function() return chunks:GetChunk(v, 0) end}
  calls[#calls + 1] = {"ChunkAsset.GetChunk(0, " .. tostring(v) .. ")", function() return chunks:GetChunk(0, v) end}
  calls[#calls + 1] = {"ChunkAsset.From(w " .. tostring(v) .. ")", function() chunks:From(from(v)) end}
end
for _, call in ipairs(calls) do
  local ok, error = pcall(call[2])
  assert(not ok, call[1] .. " was taken")
  local lacks = refusal_form(error, "refusals", 0, call[1], call[1])
  assert(not lacks, lacks)
end
assert(chunks.width == 2 and chunks.height == 2 and #chunks:GetChunk(1, 1) == 1, "refused calls leave the chunks")
lines_holder:Destroy()
