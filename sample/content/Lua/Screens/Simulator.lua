-- The developer's battle simulator: two troops composed from the design tables, by hand or at random, fought here by
-- the sample's battle or on the battle-test server, whose answer is replayed and counted; and batches of battles.
-- The screens are the simulator's own, on the canvas of this screen's scene; its replay plays in the same scene.
local Developer = require("Screens/Developer")
local Screens = require("Screens")
local Roster = require("Battle/Roster")
local Shape = require("Tools/Shape")

local Simulator = {scene = "Simulator"}
local LOG_ERROR = 0  -- the type of a log line that is an error

-- The simulator's screens are laid out for a portrait canvas 720 wide. In a wide window they take a landscape area of
-- 1280 by 720: the title in the middle of the top, the tabs and Quit under it, each hero on one line of its cells, the
-- power beside the heroes' number, and the buttons of the entries in the middle. Each frame is {x, y, width, height}
-- of the control's top left corner below its parent's (y negative), as `Shape.Fit` takes it.
local WIDE = {}
do
  local function Place(path, x, y, w, h) WIDE["Root/Simulator/" .. path] = {x, -y, w, h} end
  local function Middle(path, y, w, h) Place(path, (1280 - w) / 2, y, w, h) end
  Middle("Title", 16, 440, 64)
  Middle("Entry/BtnSimple", 250, 400, 72)
  Middle("Entry/BtnBatch", 350, 400, 72)
  -- The cells of a hero's two lines, on one: each caption above its control.
  local CELLS = {{"Star id", "Id", 130}, {"Hero", "Name", 230}, {"Star", "Star", 90}, {"Lead", "Lead", 120},
                 {"Level", "Level", 90}, {"Skill", "Skill", 90}, {"Tattoo", "Tattoo", 90}, {"Units", "Units", 110},
                 {"Unit kind", "UnitKind", 186}}
  local function Heroes(panel, y)
    Place(panel, 0, y, 1280, 720 - y)
    for i, name in ipairs({"Power", "PowerAll", "PowerUnit", "PowerHero"}) do
      Place(panel .. "/" .. name, 720 + (i - 1) * 130, 0, i == 1 and 110 or 120, 52)
    end
    for row = 0, 4 do
      local path = ("%s/Hero%d/"):format(panel, row)
      Place(path:sub(1, -2), 24, 58 + row * 76, 1232, 74)
      local x = 0
      for _, cell in ipairs(CELLS) do
        Place(path .. cell[1] .. "Caption", x, 0, cell[3], 22)
        Place(path .. cell[2], x, 22, cell[3], 52)
        x = x + cell[3] + 12
      end
    end
  end
  local function Tabs(parent, quit)
    for tab = 0, 2 do Place(parent .. "/Tab" .. tab, 24 + tab * 176, 96, 166, 52) end
    Place(parent .. "/" .. quit, 1116, 96, 140, 52)
  end
  Middle("PanelSimple/Entry/BtnDiy", 250, 400, 72)
  Middle("PanelSimple/Entry/BtnBackToEntry", 350, 400, 72)
  Tabs("PanelSimple/Cfg", "BtnQuit")
  Place("PanelSimple/Cfg/FromCfg", 0, 156, 720, 64)
  Heroes("PanelSimple/Cfg/PanelSelectHero", 222)
  Middle("PanelSimple/Cfg/StartBattle/BtnStartBattle", 250, 400, 72)
  Middle("PanelSimple/Cfg/StartBattle/BtnStartBattleNet", 350, 400, 72)
  Middle("PanelBatch/Panel1/Choose", 150, 672, 52)
  for mode = 0, 2 do Middle("PanelBatch/Panel1/Mode" .. mode, 230 + mode * 90, 500, 72) end
  Middle("PanelBatch/Panel1/Quit", 510, 500, 72)
  Tabs("PanelBatch/Panel2", "Quit")
  Heroes("PanelBatch/Panel2/PanelSelectHero", 166)
  -- The random settings in two columns, the start's in the middle.
  for i, setting in ipairs({{"DevelopLv", "InputDevelopLv"}, {"HeroLv", "InputHeroLv"}, {"Units", "InputUnit"}}) do
    Place("PanelBatch/Panel2/PanelRandom/" .. setting[1], 24, 110 + i * 70, 420, 52)
    Place("PanelBatch/Panel2/PanelRandom/" .. setting[2], 470, 110 + i * 70, 120, 52)
  end
  for i, toggle in ipairs({"Command", "Fetter", "Repeat"}) do
    Place("PanelBatch/Panel2/PanelRandom/" .. toggle, 640, 110 + i * 70, 616, 52)
  end
  for i, setting in ipairs({{"Count", "InputBattleCount"}, {"Threads", "InputMaxThread"}}) do
    Place("PanelBatch/Panel2/PanelStartBattle/" .. setting[1], 304, 110 + i * 70, 420, 52)
    Place("PanelBatch/Panel2/PanelStartBattle/" .. setting[2], 760, 110 + i * 70, 200, 52)
  end
  Middle("PanelBatch/Panel2/PanelStartBattle/BtnStartBattle", 360, 400, 72)
  for i, name in ipairs({"Answered", "TextStaticsFinish", "Remaining", "TextQuestFinish"}) do
    Place("PanelBatch/Panel2/" .. name, 24 + (i - 1) * 180, 610, 170, 52)
  end
