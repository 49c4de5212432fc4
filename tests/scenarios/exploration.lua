-- The party explores the sample's inn from the entry to the loft: through a door, a battle of two waves in the den,
-- and a ride up the lift. Leaving the inn leaves nothing behind.
local Screens = require("Screens")
local Result = Native.HeroBattle.Core.BattleResult

local function play_until(holds)
  for _ = 1, 4000 do
    if holds() then return end
    drive.frames(1, 1 / 20)
  end
  error("it never happened", 2)
end

local function show(name)
  Screens.Show(name)
  play_until(function() return not Screens.changing end)
  return Screens.current
end

-- Idle sound sources are kept for later, and how many a battle needs at once is a matter of chance.
local function objects_of_sound_sources()
  local count, holder = 0, Native.SceneObject.Find("AudioSource").Transform.Parent
  for _, source in ipairs(holder:GetComponentsInChildren(Native.AudioSource, true)) do
    count = count + 1 + #source:GetComponents(Native.Component)
  end
  return count
end

local function objects_on_title()
  show("Title")
  for _ = 1, 4 do
    collectgarbage()
    drive.frames(1, 1)
  end
  assert(Native.HeroBattleController.Instance == nil)
  return drive.objects() - objects_of_sound_sources()
end

local function explore()
  local inn = show("Building")
  local level = inn.level
  assert(level:FindEntryRoom().IsEntry and level:GetRoomCnt() == 6)
  local path = level:FindTargetPath(0, 102, 0)
  assert(table.concat(path, " ") == "0 1 2 4 104 102", table.concat(path, " "))

  local results = {}
  inn.battle.OnBattleOverCallBack:Add(function(result) results[#results + 1] = result end)
  play_until(function() return inn.fighting end)
  assert(Native.Explore.ExploreSceneCamera.Instance.EnableOperate == false, "the camera is held during a battle")
  play_until(function() return inn.arrived end)
  assert(Native.Explore.ExploreSceneCamera.Instance.EnableOperate, "and let go once the den is won")

  assert(#results == 2 and results[1] == Result.Win and results[2] == Result.Win, #results)
  assert(not inn.den.HasMonster and inn.den.BattleWaveCount == 2)
  assert(level:GetArrivedRoomCnt() == 6)
  local loft = level:FindRoom(102)
  for i, view in ipairs(inn.battle.AliveHeroViewList) do
    local at, point = view.HeroModel.Position, loft.StayPoints[i]
    assert(math.abs(at.x - point.x) < 1e-3 and at.y == point.y, ("hero %d is not in the loft"):format(i))
  end
end

-- The first time fills what lasts, such as fonts.
explore()
local before = objects_on_title()
explore()
local after = objects_on_title()
assert(after == before, ("%d objects before, %d after"):format(before, after))
