-- The simulator's screens, used as a developer would, through touches and typing: two troops composed by hand and at
-- random from the sample's design tables, a battle sent to the loopback battle-test server, replayed and counted,
-- its report read back cell by cell, a local battle fought by the sample's battle screen, and a batch counted.
local Screens = require("Screens")
local Helper = Native.BattleSimulator.SimulatorHelper
local Workbook = Native.BattleSimulator.Workbook

local here = debug.getinfo(1, "S").source:match("^[=@]?(.-)[^/]*$")
local record = assert(io.open(here .. "../../sample/content/Replay/Ruins.record.json")):read("a")
local servers = drive.battle_servers("{}", record)
Helper.ConfigFolder = drive.design_tables
Helper.Url_BattleTest = servers.test_url

local function settle(frames) drive.frames(frames or 2, 1 / 20) end

local function show(name)
  Screens.Show(name)
  for _ = 1, 200 do
    if not Screens.changing then break end
    settle(1)
  end
  assert(Screens.current.name == name, name)
end

local main
local function find(path) return assert(main.SceneObject.Transform:Find(path), path).SceneObject end

local function tap(path)
  local object = type(path) == "string" and find(path) or path
  local r = object:GetComponent(Native.Engine.UiRect).WorldRect
  for _, down in ipairs({true, false}) do
    drive.touch(0, r.x + r.width / 2, r.y + r.height / 2, down)
    drive.frames(1)
  end
end

-- Taps the field, selects what it holds, types over it and presses return, which ends the edit.
local function type_into(path, text)
  tap(path)
  drive.key("left ctrl")
  drive.key("end")
  for _ = 1, 12 do drive.key("backspace") end
  drive.text(text)
  drive.key("return")
  settle()
  local field = find(path):GetComponent(Native.Engine.UiInputField)
  return field.Text
end