end

-- The troops name heroes by type: 10011 is the sample's first hero, 10021 its second, and so on.
local function Models(troop_json)
  local by_id = {}
  for model, unit in pairs(Roster.units) do by_id[unit.id] = model end
  local models = {}
  for type in troop_json:gmatch('"HeroId":(%d+)') do
    models[#models + 1] = by_id[math.tointeger(type) // 10 % 100] or Roster.party[1]
  end
  return models
end

-- The sample's design tables are written beside its package when it is built.
local function UseSampleTables()
  local Helper = Native.BattleSimulator.SimulatorHelper
  if Helper.ConfigFolder:find("/../../prj_config/configs/", 1, true) then
    Helper.ConfigFolder = Native.Application.PackageFolder .. "/../prj_config/configs/"
  end
end

-- The simulator tells only its log why it did nothing: the line at the bottom says the latest of it, until the next.
function Simulator:Say(text)
  local status = Native.SceneObject.Find("/Canvas").Transform:Find("Status")
  status:Find("Text"):GetComponent(Native.UiText).Text = text
  status.SceneObject:SetActive(text ~= "")
end

-- `battle` is the setup of the battle screen that offered the simulator, which Back goes back to.
function Simulator:Open(battle)
  self.battle_setup = battle
  UseSampleTables()
  self:Say("")
  self.unhear = Developer.Hear(function(line, type)
    if type == LOG_ERROR then self:Say(line) end
  end)
  local root = Native.SceneObject.Find("/Canvas/Root")
  self.main = Native.BattleSimulator.SimulatorMain.Build(root.Transform)
  self:Reshape()
  self.canvas, self.replay_root = root, Native.SceneObject.Find("/BattleReplayRoot").Transform:Find("Root")
  Roster.InstallReplayTables()
  function GoToSimulatorBattle(atk, def)
    Screens.Show("Battle", {party = Models(atk), waves = {Models(def)}, back = "Simulator"})
  end
  -- A replay ends back on the screens.
  self.on_replay_end = function() self:EndReplay() end
  -- Its screens rest until a battle replays on them.
  function BattleReplay()
    self.replaying, self.moving = true, true
    Native.ReplayBattleController.Instance.OnReplayEnd:Add(self.on_replay_end)
  end
end

-- The screens are built as it opens, and laid out from then on.
function Simulator:Reshape()
  if self.main then Shape.Fit(self, Native.SceneObject.Find("/Canvas"), WIDE, Shape.WIDE) end
end

function Simulator:EndReplay()
  self.replaying, self.moving = false, false
  local player = Native.ReplayBattleController.Instance
  player.OnReplayEnd:Remove(self.on_replay_end)
  player:Reset()
  self.replay_root.SceneObject:SetActive(false)
  self.canvas:SetActive(true)
end

-- Back ends a replay; otherwise it goes back to the battle screen that offers the simulator.
function Simulator:Back()
  if self.replaying then return self:EndReplay() end
  Screens.Show("Battle", self.battle_setup)
end

function Simulator:Close()
  self.unhear()
  if self.replaying then self:EndReplay() end
  GoToSimulatorBattle, BattleReplay = nil, nil
end

return Simulator
