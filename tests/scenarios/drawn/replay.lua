-- The battle screen's replay button plays the sample's recorded battle at the ruins: the heroes walk in, skills,
-- buffs, hit points, fear, texts and the tower's shots play on the replay's clock, the monsters fall, and the end is
-- told. Its rooms, heroes and bars go back to their pools, so a second replay leaves no more behind than the first.
local Screens = require("Screens")

local function play_until(what, holds, seconds)
  for _ = 1, 2000 do
    if holds() then return end
    drive.frames(1, seconds or 1 / 30)
  end
  error(what .. " never happened", 2)
end

local function show(name)
  Screens.Show(name)
  play_until("the screen " .. name, function() return not Screens.changing end)
  return Screens.current
end

local shots = drive.args[1] or drive.data
local function picture(name) drive.screenshot(shots .. "/" .. name .. ".png") end

local function settled()
  for _ = 1, 4 do
    collectgarbage()
    drive.frames(1, 1)
  end
  return drive.objects()
end

local battle = show("Battle")
-- Leaving a running battle asks first.
battle.view:GetChild("replay"):Click()
assert(Screens.question, "the battle was left without a question")
Screens.Answer(true)
play_until("the replay screen", function() return Screens.current and Screens.current.name == "Replay" and not Screens.changing end)
local replay = Screens.current.player
assert(replay.Room.RoomObj.Name == "Room_Replay_Ruins", "the record is of the ruins")
assert(#replay.createdHeroList == 10 and #replay.AtkHeroList == 5 and #replay.DefHeroList == 5)
assert(replay.SelfIsAttacker and replay.AtkHeroList[1].BattleHID == 101)

local moves = 0
replay.OnMoveEnd:Add(function() moves = moves + 1 end)
drive.frames(55, 1 / 30)
picture("replay-walk-in")
play_until("the walk-in", function() return replay.ReplayStarted end)
assert(moves == 11, "ten arrivals and the camera's, not " .. moves)

local knight, witch = replay:GetHeroViewByHID(101), replay:GetHeroViewByHID(104)
local gloop = replay:GetHeroViewByHID(201)
local tower = replay.BunkerTower
local saw = {shot = false, mask = false, text = false, buff = false}
local function watch()
  saw.shot = saw.shot or #tower.ActionList > 0
  saw.mask = saw.mask or (replay.SkillMask.ActiveSelf and witch.SceneObject.Layer == 26)
  saw.text = saw.text or #gloop.TextActionList > 0
  saw.buff = saw.buff or #gloop.BuffList > 0
end
play_until("the ultimate", function() watch(); return replay.ReplayTime > 3.1 end)
picture("replay-ultimate")
play_until("the burn", function() watch(); return replay.ReplayTime > 4.6 end)
assert(gloop.HeroTop.ActiveSelf and #gloop.BuffList == 1 and gloop.BuffList[1].BuffType == 902)
assert(#knight.BuffList == 1, "the knight's shield")
picture("replay-buffs")
play_until("the fear", function() watch(); return replay.ReplayTime > 5.3 end)
assert(gloop.FearHP == 300 and gloop.ValidMaxHP == 850, "fear lowers the ceiling")
assert(gloop.CurHP <= gloop.ValidMaxHP)
play_until("the tower's second shot", function() watch(); return replay.ReplayTime > 5.2 and #tower.ActionList > 0 end)
picture("replay-tower")
assert(saw.shot and saw.mask and saw.text and saw.buff, "shots, mask, texts and buffs were shown")
assert(#knight.BuffList == 1)
play_until("the shield's end", function() return replay.ReplayTime > 7.3 end)
assert(#knight.BuffList == 0)

local ended = false
replay.OnReplayEnd:Add(function() ended = true end)
play_until("the last monster's fall", function() return replay.IsReplayEnd end)
for _, monster in ipairs(replay.DefHeroList) do assert(monster.IsDead, "every monster has fallen") end
for _, hero in ipairs(replay.AtkHeroList) do assert(not hero.IsDead) end
assert(not ended)
play_until("the end", function() return ended end)
drive.frames(10, 1 / 30)
assert(Screens.current.view:GetChild("over").Visible)
picture("replay-end")

-- A script that plays it again itself, from a handler of its end, takes the end line away, and the screen moves again.
local restarted = false
replay.OnReplayEnd:Add(function()
  if restarted then return end
  restarted = true
  replay:RestartReplay()
end)
replay:RestartReplay()
play_until("the end replayed", function() return restarted end)
drive.frames(1)
assert(not Screens.current.view:GetChild("over").Visible and Screens.current.moving, "the restarted replay shows its end")
play_until("the end again", function() return Screens.current.view:GetChild("over").Visible end)

-- Again plays it from its start.
Screens.current.view:GetChild("again"):Click()
drive.frames(1)
assert(not replay.ReplayStarted and not replay.IsReplayEnd and replay.RecordReplayCurIndex[1] == 0)
play_until("the second walk-in", function() return replay.ReplayStarted end)

-- The scripts' own hooks: unit rows choose the kind of each bar's unit icon, a later row of a type replacing an earlier,
-- and each sound tag is the next number.
replay.UnitConfig = {{CONST_TYPE = 1, INT_UNITS_TYPE = 12}, {CONST_TYPE = 1, INT_UNITS_TYPE = 13}}
local found, kind = replay:GetUnitsType(1)
assert(found and kind == 13, "the later row")
found, kind = replay:GetUnitsType(2)
assert(not found and kind == 0)
local tag = tonumber(replay:GetBattleSoundTag())
assert(tonumber(replay:GetBattleSoundTag()) == tag + 1)
-- The record as text, as the skill editor hands it over, plays in the same room from its first entries.
local bytes = Native.Assets.LoadAssetSync("Replay/Ruins", Native.TextAsset).AssetObject.Text
replay:DoReplay(Native.ReplayBattleController.DeCompressRecord(bytes), 0)
assert(not replay.ReplayStarted and replay.RecordReplayCurIndex[1] == 0 and #replay.createdHeroList == 10)
assert(replay.Room.RoomObj.Name == "Room_Replay_Ruins")
play_until("the text's walk-in", function() return replay.ReplayStarted end)
play_until("the text's first entries", function() return replay.RecordReplayCurIndex[1] > 0 end)
-- A script's own calls are held to what a record may say, and a team-bond carrier that a script makes anew takes the
-- place of the old one, which goes: nothing would hold it, nor give it up, while the replay's scene lives.
local knight = replay:GetHeroViewByHID(101)
local many = {}
for i = 1, 65 do many[i] = 201 end
assert(not pcall(knight.EnterSkillState, knight, 11, {many}, {}, false), "at most 64 targets in a group")
assert(not pcall(knight.EnterMoveState, knight, {1}), "a position holds x and z")
local function refused(words, call, ...)
  local ok, message = pcall(call, ...)
  assert(not ok and tostring(message):find(words, 1, true), ("expected \"%s\", got %s"):format(words, message))
end
-- Within the room: a walk to a point far beyond it would never end, and a record's replay would never start.
refused("targetPos must hold x and z from -64 to 64", knight.EnterMoveState, knight, {1e6, 0})
refused("ReplayBattleController.StartReplay: record.HeroList.1.Pos3 must hold x and z from -64 to 64, got 1000000 for x",
        replay.StartReplay, replay, '{"HeroList": [{"HeroId": 101, "Pos3": [1e6, 1e6]}]}')
assert(table.concat(drive.logs(), "\n"):find("ReplayBattleController.StartReplay: record.HeroList.1.Pos3 must", 1, true),
       "and says so in its log")
assert(replay.ReplayStarted and #replay.createdHeroList == 10, "the replay plays on")
-- A floating text is a few words in one of the styles.
refused("dmage must hold at most 64 bytes, got 100000", knight.ShowDamageText, knight, string.rep("9", 100000), 1)
refused("actionType must lie from 0 to 8, got 9", knight.ShowDamageText, knight, "-12", 9)
local old_carrier = replay:CreateFetterHero(1001)
assert(replay:CreateFetterHero(1001) == replay:GetHeroViewByHID(1001))
drive.frames(1)
assert(not pcall(function() return old_carrier.ModleName end), "the old carrier is given up")

show("Title")
local after_one = settled()
assert(Native.Time.TimeScale == 1)

-- Left in the middle of its entry walk.
show("Replay")
drive.frames(30, 1 / 30)
assert(not Screens.current.player.ReplayStarted)
show("Title")
local after_two = settled()
assert(after_two == after_one, ("objects: %d after one replay, %d after two"):format(after_one, after_two))
