-- The party explores the sample's inn from the entry to the loft: through a door, a battle of two waves in the den,
-- and a ride up the lift. Then the player looks around with the camera, and the scripts ask the level about its rooms.
-- On a last visit the den's monsters run for the door. Leaving the inn leaves nothing behind.
local Scenes = dofile("lib/scenes.lua")
local Result = Native.HeroBattle.Core.BattleResult
local play_until, show, objects_on_title = Scenes.play_until, Scenes.show, Scenes.objects_on_title

local function explore()
  local inn = show("Building")
  local level = inn.level
  assert(level:FindEntryRoom().IsEntry and level:GetRoomCnt() == 6)
  local path = level:FindTargetPath(0, 102, 0)
  assert(table.concat(path, " ") == "0 1 2 4 104 102", table.concat(path, " "))
  local lamps = level.SceneObject:GetComponent(Native.Explore.ExResourceList).createdObjList
  assert(#lamps == 4 and lamps[1].Transform.Parent == Native.SceneObject.Find("Level/Decor/Lamps").Transform)
  -- A room is given no more waves, and a level no more extras, than it can make at once.
  local waves = {}
  for i = 1, 20000 do waves[i] = {Monsters = {}} end
  local sources = {}
  for i = 1, 257 do sources[i] = {assetName = "Nothing"} end
  local extras = level.SceneObject:GetComponent(Native.Explore.ExResourceList)
  for _, case in ipairs({{function() inn.den:InitRoom(waves) end, "config must hold at most 16 waves, got 20000"},
                         {function() level:InitRooms(2, waves) end, "config must hold at most 16 waves, got 20000"},
                         {function() extras.exSources = sources end, "exSources must hold at most 256 entries, got 257"}}) do
    local ok, message = pcall(case[1])
    assert(not ok and tostring(message):find(case[2], 1, true), message)
  end
  assert(inn.den.HasMonster and #inn.den.HeroViewList == 2, "the den keeps its waves")

  local results = {}
  inn.battle.OnBattleOverCallBack:Add(function(result) results[#results + 1] = result end)
  play_until(function() return inn.fighting end)
  assert(Native.Explore.ExploreSceneCamera.Instance.EnableOperate == false, "the camera is held during a battle")
  local hall = level:FindRoom(1)
  assert(hall.EffectMaskTrans.SceneObject.ActiveSelf, "the rooms beside a battle are lit")
  play_until(function() return inn.arrived end)
  assert(Native.Explore.ExploreSceneCamera.Instance.EnableOperate, "and let go once the den is won")
  assert(not hall.EffectMaskTrans.SceneObject.ActiveSelf, "and dark again after it")

  assert(#results == 2 and results[1] == Result.Win and results[2] == Result.Win, #results)
  assert(not inn.den.HasMonster and inn.den.BattleWaveCount == 2)
  assert(level:GetArrivedRoomCnt() == 6)
  local loft = level:FindRoom(102)
  for i, view in ipairs(inn.battle.AliveHeroViewList) do
    local at, point = view.HeroModel.Position, loft.StayPoints[i]
    assert(math.abs(at.x - point.x) < 1e-3 and at.y == point.y, ("hero %d is not in the loft"):format(i))
  end
  return inn
end

local function tap(x, y)
  for _, down in ipairs({true, false}) do
    drive.touch(0, x, y, down)
    drive.frames(1)
  end
end

-- In the loft, once the inn is explored: a finger pans, the wheel zooms, a tap names the room under it, and the camera
-- glides to a room and back. All of it within the building.
local function look_around(inn)
  local camera = Native.Explore.ExploreSceneCamera.Instance
  local transform = camera.Transform
  local tapped, touched = nil, 0
  camera.ClickObjCallBack = function(object) tapped = object end
  camera.OnTouchCallBack = function() touched = touched + 1 end
  assert(camera:ClampCameraX(-100) == 2 and camera:ClampCameraX(100) == 28, "rooms span x 0 to 30, less 2 a side")

  local loft = inn.level:FindRoom(102)
  local lens = camera.SceneObject:GetComponent(Native.Camera)
  -- The middle of the loft, two slots wide, where the window shows it.
  local at = loft.Transform.Position
  local middle = lens:WorldToScreenPoint({x = at.x + 6, y = at.y + 2, z = 0})
  tap(middle.x, middle.y)
  assert(tapped and tapped.Name == "Room_BoxCollider" and tapped.Transform.Parent.Parent == loft.Transform,
         "the tap names " .. tostring(tapped and tapped.Name))

  local x = transform.Position.x
  for step = 0, 8 do
    drive.touch(0, 360 - step * 20, 640, true)
    drive.frames(1)
  end
  drive.touch(0, 200, 640, false)
  drive.frames(1)
  assert(transform.Position.x > x + 1 and transform.Position.x <= 28, ("a pan left moves it right: %g"):format(x))
  local z = transform.Position.z
  drive.wheel(360, 640, 5)
  drive.frames(4)
  assert(transform.Position.z > z and transform.Position.z <= -5, "the wheel brings it nearer")
  assert(touched > 3 and camera:GetPercent() >= 0 and camera:GetPercent() <= 1)

  local calls = {}
  z = transform.Position.z
  camera:FocusOn(inn.den.StayPoints[1], function() calls[#calls + 1] = "on" end)
  play_until(function() return #calls == 1 end)
  assert(math.abs(transform.Position.z - camera.BattleDistance) < 1e-3 or transform.Position.z < camera.BattleDistance)
  camera:FocusOff(function() calls[#calls + 1] = "off" end, false)
  play_until(function() return #calls == 2 end)
  assert(math.abs(transform.Position.z - z) < 1e-3, "back to the zoom from before the focus")
  camera.ClickObjCallBack, camera.OnTouchCallBack = nil, nil
end

-- What the scripts ask of the level and its rooms, which the course above does not.
local function ask_the_level(inn)
  local level, Level = inn.level, Native.Explore.LevelManager
  local hall, den, lift, entry = level:FindRoom(1), inn.den, level:FindRoom(4), level:FindEntryRoom()
  assert(Level.ParsePos2Key(1, 2) == 102 and not level:HasLockRoom())
  assert(level:FindNearByRoom(den, true) == hall and level:FindNearByRoom(den, false) == lift)
  local shaft = level:FindConnectedElevatorRooms(lift)
  assert(#shaft == 1 and shaft[1] == level:FindRoom(104) and lift.ConnectedElevatorRooms[1] == shaft[1])
  assert(Native.Explore.RoomElevator.InOutScale == 0.5 and lift.EnterPoint and lift.OpenTimeLine and lift.CloseTimeLine)
  assert(#level:FindNeraByNoDoorRoom(hall) == 0, "every neighbour of the hall shows a door")
  assert(den:PosIsInRoom({x = 18, y = 0.5, z = 0}) and not den:PosIsInRoom({x = 24, y = 0.5, z = 0}))
  assert(den.LeftDoor.IsOpen and not den.LeftDoor._isLocked and hall.RightDoor == den.LeftDoor)

  hall.EventList = {{EventID = 300000007, EventTriggerType = 1, EventCategory = 13}}
  level:CheckStageEventGroupId(5)
  assert(level:FindRoomByEventID(500007) == hall and hall:ContainsEvent(500007) and not hall:ContainsEvent(300000007))
  -- An id has a group and an id within it from 0; the last group keeps the largest id whole.
  hall.EventList = {{EventID = 2147399999}, {EventID = 0}}
  level:CheckStageEventGroupId(21473)
  assert(hall:ContainsEvent(2147399999) and hall:ContainsEvent(2147300000))
  for _, id in ipairs({-5, 2147400000}) do
    local ok, message = pcall(function() hall.EventList = {{EventID = id}} end)
    assert(not ok and tostring(message):find("EventID must lie from 0 to 2147399999", 1, true), message)
  end
  assert(hall:ContainsEvent(2147399999), "a refused list leaves the events as they were")
  -- A group whose ids would pass what an id holds is refused, rather than wrapped onto other ids.
  for _, group in ipairs({-1, 21474, 2 ^ 31 - 1}) do
    local ok, message = pcall(level.CheckStageEventGroupId, level, group)
    assert(not ok and tostring(message):find("groupId must lie from 0 to 21473", 1, true), message)
  end
  level:SetRoomEventArg(1, 42)
  assert(hall.RoomEventArg == 42)

  entry.IsDarkRoom = true
  entry:ShowDarkMask(true)
  assert(entry.DarkMaskTrans.SceneObject.ActiveSelf)
  entry:ClearDarkMark()
  assert(not entry.IsDarkRoom and not entry.DarkMaskTrans.SceneObject.ActiveSelf)

  local line = level:SetHeroStayPosIndex({x = 3, y = 0.35, z = 0}, inn.battle.AtkHeroViewList, 0.5)
  local rows = {}
  for i, view in ipairs(line) do
    rows[view.HeroModel.Row] = true
    assert(i == 1 or line[i - 1].HeroModel.AtkDistance <= view.HeroModel.AtkDistance, "nearest reach first")
  end
  assert(#line == #inn.battle.AtkHeroViewList and rows[0] and rows[#line - 1], "one row each")
  -- A place or width off the grid, a wave before the first, or a result that is none of the three, is refused and
  -- changes nothing.
  for _, write in ipairs({function() den.RoomWidth = 0 end, function() hall.NumIndex = -1 end,
                          function() den.BattleWaveCount = -1 end, function() lift.F = -1 end,
                          function() den:BattleOverCallBack(0) end}) do
    local ok, message = pcall(write)
    assert(not ok and (message:find("must lie") or message:find("must be at least") or message:find("must be one of")),
      tostring(message))
  end
  assert(den.RoomWidth == 2 and hall.NumIndex == 1 and lift.F == 0 and den.BattleWaveCount == 2)
  local lamp = level.SceneObject:GetComponent(Native.Explore.ExResourceList).createdObjList[1]
  local tag = lamp:AddComponent(Native.Explore.ExResourceTag):GetPath()
  assert(tag == "Decor/Lamps", tag)
end

-- The den's monsters run for the door in the middle of the battle: it ends as an escape, and the party leaves.
local function escape()
  local inn = show("Building")
  local results = {}
  inn.battle.OnBattleOverCallBack:Add(function(result) results[#results + 1] = result end)
  play_until(function() return inn.fighting end)
  inn.den:MonsterEscapeToDoor()
  play_until(function() return not inn.den.HasMonster end)
  assert(#results == 1 and results[1] == Result.Escape, tostring(results[1]))
  assert(inn.den.IsFinishTasks and inn.den.BattleWaveCount == 1)
  for _, view in ipairs(inn.den.HeroViewList[1]) do
    assert(view.IsDead or not view.SceneObject.ActiveSelf, "a monster that got out is gone")
  end
end

-- The first time fills what lasts, such as fonts.
explore()
escape()
local before = objects_on_title()
do
  local inn = explore()
  look_around(inn)
  ask_the_level(inn)
end
escape()
local after = objects_on_title()
assert(after == before, ("%d objects before, %d after"):format(before, after))
