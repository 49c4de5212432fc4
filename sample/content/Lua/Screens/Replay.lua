-- A battle at the ruins as the server recorded it, played back in its room: the heroes walk in, the record's events
-- play on the replay's own clock, the ruins' tower fires, and the screen hears when it is over.
local Roster = require("Battle/Roster")
local Screens = require("Screens")

local RECORD = "Replay/Ruins"
local SELF_RID = 1

local Replay = {scene = "Replay", moving = true}

-- `battle` is the setup of the battle screen that offered the replay, which Back goes back to.
function Replay:Open(battle)
  self.battle_setup = battle
  Roster.InstallReplayTables()
  self.player = Native.ReplayBattleController.Instance
  self.ended = false
  self.walking = true
  self.on_end = function() self:ShowEnd(true) end
  self.player.OnReplayEnd:Add(self.on_end)
  self.view:GetChild("again").OnClick:Add(function()
    self:ShowEnd(false)
    self.walking = true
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
  -- Once the heroes are in, the clock stays up, and stands still while the fallen side is mourned.
  if player.ReplayStarted then self.walking = false end
  local text = self.walking and "Entering the ruins" or (self.ended and "" or ("%.1f s"):format(player.ReplayTime))
  self.view:GetChild("clock").Text = text
end

-- Back to the battle screen that offers the replay.
function Replay:Back() Screens.Show("Battle", self.battle_setup) end

function Replay:Close()
  self.player.OnReplayEnd:Remove(self.on_end)
  self.player:Reset()
end

return Replay