local function errors()
  local found = {}
  for _, line in ipairs(drive.logs()) do found[#found + 1] = line end
  return found
end

show("Simulator")
main = Native.BattleSimulator.SimulatorMain.Instance
local simple = main._panelSimple:GetComponent(Native.BattleSimulator.PanelSimple)
assert(#Helper.AllHeroList == 5, "the entry loaded the tables")

-- The attackers, by hand. Entered numbers are kept within their bounds.
tap("Entry/BtnSimple")
tap("PanelSimple/Entry/BtnDiy")
local heroes = "PanelSimple/Cfg/PanelSelectHero/"
assert(type_into(heroes .. "InputHeroNum", "9") == "5", "at most five heroes")
assert(type_into(heroes .. "InputHeroNum", "2") == "2")
assert(find(heroes .. "Hero1").ActiveSelf and not find(heroes .. "Hero2").ActiveSelf, "two rows are shown")
local row = heroes .. "Hero0/"
type_into(row .. "Id", "5012")
assert(find(row .. "Name"):GetComponent(Native.Engine.UiText).Text == "Sorrel")
assert(type_into(row .. "Level", "40") == "40")
assert(type_into(row .. "Skill", "30") == "25", "skill levels stop at 25")
assert(type_into(row .. "Tattoo", "3") == "3")
assert(type_into(row .. "Units", "0") == "0", "no size typed: the troop capacity, which is 0")
assert(type_into(row .. "Units", "120") == "120")
tap(row .. "UnitKind")
tap(assert(Native.SceneObject.Find("UnitKind List/Option 6"), "the unit kinds are listed"))
assert(not Native.SceneObject.Find("UnitKind List"), "choosing closes the list")
type_into(heroes .. "Hero1/Id", "5001")
type_into(heroes .. "Hero1/Units", "80")
tap(heroes .. "Fetter")
local atk = simple.AtkTroop
local first = atk.HeroList[1]
assert(#atk.HeroList == 2 and atk.ActiveFetter)
assert(first.HeroStarId == 5012 and first.HeroId == 10021 and first.Star == 2 and first.Level == 40 and first.Tatoo == 3)
assert(first.MaxUnitCount == 120 and first.UnitType == Helper.GetConst("TROOPS_ROBOTS_T2"))
for _, level in ipairs(first.SkillLv) do assert(level == 25) end
assert(atk.HeroList[2].HeroId == 10011 and atk.HeroList[2].MaxUnitCount == 80)
local saved = simple.PanelSelectHero:Btn_Save()
assert(io.open(saved):read("a"):find('"HeroStarId": 5012', 1, true), "the troop is saved as indented JSON")

-- The defenders, at random: three heroes of the tables, none twice. The sample's waves load, though they are not shown.
tap("PanelSimple/Cfg/Tab1")
assert(simple.CurTabIndex == 1 and find("PanelSimple/Cfg/FromCfg/InputCfg").ActiveSelf)
-- The defenders are none yet: "Random" with their number at 0 draws none, and the line at the bottom says what it
-- wants.
assert(find(heroes .. "InputHeroNum"):GetComponent(Native.Engine.UiInputField).Text == "0")
tap("PanelSimple/Cfg/FromCfg/BtnRandom")
settle()
local status = Native.SceneObject.Find("/Canvas").Transform:Find("Status")
local said = status:Find("Text"):GetComponent(Native.UiText).Text
assert(said == "Random draws 1 to 5 heroes: type how many into the field first", said)
assert(status.SceneObject.ActiveInHierarchy, "the line is hidden")
if drive.args[1] then drive.screenshot(drive.args[1] .. "/simulator_random_none.png") end
drive.logs()
type_into("PanelSimple/Cfg/FromCfg/InputCfg/InputBattle", "1")
tap("PanelSimple/Cfg/FromCfg/InputCfg/BtnMulti")
local waves = simple.PanelSelectHero.MonsterTroops
assert(#waves == 2 and #waves[1].HeroList == 3 and waves[1].HeroList[2].MonsterId == 7007)
type_into(heroes .. "InputHeroNum", "3")
tap("PanelSimple/Cfg/FromCfg/BtnRandom")
local def = simple.DefTroop
assert(#def.HeroList == 3)
local seen = {}
for _, hero in ipairs(def.HeroList) do
  assert(not seen[hero.HeroId] and hero.HeroId >= 10011 and hero.HeroId <= 10051, hero.HeroId)
  seen[hero.HeroId] = true
end
assert(find(heroes .. "Hero2/Name"):GetComponent(Native.Engine.UiText).Text ~= "获取失败", "the rows show the drawn heroes")

-- On the battle-test server: the answer is kept, replayed and counted, and its report is a workbook.
tap("PanelSimple/Cfg/Tab2")
assert(find("PanelSimple/Cfg/StartBattle").ActiveSelf and not find(heroes:sub(1, -2)).ActiveSelf)
tap("PanelSimple/Cfg/StartBattle/BtnStartBattleNet")
drive.wait(function() return simple.Report end)
local posted = servers.requests()
assert(#posted == 1 and posted[1].body:find('"CloseFetterSkillAtk":true', 1, true))
local player = Native.ReplayBattleController.Instance
assert(Native.SceneObject.Find("/BattleReplayRoot").Transform:Find("Root").SceneObject.ActiveSelf)
assert(not Screens.current.canvas.ActiveSelf, "the screens make way for the replay")
assert(#player.AtkHeroList == 5 and Screens.current.replaying)
-- The answer is kept unchanged in the simulator's battle logs; counted afresh, it gives what the report holds.
local logs = drive.data .. "/BattleSimulator/BattleLogs/"
local listing = io.popen('ls -t "' .. logs .. '"')
local kept = assert(io.open(logs .. listing:read("l"))):read("a")
listing:close()
assert(kept:find('"Playback"', 1, true))
local statics = Helper.StaticsSimpleBattle(kept, {IsFetterAtk = true}, 1)
local sheets = assert(Workbook.Read(simple.Report))
assert(sheets[1].name == "Summary" and sheets[2].name == "Attackers" and sheets[3].name == "Defenders")
local summary = sheets[1].rows
local function number(cell) return math.tointeger(tonumber(cell)) end
assert(summary[2][1] == "Battles" and number(summary[2][2]) == 1)
assert(summary[4][1] == "Wins" and number(summary[4][2]) == statics.AtkWinCount)
assert(summary[5][2] == "true" and summary[5][3] == "false", "the fetter flags are the troops'")
assert(number(summary[6][2]) == 200 and number(summary[6][3]) == statics.UnitCount_2)
assert(number(summary[9][2]) == statics.Damage_1 and number(summary[9][3]) == statics.Damage_2)
assert(number(summary[8][2]) == statics.RemainUnit_1 and number(summary[7][3]) == statics.RemainHP_2)
local attackers = sheets[2].rows
assert(attackers[1][1] == "HeroID" and #attackers == 3)
for i, hero in ipairs(Native.BattleSimulator.BattleRecordExtension.GetHeroStaticsList(statics, 1)) do
  local cells = attackers[i + 1]
  assert(number(cells[1]) == hero.HeroID and number(cells[2]) == hero.BattleHID and number(cells[8]) == hero.TotalDmg)
  assert(number(cells[9]) == hero.Hurt and number(cells[12]) == hero.RemainUnit, i)
end
drive.wait(function() return not Screens.current.replaying end, 60)
assert(Screens.current.canvas.ActiveSelf, "the screens come back after the replay")

-- Here: the sample's battle fights the two troops.
tap("PanelSimple/Cfg/StartBattle/BtnStartBattle")
for _ = 1, 200 do
  if Screens.current and Screens.current.name == "Battle" and not Screens.changing then break end
  settle(1)
end
local battle = Screens.current
assert(battle.name == "Battle" and #battle.heroes == 2 and #battle.setup.waves[1] == 3)
assert(battle.heroes[1].unit.name == "Sorrel" and battle.setup.back == "Simulator")
show("Simulator")
main = Native.BattleSimulator.SimulatorMain.Instance

-- A batch, random against random: four battles, two at a time, counted and reported.
tap("Entry/BtnBatch")
tap("PanelBatch/Panel1/Mode2")
local init = Native.BattleSimulator.PanelBatch.Instance._panelBatchInit
local random = "PanelBatch/Panel2/PanelRandom/"
assert(find(random:sub(1, -2)).ActiveSelf and not find("PanelBatch/Panel2/PanelSelectHero").ActiveSelf)
assert(type_into(random .. "InputDevelopLv", "9") == "6", "six development levels")
type_into(random .. "InputHeroLv", "30")
type_into(random .. "InputUnit", "50")
tap(random .. "Command")
tap("PanelBatch/Panel2/Tab1")
type_into(random .. "InputDevelopLv", "2")
tap("PanelBatch/Panel2/Tab2")
local start = "PanelBatch/Panel2/PanelStartBattle/"
assert(find(start .. "InputMaxThread"):GetComponent(Native.Engine.UiInputField).Text == "10")
assert(type_into(start .. "InputMaxThread", "5000") == "2000")
assert(type_into(start .. "InputMaxThread", "2") == "2")
assert(type_into(start .. "InputBattleCount", "2000000") == "1000000")
type_into(start .. "InputBattleCount", "4")
tap(start .. "BtnStartBattle")
drive.wait(function() return init.Report end)
local batch = init.BattleStatics
assert(batch.TotalBattleCount == 4 and batch.BatchModeEnum == Native.BattleSimulator.BatchModeEnum.RandomVsRandom)
assert(batch.RandomDataAtk.DevelopInfo.Star == 6 and batch.RandomDataDef.DevelopLv == 2 and batch.UnitCount_1 == 4 * 250)
settle(12)
assert(find("PanelBatch/Panel2/TextStaticsFinish"):GetComponent(Native.Engine.UiText).Text == "4")
assert(find("PanelBatch/Panel2/TextQuestFinish"):GetComponent(Native.Engine.UiText).Text == "0")
local report = assert(Workbook.Read(init.Report))
assert(report[1].rows[2][1] == "Battles" and number(report[1].rows[2][2]) == 4)
assert(report[#report].name == "RandomDef" and number(report[#report].rows[2][1]) == 2)
for _, line in ipairs(errors()) do assert(not line:find("cannot"), line) end
show("Title")
