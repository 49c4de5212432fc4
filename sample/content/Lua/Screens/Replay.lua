-- A battle at the ruins as the server recorded it, played back in its room: the heroes walk in, the record's events
-- play on the replay's own clock, the ruins' tower fires, and the screen hears when it is over.
local Roster = require("Battle/Roster")
local Screens = require("Screens")

local RECORD = "Replay/Ruins"
local SELF_RID = 1

local Replay = {scene = "Replay", moving = true}

-- What a view of this package's "Main" shows over a replay that `player` plays: the title, the clock, or `texts.entering`
-- while the heroes walk in, "Again", which plays it from the start, and `texts.over` once it has ended. The battle
-- screen's replay and the launcher's logs show it alike.
local Watch = {}
Watch.__index = Watch

function Replay.Watch(view, player, texts)
  local watch = setmetatable({view = view, player = player, entering = texts.entering, ended = false, walking = true},
                             Watch)
  if texts.title then view:GetChild("title").Text = texts.title end
  if texts.over then view:GetChild("over").Text = texts.over end
  watch.on_end = function() watch:ShowEnd(true) end
  player.OnReplayEnd:Add(watch.on_end)
  view:GetChild("again").OnClick:Add(function()
    watch:ShowEnd(false)
    watch.walking = true
    player:RestartReplay()
  end)
  watch:Update()
  return watch
end

function Watch:ShowEnd(ended)
  self.ended = ended
  self.view:GetChild("over").Visible = ended
end

function Watch:Update()
  local player = self.player
  -- A replay played again otherwise than by "Again", by a script, takes its end away as well.
  if self.ended and not player.IsReplayEnd then
    self:ShowEnd(false)
    self.walking = true
  end
  -- Once the heroes are in, the clock stays up, and stands still while the fallen side is mourned.
  if player.ReplayStarted then self.walking = false end
  local text = self.walking and self.entering or (self.ended and "" or ("%.1f s"):format(player.ReplayTime))
  self.view:GetChild("clock").Text = text
end

-- Stops hearing the replay, and clears it and its room away.
function Watch:Stop()
  self.player.OnReplayEnd:Remove(self.on_end)
  self.player:Reset()
end

-- `battle` is the setup of the battle screen that offered the replay, which Back goes back to.
function Replay:Open(battle)
  self.battle_setup = battle
  Roster.InstallReplayTables()
  self.player = Native.ReplayBattleController.Instance
  self.watch = Replay.Watch(self.view, self.player, {entering = "Entering the ruins"})
  local record = Native.Assets.LoadAssetSync(RECORD, Native.TextAsset).AssetObject
  self.player:StartReplay(record.Text, SELF_RID, true)
end

-- Over, nothing moves but the heroes' idling: the screen rests until "Again".
function Replay:Update()
  self.watch:Update()
  self.moving = not self.watch.ended
end

-- Back to the battle screen that offers the replay.
function Replay:Back() Screens.Show("Battle", self.battle_setup) end

function Replay:Close() self.watch:Stop() end

return Replay
