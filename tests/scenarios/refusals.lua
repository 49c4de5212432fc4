-- Members of the engine that take an index into what an object holds, a list whose length it bounds, or a number of
-- a range refuse a value outside it in the system's own words, naming the member, the range and the value.
local refusal_form = dofile("walk/refusal_form.lua")
local holder = Native.SceneObject("holder")
local line = holder:AddComponent(Native.Engine.LineRenderer)
local camera = holder:AddComponent(Native.Engine.Camera)
line.PositionCount = 6
local many = {}
for i = 1, 65537 do many[i] = {x = i, y = 0, z = 0} end

-- A navigation mesh of one triangle, built with `settings`.
local function build_with(settings)
  return Native.Engine.NavMesh.Build({{x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {x = 0, y = 0, z = 1}}, {0, 1, 2},
                                     settings)
end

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
  -- A material given a shader that is not there drew with the plain one; then it was refused in words of its own.
  {function() Native.Material("Sprites/Default").Shader = "Sprites/Nope" end,
   "Material.Shader: Shader must name a shader that exists, got the text \"Sprites/Nope\""},
  -- A path of a kind that is not there, and a map where a list of tweens is wanted, were taken without a word.
  {function() Native.TweenUtil.DoLocalPath(holder.Transform, {{x = 1, y = 0, z = 0}}, 1, 2) end,
   "TweenUtil.DoLocalPath: pathType must be one of the values of a PathType (0 and 1), got 2"},
  {function() Native.TweenUtil.DoLocalPath(holder.Transform, {{x = 1, y = 0, z = 0}}, 1, -1) end,
   "TweenUtil.DoLocalPath: pathType must be one of the values of a PathType (0 and 1), got -1"},
  {function() Native.TweenUtil.DoSequence(false, {first = Native.TweenUtil.DoLocalMove(holder.Transform, {x = 1}, 1)}) end,
   "TweenUtil.DoSequence: argument 2 must be a list, got a table"},
  {function() Native.TweenUtil.DoLocalMove(holder.Transform, {x = 1}, math.huge) end,
   "TweenUtil.DoLocalMove: argument 3 must be a finite number, got the number Infinity"},
  {function() holder.Transform.Position = {x = 0 / 0, y = 0, z = 0} end,
   "Transform.Position: Position.x must be a finite number, got the number NaN"},
  -- Members that worded their refusals themselves, or not at all.
  {function() return Native.Texture(0, 0) end, "Texture.new: width must lie from 1 to 8192, got 0"},
  -- A sprite of no pixels per unit drew nothing, and one of a few pixels per unit drew without bound.
  {function() Native.Sprite(Native.Texture(1, 1)).PixelsPerUnit = 0 end,
   "Sprite.PixelsPerUnit: PixelsPerUnit must be at least 0.015625, got 0"},
  {function() holder:AddComponent(Native.SpriteRenderer).Size = {x = 1e30, y = 1} end,
   "SpriteRenderer.Size: Size must hold from -1000000 to 1000000 each, got (1E+30, 1)"},
  {function() return Native.RenderTexture(8193, 4) end, "RenderTexture.new: width must lie from 1 to 8192, got 8193"},
  {function() return Native.RenderTexture.GetTemporary(4, -1) end,
   "RenderTexture.GetTemporary: height must lie from 1 to 8192, got -1"},
  {function() local picture = Native.RenderTexture(4, 4); Native.Graphics.Blit(picture, picture) end,
   "Graphics.Blit: source must be another texture than the target, got the target itself"},
  {function() return Native.NavMeshSurface.GetSettingsByIndex(5) end,
   "NavMeshSurface.GetSettingsByIndex: index must name one of them, and there are none, got 5"},
  {function() Native.HttpRequestHandler("http://x", "GET", nil):SetHeader("Token", "b\nc") end,
   "HttpRequestHandler.SetHeader: the header must hold no line break or control character in its name or value, " ..
   "got one named \"Token\" with one"},
  {function()
    local input = Native.InputWidget()
    Native.EmojiParser.inst:SetTextInputEmojies(input, 7, "a")
    Native.EmojiParser.inst:SetTextInputEmojies(input, 7, "b")
  end, "EmojiParser.SetTextInputEmojies: key must be one that has no emoji yet, got 7, which has one"},
  {function() return Native.ChunkIndexArray.TryGet(10, 0, "1,1,1,1") end,
   "ChunkIndexArray.TryGet: chunkSize must be at least 1, got 0"},
  {function() return Native.ChunkIndexArray.TryGet(0, 10, "1,1,1,1") end,
   "ChunkIndexArray.TryGet: mapSize must lie from 1 to"},
  {function()
    local views = {}
    for i = 1, 6 do views[i] = holder:AddComponent(Native.UnitView) end
    return holder:AddComponent(Native.Explore.LevelManager):SetHeroStayPosIndex({x = 0, y = 0, z = 0}, views, 1)
  end, "LevelManager.SetHeroStayPosIndex: heroes must hold at most five units, a line's, got 6"},
  {function()
    return Native.BattleSimulatorRoom.SetHeroStayPosIndex({x = 0, y = 0, z = 0}, {holder:AddComponent(Native.UnitView)}, 1)
  end, "BattleSimulatorRoom.SetHeroStayPosIndex: heroes.1 must be the view of a unit, got one without a unit"},
  {function() holder:AddComponent(Native.Explore.RoomBattle):InitRoom(3) end,
   "RoomBase.InitRoom: config must be a table of its waves, got the number 3"},
  {function() holder:AddComponent(Native.Explore.RoomBattle):InitRoom({[1.5] = {Monsters = {}}}) end,
   "RoomBase.InitRoom: config must hold its waves as tables under whole numbers, got a table under the number 1.5"},
  {function() return Native.StringExtensions.GetMiddleMatchValue("a\255b", "\\x{100}", "b") end,
   "StringExtensions.GetMiddleMatchValue: s must be a pattern that also searches a text that is not UTF-8, got " ..
   "\"\\x{100}\" (character code point value"},
  {function() return Native.StringExtensions.GetMiddleMatchValue(string.rep("a", 40), "a", "(a|aa)*c") end,
   "StringExtensions.GetMiddleMatchValue: e must be a pattern that can be matched in the text, got \"(a|aa)*c\""},
  {function() holder:AddComponent(Native.World.FogMesh):GenerateMeshNow(holder:AddComponent(Native.World.FogManager)) end,
   "FogMesh.GenerateMeshNow: the object must have a tileAsset of at least one tile, got one without"},
  -- A tile as wide as an integer overflowed the sum that checked it against a layer's width.
  {function()
    return Native.Engine.NavMesh.Build({{x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {x = 0, y = 0, z = 1}}, {0, 1, 2},
                                       {TileSize = 0x7fffffff})
  end, "NavMesh.Build: settings.TileSize must lie from 8 to"},
  {function()
    return Native.Engine.NavMesh.Build({{x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {x = 0, y = 0, z = 1}}, {0, 1, 3})
  end, "NavMesh.Build: indices.3 must name one of the 3 vertices from 0, got 3"},
  {function()
    local logs = '[{"BattleHID": 20, "FromHP": 1.5, "ToHP": 2}]'
    return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle(logs, "{}", {}, 2)
  end, "SimulatorHelper.StaticsSimpleBattle: logs.1.FromHP must be a whole number, got 1.5"},
  -- The settings are named as the build names them, whether their conversion or the build refuses them, and each
  -- field is bounded alone.
  {function() return build_with({TileSize = 1.5}) end,
   "NavMesh.Build: settings.TileSize must be an integer, got the number 1.5"},
  {function() return build_with({VoxelHeight = 1e30}) end,
   "NavMesh.Build: settings.VoxelHeight must be at most 1000000000, got"},
  {function() return build_with({VoxelHeight = math.huge}) end,
   "NavMesh.Build: settings.VoxelHeight must be at most 1000000000, got Infinity"},
  {function() return build_with({MaxEdgeError = 1e30}) end,
   "NavMesh.Build: settings.MaxEdgeError must lie from 0 to 255, got"},
  {function() return build_with({VoxelSize = 1e-4}) end,
   "NavMesh.Build: settings.VoxelSize must lie from 0.001 to 1000000000, got"},
  {function()
    local logs = {{BattleHID = 20, FromHP = 1, ToHP = 2}, {Attackers = {{SkillIds = {1, 2.5}}}, Defends = {}}}
    return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle({Logs = logs}, {}, 2)
  end, "SimulatorHelper.StaticsSimpleBattle: answer.Logs.2.Attackers.1.SkillIds.2 must be a whole number, got 2.5"},
  {function()
    local logs = {{Attackers = {{BattleHID = 10, MaxUnitCount = 2^63}}, Defends = {}}}
    return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle({Logs = logs}, {}, 2)
  end, "SimulatorHelper.StaticsSimpleBattle: answer.Logs.1.Attackers.1.MaxUnitCount must be a whole number from " ..
   "-9223372036854775807 to 9223372036854775807, got 9.22337203685478E+18"},
  -- A member of another kind than the list or table that it stands for is refused under its name.
  {function() return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle({Logs = 3}, {}, 2) end,
   "SimulatorHelper.StaticsSimpleBattle: answer.Logs must be a list of log entries, got the number 3"},
  {function() return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle({Output = 3}, {}, 2) end,
   "SimulatorHelper.StaticsSimpleBattle: answer.Output must be a server's output (a table of members), got the number 3"},
  {function() return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle({Logs = {{Attackers = {a = {}}, Defends = {}}}}, {}, 2) end,
   "SimulatorHelper.StaticsSimpleBattle: answer.Logs.1.Attackers must be a list of heroes, got a table of named members"},
  -- An answer, or a part of it, given as text is refused under its name when it is not JSON or not a table.
  {function() return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle("3", {}, 2) end,
   "SimulatorHelper.StaticsSimpleBattle: answer must be the JSON text of a table, got the number 3"},
  {function() return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle(true, {}, 2) end,
   "SimulatorHelper.StaticsSimpleBattle: answer must be a table or the JSON text of one, got true"},
  {function() return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle({Logs = "[1"}, {}, 2) end,
   "SimulatorHelper.StaticsSimpleBattle: answer.Logs must be JSON, got a text where"},
  {function() return Native.BattleSimulator.SimulatorHelper.StaticsSimpleBattle("[]", "{", {}, 2) end,
   "SimulatorHelper.StaticsSimpleBattle: output must be JSON, got a text where"},
  -- A hero's row is refused under its key before the battle reads it.
  {function() return Native.HeroBattle.Core.HeroNormal({}) end,
   "HeroNormal.new: row.BattleHID must be an integer, got nil"},
  {function() return Native.HeroBattle.Core.HeroMonster({BattleHID = 1.5}) end,
   "HeroMonster.new: row.BattleHID must be an integer, got the number 1.5"},
  {function() return Native.MultiBattle.Core.HeroNormalMulti({BattleHID = 1, HeroStarConfig = 3}) end,
   "HeroNormalMulti.new: row.HeroStarConfig must be a table, got the number 3"},
  {function() return Native.MultiBattle.Core.HeroMonsterMulti(3) end,
   "HeroMonsterMulti.new: row must be a table, got the number 3"},
  {function() return Native.MultiBattle.Core.HeroEmptyMulti({a = 3}, "model", 1) end,
   "HeroEmptyMulti.new: groups.a must be a table, got the number 3"},
  -- A matrix, new or set, refuses a place outside it.
  {function() return Native.Tessal.Util.SparseMatrixInt():GetValue(1) end,
   "SparseMatrixInt.GetValue: index must name one of them, and there are none, got 1"},
  {function() return Native.Tessal.Util.SparseMatrixInt():GetValue(0, 0) end,
   "SparseMatrixInt.GetValue: row must name one of them, and there are none, got 0"},
  {function() return Native.Tessal.Util.SparseMatrixInt():Test() end,
   "SparseMatrixInt.Test: pos.y must name one of them, and there are none, got 0"},
  {function()
    local matrix = Native.Tessal.Util.SparseMatrixInt()
    matrix:SetFromGrid({{5, 5, 7}})
    return matrix:GetValue(0, -1)
  end, "SparseMatrixInt.GetValue: col must be 0 or more, got -1"},
  {function()
    local matrix = Native.Tessal.Util.SparseMatrixInt()
    matrix:SetFromGrid({{5, 5, 7}})
    matrix.rowAnchor = {2}
    matrix.indexArray = {}
    return matrix:GetValue(0, 0)
  end, "SparseMatrixInt.GetValue: rowAnchor must rise from 0 to the 0 entries of indexArray, got 2 to 0 for row 0"},
  {function() return Native.Special0Transition():Setup() end,
   "Setup: objectTemplate must be set to the scene object that it shows, got nil"},
  {function() return Native.Engine.NavMesh.Load("xx") end,
   "NavMesh.Load: bytes must be a navigation mesh as it was saved, got 2 bytes that cannot be read (these bytes"},
  {function() Native.Tessal.Services.ResourceService.Api.Facade.ResourceSystem.That.PlayMode = 99 end,
   "IResourceSystem.PlayMode: PlayMode must be one of the values of an AssetPlayMode (0 to 4), got 99"},
  {function() Native.Tessal.Services.ResourceService.Api.Facade.ResourceSystem.That.PlayMode = "Nope" end,
   "IResourceSystem.PlayMode: PlayMode must be one of the values of an AssetPlayMode (0 to 4), got the text \"Nope\""},
  -- A destroyed object inside a list is refused under its key, not taken and used later.
  {function()
    local template, dead = Native.SceneObject("template"), Native.SceneObject("dead")
    dead:DestroyImmediate()
    local ok, error = pcall(function() holder:AddComponent(Native.TrafficManager).trafficTemplates = {template, dead} end)
    template:Destroy()
    assert(ok, error)
  end, "TrafficManager.trafficTemplates: trafficTemplates.2 must be a live object, got a destroyed SceneObject"},
}
for _, case in ipairs(CASES) do
  local ok, error = pcall(case[1])
  assert(not ok and tostring(error):find(case[2], 1, true), ("expected \"%s\", got %s"):format(case[2], error))
end
-- A method of one overload called with as many arguments as it takes goes the short way; given values of every kind,
-- another count, or a destroyed object, it refuses them as the general way does and leaves the object as it was.
line:SetPosition(2, {x = 7, y = 8, z = 9})
local SHORT = {
  {function() return line:GetPosition(6.0) end, "LineRenderer.GetPosition: index must lie from 0 to 5, got 6"},
  {function() return line:GetPosition(2.5) end,
   "LineRenderer.GetPosition: argument 1 must be an integer, got the number 2.5"},
  {function() return line:GetPosition(2 ^ 53) end, "LineRenderer.GetPosition: argument 1 must be an integer from"},
  {function() return line:GetPosition(1e300) end,
   "LineRenderer.GetPosition: argument 1 must be an integer, got the number 1E+300"},
  {function() return line:GetPosition(math.mininteger) end,
   "LineRenderer.GetPosition: argument 1 must be an integer from -2147483648 to 2147483647, got the number " ..
   "-9223372036854775808"},
  {function() return line:GetPosition(math.huge) end, "LineRenderer.GetPosition: argument 1 must be an integer"},
  {function() return line:GetPosition(-math.huge) end, "LineRenderer.GetPosition: argument 1 must be an integer"},
  {function() return line:GetPosition(0 / 0) end, "LineRenderer.GetPosition: argument 1 must be an integer"},
  {function() return line:GetPosition(nil) end, "LineRenderer.GetPosition: argument 1 must be an integer, got nil"},
  {function() return line:GetPosition("2") end,
   "LineRenderer.GetPosition: argument 1 must be an integer, got the text \"2\""},
  {function() return line:GetPosition(2, 3) end,
   "LineRenderer.GetPosition: its arguments must number at most 1, got 2"},
  {function() return line.GetPosition(2) end,
   "LineRenderer.GetPosition: the object before the colon must be a LineRenderer, got the number 2"},
  {function() return line.GetPosition(camera, 2) end,
   "LineRenderer.GetPosition: the object before the colon must be a LineRenderer, got a Camera"},
  {function() line:SetPosition(2, {x = 0 / 0, y = 0, z = 0}) end,
   "LineRenderer.SetPosition: argument 2.x must be a finite number, got the number NaN"},
  {function() line:SetPosition(6, {x = 1, y = 2, z = 3}) end,
   "LineRenderer.SetPosition: index must lie from 0 to 5, got 6"},
}
for _, case in ipairs(SHORT) do
  local ok, error = pcall(case[1])
  assert(not ok and tostring(error):find(case[2], 1, true), ("expected \"%s\", got %s"):format(case[2], error))
  local lacks = refusal_form(error, "refusals", 0, case[2], case[2])
  assert(not lacks, lacks)
end
local kept = line:GetPosition(2.0)
assert(kept.x == 7 and kept.y == 8 and kept.z == 9, "refused calls leave the line's positions")
local ended = Native.SceneObject("ended")
local ended_line = ended:AddComponent(Native.Engine.LineRenderer)
ended_line.PositionCount = 1
local get = ended_line.GetPosition
assert(get == line.GetPosition, "a method is one function for every object")
ended:DestroyImmediate()
local taken, refusal = pcall(get, ended_line, 0)
assert(not taken and tostring(refusal):find("LineRenderer.GetPosition: the object must be a live LineRenderer, got a " ..
  "destroyed LineRenderer", 1, true), tostring(refusal))
assert(line.PositionCount == 6, "a refused list leaves the line as it was")

-- An enumeration takes its own values and nothing else, one of flags any combination of its bits: the rest is
-- refused in the one form, and the member keeps what it held.
local clip = Native.Engine.AnimationClip()
local switch = holder:AddComponent(Native.SceneObjectQuality)
clip.Wrap, switch.level = "PingPong", 1 | 16
local ENUMERATIONS = {
  {clip, "Wrap", "AnimationClip.Wrap: Wrap must be one of the values of a WrapMode (0 to 2, 4 and 8), got ", 4,
   {3, 16, "loop", "Clamp"}},
  {switch, "level",
   "Quality.level: level must be one of the combinations of a QualityLevel's bits (1, 2, 4, 8 and 16), got ", 17,
   {32, 33, 0x7fffffff, "level1", "Level1|Level2"}},
}
local EVERY = {-1, 2 ^ 31, 2 ^ 53, 1e300, 0 / 0, math.huge, -math.huge, 0.5, math.mininteger, true, {}}
for _, case in ipairs(ENUMERATIONS) do
  local object, name, words, kept, own = table.unpack(case)
  local given = {}
  for _, value in ipairs(EVERY) do given[#given + 1] = value end
  for _, value in ipairs(own) do given[#given + 1] = value end
  for i = 1, #given + 1 do  -- and nil, past the end
    local value = given[i]
    local ok, error = pcall(function() object[name] = value end)
    assert(not ok, ("%s = %s was taken"):format(name, tostring(value)))
    assert(tostring(error):find(words, 1, true), ("%s = %s: %s"):format(name, tostring(value), error))
    local lacks = refusal_form(error, "refusals", 0, name, name)
    assert(not lacks, lacks)
    assert(object[name] == kept, ("%s = %s changed it to %s"):format(name, tostring(value), tostring(object[name])))
  end
end
-- The value is shown as the script wrote it.
for _, case in ipairs({{-1, "-1"}, {2 ^ 31, "2147483648"}, {2 ^ 53, "9007199254740992"}, {1e300, "1E+300"},
                       {0 / 0, "NaN"}, {-math.huge, "-Infinity"}, {"loop", "the text \"loop\""}, {nil, "nil"}}) do
  local _, error = pcall(function() clip.Wrap = case[1] end)
  local shown = tostring(error):match("%(0 to 2, 4 and 8%), got (.*)$")
  assert(shown == case[2], ("expected %s, got %s"):format(case[2], tostring(error)))
end
switch.level = 0
assert(switch.level == 0, "no bits are a combination of a flags enumeration's bits")
holder:Destroy()

-- Members that no screen of the walk holds, given hostile values: each refusal is in the form that the walk asks of
-- every refusal, and none breaks the process.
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

-- A transition's refusals that the driver logs as it runs the transition name its class and member as a call does.
local function logged_by(transition)
  drive.logs()
  Native.TransitionDriver.Instance:TransitionWithDelegate(transition)
  drive.frames(4)
  return table.concat(drive.logs(), "\n")
end
local bare = Native.SceneObject("bare")
local with_bare = Native.Special0Transition()
with_bare.objectTemplate = bare
for transition, complaint in pairs({
  [Native.Special0Transition()] = "Special0Transition.Setup: objectTemplate must be set to the scene object that it shows, got nil",
  [with_bare] = "Special0Transition.OnScreenObscured: objectTemplate must have a mesh renderer on its second child, got its instance",
}) do
  local logged = logged_by(transition)
  assert(logged:find(complaint, 1, true), ("%q was not logged, but:\n%s"):format(complaint, logged))
  assert(not refusal_form.lacking(logged), logged)
end
bare:Destroy()

