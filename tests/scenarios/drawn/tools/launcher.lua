-- The battle test launcher, from the developer menu: the custom formation, a 1 v 1 battle, a new hero's nodes and
-- a stored battle log, all by touches and typing. With a folder as its argument it leaves a picture there.
local Player = dofile("../../sample/tools_player.lua")
local Screens = require("Screens")

-- The title offers the tools only to a developer.
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
local offer = Screens.current.view:GetChild("Developer")
assert(offer, "the title offers no developer tools")
Player.TapWidget(offer)
drive.wait(function() return Screens.current and Screens.current.name == "Developer" and not Screens.changing end)

Player.Open("Launcher", "Battle launcher")
assert(not Player.Find("Launcher/@ReplayTemp").ActiveSelf and not Player.Find("Launcher/@CreateConfigTemp").ActiveSelf)

-- A log that is not there is said on the status line.
Player.Tap("Launcher/@ReplayBtn")
Player.Type("Launcher/@ReplayTemp/@ReplayPathInput", "Nowhere")
Player.Tap("Launcher/@ReplayTemp/@ConfirmReplayTempBtn")
local missing = Player.Text("Launcher/Status")
assert(missing:find('There is no battle log "Nowhere"', 1, true), missing)
-- The panel stays open with the name, to be mended.
assert(Player.Find("Launcher/@ReplayTemp").ActiveSelf and Screens.current.name == "Launcher")
assert(Player.Find("Launcher/@ReplayTemp/@ReplayPathInput"):GetComponent(Native.UiInputField).Text == "Nowhere")
Player.Shoot("launcher_missing_log")

Player.Type("Launcher/@ReplayTemp/@ReplayPathInput", "Ruins")
Player.Shoot("launcher")

