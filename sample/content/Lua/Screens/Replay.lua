-- A battle at the ruins as the server recorded it, played back in its room: the heroes walk in, the record's events
-- play on the replay's own clock, the ruins' tower fires, and the screen hears when it is over.
local Roster = require("Battle/Roster")

local RECORD = "Replay/Ruins"
local SELF_RID = 1
local MOVE_SPEED = 150

local Replay = {scene = "Replay"}

-- The server names heroes by their types; the replay asks the scripts for each type's model and speed.
function Replay.InstallTables()
  local models = {}
  for model, unit in pairs(Roster.units) do models[unit.id] = model end
  SceneManager = SceneManager or {}
  SceneManager.GetHeroStarConfig = function(type) return {STR_MOD = models[type], INT_MOVE_SPEED = MOVE_SPEED} end
  SceneManager.GetSkillConfig = function(type)
    local buff = Roster.buffs[type]
    return buff and {STR_BUFF_URL = "ui://Battle/" .. buff.name} or {}
  end
end

function Replay:Open()
  Replay.InstallTables()
  self.player = Native.ReplayBattleController.Instance
  self.ended = false
  self.on_end = function() self:ShowEnd(true) end
  self.player.OnReplayEnd:Add(self.on_end)
  self.view:GetChild("again").OnClick:Add(function()
    self:ShowEnd(false)
    self.player:RestartReplay()
  end)
  local record = Native.Assets.LoadAssetSync(RECORD, Native.TextAsset).AssetObject
  self.player:StartReplay(record.Text, SELF_RID, true)
end

function Replay:ShowEnd(ended)
  self.ended = ended
  self.view:GetChild("over").Visible = ended
end

function Replay:Update()
  local player = self.player
  local text = player.ReplayStarted and ("%.1f s"):format(player.ReplayTime) or (self.ended and "" or "Entering the ruins")
  self.view:GetChild("clock").Text = text
end

function Replay:Close()
  self.player.OnReplayEnd:Remove(self.on_end)
  self.player:Reset()
end

return Replay
