-- The battle simulator's data side: design tables from the sample's workbooks, troops composed from them, a battle
-- posted to the loopback battle-test server and counted, its report written, and a battle check kept in a file.
local Helper = Native.BattleSimulator.SimulatorHelper
local Battle = Native.Util.Battle

Helper.ConfigFolder = drive.design_tables
Helper.Init()
local heroes = Helper.AllHeroList
assert(#heroes == 5 and heroes[1] == 10011 and heroes[5] == 10051, "the sample's five heroes are offered")
assert(#Helper.RandomDevelopCfg.DevelopInfos == 6 and Helper.RandomDevelopCfg.DevelopInfos[5].UnitLv == 4)
assert(Helper.DevelopFilePath == drive.data .. "/BattleSimulator/RandomDevelopCfg.txt" and io.open(Helper.DevelopFilePath),
       "the development levels are written in the data folder")

-- A table's own lookups, which take the table first: a table reaches the scripts as a copy of its rows.
local Item = Native.BattleSimulator.ConfigItem
local consts = Helper.GetConfig("base_const")
assert(Item.GetConfig(consts, {STR_CONST = "TROOPS_ROBOTS_T3"}).INT_TYPE == "30108")
assert(Item.GetConfig(consts, {STR_CONST = "NOTHING"}) == nil)
assert(Item.GetConfigValue(consts, {STR_CONST = "TROOPS_ROBOTS_T3"}, "INT_TYPE", "none") == "30108")
assert(Item.GetConfigValue(consts, {STR_CONST = "NOTHING"}, "INT_TYPE", "none") == "none")

-- Formulas over the tables.
assert(Helper.FixHeroType(10011, 3) == 100113 and Helper.FixHeroType(7006, -1) == 10011)
assert(Helper.GetConst("TROOPS_ROBOTS_T3") == 30108 and Helper.GetConst("NOTHING") == 0)
assert(Helper.GetHeroMaxStar(10021) == 6 and Helper.GetHeroStarConfig(10021, 2).INT_ID == "5012")
assert(Helper.GetHeroStarFactor(10011, 1, 0) == 1 and Helper.GetHeroStarFactor("10011", "2", "INT_STAR_VALUE") == 30000)

-- Troops: by hand, at random from a development level, and monsters from the waves.
local develop = Helper.RandomDevelopCfg.DevelopInfos[5]
local random = Helper.CreateRandomHeroTroop({DevelopLv = 5, IsCommandUnit = true, IsActiveFetter = true,
  HeroCanRepeat = false, UnitCount = 300, HeroLv = 40, DevelopInfo = develop})
assert(#random.HeroList == 5 and random.ActiveFetter)
local seen = {}
for _, hero in ipairs(random.HeroList) do
  assert(not seen[hero.HeroId] and hero.Level == 40 and hero.MaxUnitCount == 300 and hero.Star == 5)
  seen[hero.HeroId] = true
  -- Each sample hero has arms, so its unit kind follows them at unit level 4.
  assert(hero.UnitType >= 30101 and hero.UnitType <= 30120 and (hero.UnitType - 30100) % 5 == 4, hero.UnitType)
end
assert(#Helper.CreateRandomHeroTroop(3).HeroList == 3)
local waves = Helper.CreateMultiMonsterTroop(Helper.GetConfig("base_battle_multiwave").Configs[1])
assert(#waves == 2 and #waves[1].HeroList == 3 and #waves[2].HeroList == 2 and waves[1].HeroList[2].MonsterId == 7007)
local mine = {ActiveFetter = false, HeroList = {
  {HeroStarId = 5011, HeroId = 10011, SkillLv = {1, 1, 1, 1, 1, 1, 1}, MaxUnitCount = 100, UnitType = 30101,
   Level = 10, Star = 1, Tatoo = 1}}}

-- A battle posted to the loopback battle-test server, its answer counted and written as a report.
local servers = drive.battle_servers('{"verdict":"fair"}', "recorded")
Helper.Url_BattleTest = servers.test_url
local answer
Helper.PostBattleMsg(Helper.Url_BattleTest, random, mine, function(text) answer = text end, false, true, true)
drive.wait(function() return answer end)
local posted = servers.requests()
assert(#posted == 1 and posted[1].path == "/battleTest" and posted[1].method == "POST")
assert(posted[1].body:find('"CloseFetterSkillAtk":true,"CloseFetterSkillDef":false', 1, true), posted[1].body)
assert(answer:find('"Playback":"recorded"', 1, true))
local statics = Helper.StaticsSimpleBattle(answer, {}, 1)
assert(statics.TotalBattleCount == 1 and statics.AtkWinCount == 1 and statics.UnitCount_1 == 1500)
assert(#statics.HeroStaticsList_1 == 5 and #statics.HeroStaticsList_2 == 1 and statics.Damage_1 > 0)
-- The same answer counted from its two members as texts.
local logs_text = answer:match('"Logs":(%b[])')
local output_text = answer:match('"Output":(%b{})')
local again = Helper.StaticsSimpleBattle(logs_text, output_text, {}, 1)
assert(again.TotalBattleCount == 1 and again.Damage_1 == statics.Damage_1 and again.UnitCount_1 == statics.UnitCount_1)
local attacking = statics.UnitRemainCounts_1[1].Troop
assert(Native.BattleSimulator.TroopItem.Key(attacking) == Native.BattleSimulator.BattleRecordExtension.ToStr(attacking):gsub(",", ""))
assert(Native.BattleSimulator.TroopItem.Key({HeroIDList = {7, 3}}) == "37")
local report = Helper.WriteBattleStaticsToExcel(statics, true, 1)
assert(report and report:match("/BattleSimulator/%d+%.xlsx$"), report)
local file = assert(io.open(report, "rb"))
assert(file:read(2) == "PK", "the report is a workbook")
file:close()

-- A battle check: the stored answer is kept in the answer file; an upload reaches the server.
-- The checker that the hooks find is the scene's "battleChecker", made here to point it at the loopback server.
Native.SceneObject("battleChecker"):AddComponent(Native.BattleSimulator.ServerHBTest).uri = servers.check_url("")
Battle.CheckBattle('{"Atk":[10021]}')
local kept = drive.data .. "/../serverBattleText"
drive.wait(function()
  local text = io.open(kept) and io.open(kept):read("a")
  return text == '{"verdict":"fair"}'
end)
Battle.UpLoadContent(servers.check_url("/upload"), "a log", "log.txt")
local uploads = {}
drive.wait(function()
  for _, request in ipairs(servers.requests()) do if request.path == "/upload" then uploads[#uploads + 1] = request end end
  return #uploads == 1
end)
assert(uploads[1].type:find("multipart/form-data", 1, true) and uploads[1].body:find('filename="log.txt"', 1, true))
assert(Battle.LoadObjectFromEditor("any") == nil)
-- The jump to the battle editor is the scripts' to make.
SceneManager = SceneManager or {}
local opened = 0
SceneManager.RunBattleEditor = function() opened = opened + 1 end
Battle.JumpToEditorScene()
assert(opened == 1, "the scripts open the battle editor")
SceneManager.RunBattleEditor = nil

-- The battle room is the scripts' to drive: without attackers it walks nobody, and says so.
local Room = Native.BattleSimulator.BattleSimulatorRoom
local room_object = Native.SceneObject("SimulatorRoom")
Native.SceneObject("StayPoint", room_object.Transform)
local room = room_object:AddComponent(Room)
assert(Room.Instance == room and #room.HeroViewList == 0 and #Room.SetHeroStayPosIndex({x = 0, y = 0, z = 0}, {}, 0.75) == 0)
drive.logs()
room:StartBattle()
local said = false
for _, line in ipairs(drive.logs()) do said = said or line == "没有一个攻击者" end
assert(said, "a walk without attackers is logged")
room:DisposeBattle()
assert(room.BattleWaveCount == 0 and room.ArrivedCount == 0)
room_object:Destroy()
