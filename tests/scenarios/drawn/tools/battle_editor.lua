-- The skill editor's battle mode, from the developer menu: three of the chosen hero on each side, a row removed,
-- a hero added from the right-click menu, a star typed into a row, and a run that starts the sample's battle with
-- the two sides, each hero at its level and star; then random teams, and a stored auto run.
local Player = dofile("../../sample/tools_player.lua")
local Screens = require("Screens")
local BattleEntry = require("Tools/BattleEntry")

Native.ToolsSettings.DataFolder = drive.design_tables .. "../../tools/data"
Player.Open("SkillEditor", "Skill editor")
local main = Native.UISKMain.Instance
local function tap(name) Player.TapObject(main:LoadObject(name)) end
local function rows(layout) return main:LoadObject(layout).Transform end

-- Choose Bram, then review him: battle mode with him three times on each side.
Player.TapObject(main:LoadObject("@HeroListlayout").Transform:GetChild(0).SceneObject)
assert(main.SelectedHeroView and main.SelectedHeroView.ShowInEditor == "Bram_10011")
tap("@ReviewBtn")
assert(not main.IsSkillEditor and rows("@SelfHeroLayout").ChildCount == 3 and rows("@EnemyHeroLayout").ChildCount == 3)

-- The middle row of the enemies goes, by its own button.
Player.TapObject(rows("@EnemyHeroLayout"):GetChild(1):Find("@RemoveHeroBtn").SceneObject)
assert(rows("@EnemyHeroLayout").ChildCount == 2)
local places = {}
for _, entry in ipairs(main.EnmeyBattleHeroListModel.HeroList) do places[#places + 1] = entry.Index end
assert(table.concat(places, " ") == "1 3", table.concat(places, " "))

-- A right click offers the chosen hero for a side and a place: Bram, 5 stars, at the enemies' place 3, which
-- replaces the entry there and goes to the end.
local menu = Native.UISKMouseMenu.Instance
local x, y = Player.Centre(main:LoadObject("@EnemeyHeroListPart"))
drive.wheel(x, y, 0)
drive.key("mouse1")
drive.frames(2)
assert(menu:LoadObject("@AddToBattleGroup").ActiveInHierarchy, "no battle part in the menu")
local sides = menu:LoadObject("@SideDropDown")
Player.TapObject(sides)
local sx, sy = Player.Centre(sides)
local height = sides:GetComponent(Native.UiRect).WorldRect.height
drive.touch(0, sx, sy - height / 2 - 28 * 1.5, true)
drive.frames(2)
drive.touch(0, sx, sy - height / 2 - 28 * 1.5, false)
drive.frames(2)
assert(sides:GetComponent(Native.UiDropdown).Value == 1, "the enemy side was not chosen")
local function type_into(name_or_field, text)
  local field = type(name_or_field) == "string" and menu:LoadObject(name_or_field) or name_or_field
  Player.TapObject(field)
  drive.key("end")
  for _ = 1, utf8.len(field:GetComponent(Native.UiInputField).Text) do drive.key("backspace"); drive.frames(1) end
  drive.text(text)
  drive.frames(1)
end
type_into("@IndexInput", "9")
local refused = table.concat(drive.logs(), "\n")
assert(refused:find("输入的编号必须在1~6之间", 1, true), refused)
type_into("@IndexInput", "3")
type_into("@StarInput", "5")
Player.TapObject(menu:LoadObject("@AddToBattleBtn"))
places = {}
for _, entry in ipairs(main.EnmeyBattleHeroListModel.HeroList) do places[#places + 1] = entry.Index .. "/" .. entry.Star end
assert(table.concat(places, " ") == "1/3 3/5", table.concat(places, " "))
-- The menu's own member does the same from a script: a fresh entry with the menu's star takes place 3 again.
main.EnmeyBattleHeroListModel.HeroList[2].Star = 2
menu:AddToBattle()
places = {}
for _, entry in ipairs(main.EnmeyBattleHeroListModel.HeroList) do places[#places + 1] = entry.Index .. "/" .. entry.Star end
assert(table.concat(places, " ") == "1/3 3/5", table.concat(places, " "))

-- A row edits its own entry: the second Bram of the party gets 4 stars; a star that is no number is refused.
local star = rows("@SelfHeroLayout"):GetChild(1):Find("@StartInput").SceneObject
type_into(star, "many")
refused = table.concat(drive.logs(), "\n")
assert(refused:find("必须输入整数", 1, true), refused)
type_into(star, "4")
drive.key("return")
drive.frames(2)
assert(main.SelfBattleHeroListModel.HeroList[2].Star == 4 and main.SelfBattleHeroListModel.HeroList[1].Star == 3)
Player.Shoot("battle_editor")

-- "Auto run" is stored and shows it: green while on, white while off.
local auto = main:LoadObject("@DoAIBtn"):GetComponent(Native.UiShape)
assert(auto.Color.g == 1 and auto.Color.r == 1, "off is white")
tap("@DoAIBtn")
assert(main.DoAI and Native.Preferences.GetInt("DoAI") == 1 and auto.Color.r == 0 and auto.Color.g == 1)
tap("@DoAIBtn")
assert(not main.DoAI and Native.Preferences.GetInt("DoAI") == 0 and auto.Color.r == 1)
-- The screen's setting is the one that is stored and drawn, whether a script or the button writes it.
main.DoAI = true
assert(main.DoAI and Native.Preferences.GetInt("DoAI") == 1 and auto.Color.r == 0)
main.DoAI = false
assert(not main.DoAI and Native.Preferences.GetInt("DoAI") == 0 and auto.Color.r == 1)

-- Entries added and removed by a script, through the screen's members, redraw the rows.
local extra = Native.Tools.BattleEditorHeroModel()
extra.IsSelf, extra.Type, extra.Index, extra.ShowInEditor = true, 10021, 6, "Extra_10021"
main:AddToBattle(extra)
assert(rows("@SelfHeroLayout").ChildCount == 4 and main.SelfBattleHeroListModel.HeroList[4].ShowInEditor == "Extra_10021")
main:RemoveBattleHero(main.SelfBattleHeroListModel.HeroList[4])
assert(rows("@SelfHeroLayout").ChildCount == 3 and #main.SelfBattleHeroListModel.HeroList == 3)
main.SelfBattleHeroListModel.HeroList[1].Level = 41
main:LoadBattleHeroList()
local level = rows("@SelfHeroLayout"):GetChild(0):Find("@LevelInput").SceneObject:GetComponent(Native.UiInputField)
assert(level.Text == "41", level.Text)
main.SelfBattleHeroListModel.HeroList[1].Level = 40

-- A formation is fetched by the screen's own routine, which hands the body to the function given.
Native.GameUtils.WriteText("{\"PveHeroList\":[]}", "formations/one.json")
local server, fetched = drive.http_server(drive.data .. "/formations"), nil
main:DownLoadFormation(server.url("/one.json"), function(text) fetched = text end):StartOn(main)
drive.wait(function() return fetched ~= nil end)
assert(fetched == '{"PveHeroList":[]}', fetched)

-- "Test hero logic" sends the types of the heroes that a battle can use: Luna's schedules are incomplete. The line
-- at the bottom says what the test found.
local function said() return Player.Text("SkillEditorCanvas/Main/Status/Text") end
tap("@TestBattleLogic")
assert(BattleEntry.last and table.concat(BattleEntry.last.tested, " ") == "10011 10021 10031 10041")
assert(said() == "Hero logic: all 4 heroes tested have a fighter in the battle.", said())
assert(Player.Find("SkillEditorCanvas/Main/Status").ActiveInHierarchy, "the line is hidden")
Player.Shoot("battle_editor_tested")
BattleEntry.last = nil
require("Screens/SkillEditor").kept = nil
main:TestBattleLogic()
assert(BattleEntry.last and table.concat(BattleEntry.last.tested, " ") == "10011 10021 10031 10041")
BattleEntry.last = nil
require("Screens/SkillEditor").kept = nil

-- A formation address that nothing answers at: the line says the fetch has begun, and then why it failed, as the
-- log does; no battle starts.
Player.Type("SkillEditorCanvas/Main/@RemoteURIInput", "http://127.0.0.1:9/formation.json")
tap("@RunBtn")
assert(said() == "Fetching the formation from http://127.0.0.1:9/formation.json ...", said())
drive.wait(function() return said():find("could not be fetched", 1, true) end)
assert(said():find("Download Error:", 1, true), said())
local fetch_log = table.concat(drive.logs(), "\n")
assert(fetch_log:find("Download Error:", 1, true), fetch_log)
assert(BattleEntry.last == nil and Screens.current.name == "SkillEditor")
Player.Shoot("battle_editor_unreachable")
Player.Type("SkillEditorCanvas/Main/@RemoteURIInput", "")

tap("@RunBtn")
drive.wait(function() return BattleEntry.last ~= nil end)
assert(BattleEntry.last.downloaded == false and BattleEntry.last.text:find('"Index":11', 1, true), BattleEntry.last.text)
assert(#BattleEntry.last.party == 3 and #BattleEntry.last.wave == 2)
drive.wait(function() return Screens.current and Screens.current.name == "Battle" and not Screens.changing end)
local battle_screen = Screens.current
assert(#battle_screen.heroes == 3)

-- Each hero fights at the level and star of its entry: the party's at level 40 with 3 stars, the enemies' in the
-- order of their places, Bram at place 3 with 5 stars at level 1.
local bram = battle_screen.heroes[1].model
assert(bram.HeroStar == 3 and bram.MaxHP == 1500 * 79 * 12 // 400 * 1000, bram.HeroStar .. " " .. bram.MaxHP)
assert(battle_screen.heroes[2].model.HeroStar == 4)
drive.wait(function() return #battle_screen.monsters == 2 end)
local last = battle_screen.monsters[2].model
assert(last.HeroStar == 5 and last.MaxHP == 1500 * 40 * 14 // 400 * 1000, last.HeroStar .. " " .. last.MaxHP)
drive.logs()

-- A level that a script sets past any that the battle takes fights at the largest, 999.
BattleEntry.last = nil
require("Screens/SkillEditor").kept = nil
Player.Open("SkillEditor", "Skill editor")
main = Native.UISKMain.Instance
Player.TapObject(main:LoadObject("@HeroListlayout").Transform:GetChild(0).SceneObject)
tap("@ReviewBtn")
main.SelfBattleHeroListModel.HeroList[1].Level = 2147483647
tap("@RunBtn")
drive.wait(function() return Screens.current and Screens.current.name == "Battle" and not Screens.changing end)
drive.frames(10)
battle_screen = Screens.current
bram = battle_screen.heroes and battle_screen.heroes[1].model
assert(bram and bram.MaxHP == 1500 * 1038 * 12 // 400 * 1000, bram and bram.MaxHP)
local errors = table.concat(drive.logs(), "\n")
assert(not errors:find("error", 1, true), errors)

-- Random teams fill six places a side, and then one more; the sample's battle, which has five places, takes the
-- first five of each. The editor opens afresh, not as the last test battle left it.
BattleEntry.last = nil
require("Screens/SkillEditor").kept = nil
Player.Open("SkillEditor", "Skill editor")
main = Native.UISKMain.Instance
local function Places(side)
  local taken = {}
  for _, entry in ipairs(side.HeroList) do taken[#taken + 1] = entry.Index end
  return table.concat(taken, " ")
end
tap("@RandomBtn")
assert(not main.IsSkillEditor and rows("@SelfHeroLayout").ChildCount == 6 and rows("@EnemyHeroLayout").ChildCount == 6)
for _, side in ipairs({main.SelfBattleHeroListModel, main.EnmeyBattleHeroListModel}) do
  assert(Places(side) == "1 2 3 4 5 6", Places(side))
end
-- A side that holds five or more gets one more, here drawn by a script, which also runs the battle.
main:RandHeroes()
assert(Places(main.SelfBattleHeroListModel) == "1 2 3 4 5 6 7" and rows("@EnemyHeroLayout").ChildCount == 7)
main:DoBattle()
drive.wait(function() return BattleEntry.last ~= nil end)
local sent = BattleEntry.last.text
assert(sent:find('"Index":17', 1, true) and sent:find('"Index":27', 1, true), sent)
assert(#BattleEntry.last.party == 7 and #BattleEntry.last.wave == 7)
drive.wait(function() return Screens.current and Screens.current.name == "Battle" and not Screens.changing end)
battle_screen = Screens.current
drive.wait(function() return #battle_screen.monsters == 5 end)
assert(#battle_screen.heroes == 5)
drive.logs()

-- With "DoAI" stored, the editor fills both sides and runs by itself, 3 seconds after it opens.
Native.Preferences.SetInt("DoAI", 1)
BattleEntry.last = nil
require("Screens/SkillEditor").kept = nil
Player.Open("SkillEditor", "Skill editor")
drive.frames(60)
assert(BattleEntry.last == nil, "not before 3 seconds")
drive.wait(function() return BattleEntry.last ~= nil end)
assert(#BattleEntry.last.party == 6 and #BattleEntry.last.wave == 6 and not BattleEntry.last.downloaded)
Native.Preferences.SetInt("DoAI", 0)
drive.wait(function() return Screens.current and Screens.current.name == "Battle" and not Screens.changing end)
drive.logs()

-- A tools folder without the design tables beside it: the heroes are there, without skills, and the line at the
-- bottom says why, once, rather than a line for each hero.
local from = drive.design_tables .. "../../tools/data/ToolsProject/SkillEditor/"
local lonely = "lonely/tools/ToolsProject/SkillEditor/"
local function copy(name)
  local file = assert(io.open(from .. name, "rb"))
  Native.GameUtils.WriteText(file:read("a"), lonely .. name)
  file:close()
end
copy("HeroesMap.xlsx")
for _, name in ipairs({"triggerTypeConfigAsset", "moveTypeConfigAssets", "rotationTypeConfigAssets",
                       "actionTypeConfigAsset", "effectMoveTypeConfigAssets", "effectInitRotationTypeConfigAssets",
                       "CameraOPTypeConfigAssets", "CameraMoveConfigAssets", "UsedEaseTypeConfigAssets"}) do
  copy("Configs/" .. name .. ".txt")
end
Native.ToolsSettings.DataFolder = drive.data .. "/lonely/tools"
require("Screens/SkillEditor").kept = nil
Player.Open("SkillEditor", "Skill editor")
drive.frames(4)
main = Native.UISKMain.Instance
assert(#Native.SkillEditor.Instance.HeroModelList == 5, "the heroes are read")
assert(said() == ("No hero has a skill: the design tables beside the tools folder %s are missing or unreadable.")
  :format(drive.data .. "/lonely/tools"), said())
Player.Shoot("skill_editor_no_tables")
drive.logs()
Screens.Close()
