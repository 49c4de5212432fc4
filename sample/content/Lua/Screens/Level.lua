-- One puzzle, opened with its name. The board fills in the goals, moves, score and result pages of Puzzle/Hud by itself;
-- this screen adds the buttons, and keeps the stars.
local Levels = require("Levels")
local Screens = require("Screens")
local Services = require("Services")

local Match3Utils = Native.Match3Utils
-- How long the spare moves go off as bombs before the rest is settled at once: the results come within four seconds.
local BONUS_SECONDS = 1.5

local Level = {scene = "Level", moving = true}

-- The map has `started` its level already.
function Level:Open(name, started)
  self.level = Levels.Find(name)
  self.pages = Native.MatchThree.Instance.Transform:Find("Pages")
  self.view:Set({["heading.text"] = self.level.title, ["advice.text"] = self.level.advice})
  self:PlaceBoard(self.level.talks)
  self:ListenToBoard()
  self:ListenToButtons()
  self:Reset()
  if not started then Match3Utils.StartGame(nil, Levels.Location(name), true) end
end

-- A level that teaches by dialogue keeps its board above the dialogue throughout: were it to grow back as the talk
-- ends, it would move under the finger of a player who goes on at once.
function Level:PlaceBoard(above_dialogue)
  local area = self.pages:Find("Field/BoardArea"):GetComponent(Native.RectTransformLerp)
  self.whole_area = self.whole_area or area.rectStart
  area.rectStart = above_dialogue and self.pages:Find("Field/AreaAboveDialogue"):GetComponent(Native.UiRect) or self.whole_area
  area:Refresh()
end

function Level:ListenToBoard()
  local hooks = Native.MatchThree.Instance
  hooks.ShouldFail = function() return true end
  -- The goals are met: the level is won now, even if the player leaves while the spare moves go off.
  hooks.OnComplete = function()
    self:SetState("celebrating")
    self.bonus_left = BONUS_SECONDS
    Levels.RecordWin(self.level.name, self.stars)
    self:AimComets(hooks.Transform)
  end
  hooks.OnFail = function()
    self:ShowMissing()
    self:SetState("lost")
  end
end

-- Each spare move flies from its counter to the board. It does so in the space of the stage camera, which draws nothing.
function Level:AimComets(host)
  local stage, camera = Native.WidgetStage.Camera, host:Find("CometCamera"):GetComponent(Native.Camera)
  camera.Transform.Position, camera.OrthographicSize = stage.Transform.Position, stage.OrthographicSize
  host:GetComponent(Native.Match3Debug).worldPosition = self.pages:Find("Field/Top/Moves").Position
end

function Level:ListenToButtons()
  local function on(button, action) self.view:GetChild(button).OnClick:Add(action) end
  on("skip", function() Match3Utils.FastForward() end)
  on("result.first", function() if self.state == "won" then self:Back() else self:Restart() end end)
  on("result.second", function() if self.state == "won" then self:Restart() else self:Back() end end)
end

-- "playing", "celebrating" while the spare moves become bombs, and then "won"; or "lost".
function Level:SetState(state)
  self.state = state
  self.view:Set({state = state})
end

-- The loss page shows the goals as they stood, since the board takes its own counters away as it goes.
function Level:ShowMissing()
  local shown = self:ClearMissing()
  for _, counter in ipairs(self.pages:Find("Field/Top/Goals").Children) do
    if counter.SceneObject.ActiveSelf then Native.SceneObject.Instantiate(counter.SceneObject, shown) end
  end
end

function Level:ClearMissing()
  local shown = self.pages:Find("LevelFailed/Card/Goals")
  for _, counter in ipairs(shown.Children) do counter.SceneObject:Destroy() end
  return shown
end

function Level:Page(name) return self.pages:Find(name):GetComponent(Native.UIPanel) end

function Level:Reset()
  self.stars = self:CountStars()
  self:Page("LevelComplete"):SetVisible(false, true)
  self:Page("LevelFailed"):SetVisible(false, true)
  self:ClearMissing()
  self.pages:Find("LevelFailed/Card/Reason"):GetComponent(Native.LabelFormat):Set("value", "")
  self:SetState("playing")
end

function Level:Restart()
  self:Reset()
  Match3Utils.Restart()
end

-- The scripts are not told the score, so they count the stars that shine: on the bar, and then on the result page.
function Level:CountStars()
  local holder, stars = self.pages:Find(self.state == "won" and "LevelComplete/Card" or "Field/Top/Bar/Notches"), 0
  for number = 1, 3 do
    if holder:Find("Star" .. number .. "/Gold").LocalScale.x > 0 then stars = stars + 1 end
  end
  return stars
end

-- While the guide talks, its bubble gives the advice, and the guide's staff would stand over the line at the foot.
function Level:ShowAdvice()
  if self.state ~= "playing" then return end
  local bubble = Native.SceneObject.Find("Bubble")
  self.view:GetChild("advice").Visible = not (bubble and bubble.ActiveInHierarchy)
end

function Level:Update(seconds)
  self:ShowAdvice()
  if self.state == "celebrating" and self.bonus_left then
    self.bonus_left = self.bonus_left - seconds
    if self.bonus_left <= 0 then
      self.bonus_left = nil
      Match3Utils.FastForward()
    end
  end
  if self.state == "celebrating" and self:Page("LevelComplete").IsActiveAndEnabled then
    self:SetState("won")
    Levels.RecordWin(self.level.name, self.stars)
  end
  local stars = self:CountStars()
  if stars > self.stars then
    Services.audio:PostEvent("Star")
    if self.state == "celebrating" or self.state == "won" then Levels.RecordWin(self.level.name, stars) end
  end
  self.stars = stars
end

function Level:Close()
  Match3Utils.DestroyBoard()
  self:PlaceBoard(false)
end

-- A level that is being played is only left when the player says so; a result, or a win that is kept, is left at once.
function Level:Back()
  local leave = function() Screens.Show("Puzzles") end
  if self.state == "playing" then Screens.Ask("Leave this level?\nIts moves will be lost.", leave) else leave() end
end

return Level