-- A stored battle log replays in its own scene, the first battle since the game started, without a word on the
-- console; Back goes back to the launcher.
local logs = Native.ToolsSettings.DataFolder .. "/../BattleLogs"
os.execute("mkdir -p '" .. logs .. "'")
local record = Native.Assets.LoadAssetSync("Replay/Ruins", Native.TextAsset).AssetObject
local file <close> = assert(io.open(logs .. "/Ruins.txt", "w"))
file:write(Native.ReplayBattleController.DeCompressRecord(record.Text))
file:close()
drive.logs()
Player.Tap("Launcher/@ReplayTemp/@ConfirmReplayTempBtn")
drive.wait(function() return Native.SceneObject.Find("ReplayBattleController") ~= nil end)
drive.frames(240)
Player.Shoot("launcher_replay")
-- Past the burns, whose words the battle asks the scripts for.
drive.frames(480)
local replayed = drive.logs()
assert(#replayed == 0, table.concat(replayed, "\n"))
-- It draws at the display's rate while it plays, and rests once it is over.
local replaying = Screens.current
assert(Native.Application.TargetFrameRate == -1, "the replay draws at " .. Native.Application.TargetFrameRate)
drive.wait(function() return not replaying.moving end, 30)
drive.frames(30, 1 / 20)
assert(Native.Application.TargetFrameRate == 24, "the replay, over, draws at " .. Native.Application.TargetFrameRate)
Screens.Back()
drive.wait(function() return Screens.current and Screens.current.name == "Launcher" and not Screens.changing end)
drive.wait(function() return Native.SceneObject.Find("Launcher") ~= nil end)

-- A file that is not a battle record brings the launcher back, with the name in its panel and the reason on its
-- status line, and at rest: not an empty replay scene drawn at the display's rate.
do
  local broken <close> = assert(io.open(logs .. "/Broken.txt", "w"))
  broken:write("not a record {")
end
Player.Tap("Launcher/@ReplayBtn")
Player.Type("Launcher/@ReplayTemp/@ReplayPathInput", "Broken")
Player.Tap("Launcher/@ReplayTemp/@ConfirmReplayTempBtn")
local refusing = Screens.current
drive.wait(function() return Screens.current ~= refusing and not Screens.changing end, 30)
drive.wait(function() return Native.SceneObject.Find("Launcher") ~= nil end)
os.remove(logs .. "/Broken.txt")
local refused = Player.Text("Launcher/Status")
assert(Screens.current.name == "Launcher" and refused:find('The battle log "Broken" could not be replayed: ' ..
                                                            "ReplayBattleController.DoReplay: record must be", 1, true),
       refused)
assert(Player.Find("Launcher/@ReplayTemp/@ReplayPathInput"):GetComponent(Native.UiInputField).Text == "Broken")
drive.frames(30, 1 / 20)
assert(Native.Application.TargetFrameRate == 24, "the launcher, back, draws at " .. Native.Application.TargetFrameRate)
drive.logs()

-- The custom formation hands the scene's line-ups to the scripts' table, and the status shows what they read.
local formations
local custom = CustomBattle
CustomBattle = function()
  formations = {atk = CustomBattleFromations.Atks.HeroName2, level = CustomBattleFromations.Defs.HeroLevel1}
  Player.Find("Launcher/Status"):GetComponent(Native.UiText).Text = "Custom formation ready"
end
Player.Tap("Launcher/@Battle5v5InternalBtn")
assert(formations and formations.atk == "Witch" and formations.level == 35, "the formation did not reach the scripts")
CustomBattle = custom

-- The sample's own "CustomBattle" starts the battle with each hero at its level and star: the Knight at level 30
-- with 4 stars, the Golem at level 35 with 5.
Player.Tap("Launcher/@Battle5v5InternalBtn")
drive.wait(function() return Screens.current and Screens.current.name == "Battle" and not Screens.changing end)
local custom_battle = Screens.current
local knight = custom_battle.heroes[1].model
assert(#custom_battle.heroes == 3 and knight.HeroStar == 4 and knight.MaxHP == 1500 * 69 * 13 // 400 * 1000,
       knight.HeroStar .. " " .. knight.MaxHP)
drive.wait(function() return #custom_battle.monsters == 3 end)
local golem = custom_battle.monsters[1].model
assert(golem.HeroStar == 5 and golem.MaxHP == 2100 * 74 * 14 // 400 * 1000, golem.HeroStar .. " " .. golem.MaxHP)
-- The two places that nobody holds show empty cards.
local cards = custom_battle.view:GetChild("cards")
assert(cards:GetChildAt(2):GetChild("portrait").Visible and not cards:GetChildAt(3):GetChild("portrait").Visible)
drive.frames(120)
Player.Shoot("launcher_battle")
drive.logs()
Player.Open("Launcher", "Battle launcher")

-- A new hero's configuration: a name with a separator is refused, a plain one gets its nodes.
Player.Tap("Launcher/@CreateConfigBtn")
assert(Player.Find("Launcher/@CreateConfigTemp").ActiveSelf)
Player.Type("Launcher/@CreateConfigTemp/@HeroNameInput", "../Escape")
Player.Tap("Launcher/@CreateConfigTemp/@ConfirmCreateTempBtn")
local refused = table.concat(drive.logs(), "\n")
assert(refused:find("one folder name", 1, true), refused)
-- The screen says so too, and the panel stays open with the name; a name made says so as well.
local said = Player.Text("Launcher/Status")
assert(said:find('"../Escape" is refused', 1, true), said)
assert(Player.Find("Launcher/@CreateConfigTemp").ActiveSelf, "the refused name's panel closes")
Player.Shoot("launcher_refused_name")
local configs = Player.Find("TimeLineConfig").Transform
assert(configs.ChildCount == 5)
Player.Type("Launcher/@CreateConfigTemp/@HeroNameInput", "Wisp")
Player.Tap("Launcher/@CreateConfigTemp/@ConfirmCreateTempBtn")
assert(configs.ChildCount == 6 and configs:GetChild(5):Find("GR"), "no nodes for the new hero")
said = Player.Text("Launcher/Status")
assert(said == 'Made the configuration of the hero "Wisp"', said)

-- A 1 v 1 battle with the caster's hero, which goes back to the launcher.
local function Opened(name)
  drive.wait(function() return Screens.current and Screens.current.name == name and not Screens.changing end)
  return Screens.current
end
Player.Tap("Launcher/@Battle1v1Btn")
local duel = Opened("Battle")
assert(#duel.heroes == 1 and duel.heroes[1].unit.name == "Wren")
duel.result = 1  -- as if it were over: leaving asks nothing then
-- The replay that it offers comes back to this battle, which still goes back to the launcher.
duel.view:GetChild("replay"):Click()
Opened("Replay")
Screens.Back()
duel = Opened("Battle")
assert(#duel.heroes == 1 and duel.setup.back == "Launcher", "the replay's Back led to another battle")
duel.result = 1
duel:Back()
Opened("Launcher")

-- A random 5 v 5 draws five of the sample's heroes among the configurations' names.
Player.Tap("Launcher/@BattleRandom5v5Btn")
local random = Opened("Battle")
assert(#random.heroes == 5 and #random.setup.waves[1] == 5)
drive.logs()
Player.Open("Launcher", "Battle launcher")

-- The exploration, whose Back goes back to the launcher: in the den's fight, once the player has said to leave.
Player.Tap("Launcher/@GotoExploreBtn")
local inn = Opened("Building")
drive.wait(function() return inn.fighting ~= nil end, 60)
drive.logs()
Screens.Back()
local question = Screens.question
assert(question and question.view:GetChild("panel.question").Text == "Leave the battle?\nThe heroes will retreat.",
       "the den's fight let the party go without a word")
Player.TapWidget(question.view:GetChild("panel.leave"))
Opened("Launcher")
drive.logs()
Screens.Close()
