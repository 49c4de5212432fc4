-- The developer's battle simulator: two troops composed from the design tables, by hand or at random, fought here by
-- the sample's battle or on the battle-test server, whose answer is replayed and counted; and batches of battles.
-- The screens are the simulator's own, on the canvas of this screen's scene; its replay plays in the same scene.
local Developer = require("Screens/Developer")
local Screens = require("Screens")
local Roster = require("Battle/Roster")

local Simulator = {scene = "Simulator"}
local LOG_ERROR = 0  -- the type of a log line that is an error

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
