-- The battle simulator, reached from the battle screen: two troops composed by touch and typing, one of them drawn
-- at random, a battle fought on the loopback battle-test server and replayed, and a batch counted. A driver built
-- without the test servers (the release build's, which ./run uses) shows the screens and leaves the battles out.
local tour = ...
local Helper = Native.BattleSimulator.SimulatorHelper

local here = debug.getinfo(1, "S").source:match("^[=@]?(.-)[^/]*$")
local record = assert(io.open(here .. "../content/Replay/Ruins.record.json")):read("a")
local servers = drive.battle_servers and drive.battle_servers("{}", record)
Helper.ConfigFolder = drive.design_tables
if servers then Helper.Url_BattleTest = servers.test_url end

tour.tap("menu.Battle")
tour.arrive("Battle")
tour.leave_battle("simulator")
local screen = tour.arrive("Simulator")
local main = Native.BattleSimulator.SimulatorMain.Instance
local function find(path) return assert(main.SceneObject.Transform:Find(path), path).SceneObject end
local function press(path)
  local r = find(path):GetComponent(Native.Engine.UiRect).WorldRect
  tour.tap_point({x = r.x + r.width / 2, y = r.y + r.height / 2})
end
local function type_into(path, text)
  press(path)
  for _ = 1, 8 do drive.key("backspace") end
  drive.text(text)
  drive.key("return")
  drive.frames(2)
  return find(path):GetComponent(Native.Engine.UiInputField).Text
end
local function shown(path) return find(path):GetComponent(Native.Engine.UiText).Text end
tour.picture("simulator")
-- Its screens rest until a battle replays on them, and again once it is over.
tour.pass(1.2)
tour.expect("the frame rate of the simulator's screens", Native.Application.TargetFrameRate, 24)

press("Entry/BtnSimple")
press("PanelSimple/Entry/BtnDiy")
local heroes = "PanelSimple/Cfg/PanelSelectHero/"
-- With no heroes to draw, Random empties the field, whose hint then says what it wants.
press("PanelSimple/Cfg/FromCfg/BtnRandom")
local hint = find(heroes .. "InputHeroNum/Hint"):GetComponent(Native.Engine.UiText)
tour.expect("the number of heroes asked for", hint.Text, "1-5")
tour.expect("the field emptied", find(heroes .. "InputHeroNum"):GetComponent(Native.Engine.UiInputField).Text, "")
tour.picture("simulator-compose")
tour.expect("heroes, at most five", type_into(heroes .. "InputHeroNum", "7"), "5")
type_into(heroes .. "InputHeroNum", "3")
for i, hero in ipairs({{"5012", "40"}, {"5033", "55"}, {"5041", "20"}}) do
  local row = heroes .. "Hero" .. (i - 1) .. "/"
  type_into(row .. "Id", hero[1])
  type_into(row .. "Level", hero[2])
  type_into(row .. "Skill", "12")
  type_into(row .. "Tattoo", "6")
  type_into(row .. "Units", "300")
end
tour.expect("the first hero", shown(heroes .. "Hero0/Name"), "Sorrel")
tour.expect("skill levels, at most 25", type_into(heroes .. "Hero1/Skill", "40"), "25")
press(heroes .. "Hero2/UnitKind")
tour.picture("simulator-unit-kinds")
local listed = Native.SceneObject.Find("UnitKind List/Option 11"):GetComponent(Native.Engine.UiRect).WorldRect
tour.tap_point({x = listed.x + listed.width / 2, y = listed.y + listed.height / 2})
tour.expect("the third hero's unit kind", shown(heroes .. "Hero2/UnitKind/Caption"), "TROOPS_PMC_T2")
tour.picture("simulator-attackers")

press("PanelSimple/Cfg/Tab1")
type_into(heroes .. "InputHeroNum", "5")
press("PanelSimple/Cfg/FromCfg/BtnRandom")
local simple = main._panelSimple:GetComponent(Native.BattleSimulator.PanelSimple)
tour.expect("defenders drawn", #simple.DefTroop.HeroList, 5)
tour.picture("simulator-defenders")

press("PanelSimple/Cfg/Tab2")
tour.picture("simulator-battle")
if servers then
  press("PanelSimple/Cfg/StartBattle/BtnStartBattleNet")
  local player = Native.ReplayBattleController.Instance
  tour.pass_until("the server's battle is replayed", function() return player.ReplayStarted end, 1 / 10)
  tour.pass_until("the replay plays", function() return player.ReplayTime > 3.6 end, 1 / 10)
  tour.picture("simulator-replay")
  tour.expect("the frame rate of the simulator's replay", Native.Application.TargetFrameRate, -1)
  tour.expect("the report", simple.Report and simple.Report:match("%.xlsx$"), ".xlsx")
  tour.pass_until("the screens come back", function() return not screen.replaying end, 1 / 10)
  tour.pass(1.2)
  tour.expect("the frame rate once the replay is over", Native.Application.TargetFrameRate, 24)
end

press("PanelSimple/Cfg/BtnQuit")
press("PanelSimple/Entry/BtnBackToEntry")
press("Entry/BtnBatch")
tour.picture("simulator-batch-modes")
press("PanelBatch/Panel1/Mode1")
type_into(heroes:gsub("PanelSimple/Cfg", "PanelBatch/Panel2") .. "InputHeroNum", "2")
press("PanelBatch/Panel2/Tab1")
local random = "PanelBatch/Panel2/PanelRandom/"
tour.expect("development levels, at most 6", type_into(random .. "InputDevelopLv", "8"), "6")
type_into(random .. "InputHeroLv", "60")
type_into(random .. "InputUnit", "200")
press(random .. "Command")
tour.picture("simulator-batch-random")
press("PanelBatch/Panel2/Tab2")
type_into("PanelBatch/Panel2/PanelStartBattle/InputBattleCount", "6")
type_into("PanelBatch/Panel2/PanelStartBattle/InputMaxThread", "3")
if servers then
  press("PanelBatch/Panel2/PanelStartBattle/BtnStartBattle")
  local init = Native.BattleSimulator.PanelBatch.Instance._panelBatchInit
  tour.pass_until("the batch is counted", function() return init.Report ~= nil end, 1 / 10)
  tour.pass(1)
  tour.expect("battles answered", shown("PanelBatch/Panel2/TextStaticsFinish"), "6")
  tour.expect("battles counted", init.BattleStatics.TotalBattleCount, 6)
end
tour.picture("simulator-batch")
drive.logs()

tour.tap("back")
tour.arrive("Battle")
tour.leave_battle("back")
tour.arrive("Title")
