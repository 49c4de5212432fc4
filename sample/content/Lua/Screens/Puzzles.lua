-- The level map. It scrolls, locks its buttons, opens the page "LevelSelected" and starts that level by itself; this
-- screen tells it how far the player has come, adds the stars, and makes way for the screen "Level".
local Levels = require("Levels")
local Screens = require("Screens")

local Puzzles = {scene = "Map"}

function Puzzles:Open()
  self.page = Native.MatchThree.Instance.Transform:Find("Pages/LevelSelected")
  self.page:Find("Card/Close"):GetComponent(Native.Quenor.UI.Button):SetAction(function() self:Back() end)

  local scripts, stars = {}, 0
  for order, level in ipairs(Levels) do
    scripts[order] = Native.Match3Utils.CreateLevel(nil, Levels.Location(level.name))
    stars = stars + (Levels.Stars(level.name) or 0)
  end
  self.view:Set({["purse.stars.text"] = ("%d / %d"):format(stars, 3 * #Levels)})
  self.next = Levels.Next()
  Native.LevelMapSpace.SetLevels(scripts)
  Native.LevelMap.CurrentOrder = Levels.LastOpen()
  Native.LevelMapSpace.Open("Duskreach")
end

local function number_in(label, word) return tonumber(label:GetComponent(Native.LabelFormat):Get(word)) end

-- The bodies of the buttons in view, by the order of their levels. They come and go as the map scrolls.
-- The map's trail; nil while there is none. It goes with the map's scene, which the map's space may close by itself.
function Puzzles:Trail()
  if self.trail and self.trail.IsDestroyed then self.trail = nil end
  self.trail = self.trail or Native.SceneObject.Find("Trail")
  return self.trail
end

function Puzzles:Buttons()
  local buttons = {}
  local trail = self:Trail()
  for _, body in ipairs(trail and trail.Transform.Parent:GetComponentsInChildren(Native.LevelButtonBody) or {}) do
    buttons[number_in(body.Transform:Find("Number"), "number")] = body
  end
  return buttons
end

-- The level whose page is open.
function Puzzles:Selected()
  return self.page:GetComponent(Native.UIPanel).IsActiveAndEnabled and Levels[number_in(self.page:Find("Card/Number"), "value")] or nil
end

function Puzzles:Describe(level)
  self.page:Find("Card/Title"):GetComponent(Native.UiText).Text = level.title
  self.page:Find("Card/Advice"):GetComponent(Native.UiText).Text = level.advice
  for number = 1, 3 do
    local size = number <= (Levels.Stars(level.name) or 0) and 1 or 0
    self.page:Find("Card/Star" .. number .. "/Gold").LocalScale = {size, size, 1}
  end
end

function Puzzles:HidePage() self.page:GetComponent(Native.UIPanel):SetVisible(false, true) end

-- The level is played in this scene, before its part of the map, which is dimmed.
function Puzzles:MakeWayFor(level)
  self:HidePage()
  Native.MatchThree.Instance.Transform:Find("Shade").SceneObject:SetActive(true)
  Screens.Open("Level", level.name, true)
end

-- How long a notice stays, and how near a tap must come to a button's middle, as a share of the screen's width.
local NOTICE_SECONDS = 2.5
local BUTTON_REACH = 0.08

-- A tap, as the finger comes up where it went down; nil in other frames.
local function Tapped()
  for _, touch in ipairs(Native.Input.Touches) do
    local moved = {x = touch.Position.x - touch.StartPosition.x, y = touch.Position.y - touch.StartPosition.y}
    if touch.Phase == Native.TouchPhase.Ended and moved.x * moved.x + moved.y * moved.y < 400 then
      return touch.Position
    end
  end
end

-- The order of the locked level whose button is under that point, if any.
function Puzzles:LockedUnder(point)
  -- While the map's scene comes or goes there is no camera, and no button under any point.
  local holder = Native.SceneObject.Find("SpaceCamera")
  local camera = holder and holder:GetComponent(Native.Camera)
  if not camera then return nil end
  local reach = BUTTON_REACH * Native.WidgetStage.Size.x
  for order, body in pairs(self:Buttons()) do
    local middle = camera:WorldToScreenPoint(body.Transform.Position)
    local dx, dy = middle.x - point.x, middle.y - point.y
    if order > Levels.LastOpen() and dx * dx + dy * dy < reach * reach then return order end
  end
end

-- A locked level's button takes no tap: the screen says what opens it.
function Puzzles:Notice(text)
  self.notice_left = text and NOTICE_SECONDS
  self.view:Set({["notice.visible"] = text ~= nil, ["notice.text.text"] = text or ""})
end

function Puzzles:UpdateNotice(seconds)
  local point = not self:Selected() and Tapped()
  local locked = point and self:LockedUnder(point)
  if locked then
    -- Each level won opens one more.
    local wins = locked - Levels.LastOpen()
    self:Notice(("Level %d is locked: win %d more %s to open it."):format(locked, wins, wins == 1 and "level" or "levels"))
  elseif self.notice_left then
    self.notice_left = self.notice_left - seconds
    if self.notice_left <= 0 then self:Notice(nil) end
  end
end

function Puzzles:Update(seconds)
  self:UpdateNotice(seconds or 0)
  local level = self:Selected()
  -- The map is switched off as it starts a level.
  local trail = self:Trail()
  if level and trail and not trail.ActiveInHierarchy then return self:MakeWayFor(level) end
  if level then self:Describe(level) end
  for order, body in pairs(self:Buttons()) do
    body:SetStars(Levels.Stars(Levels[order].name) or 0)
    body.Transform:Find("Next").SceneObject:SetActive(order == self.next)
  end
end

function Puzzles:Back()
  if self:Selected() then self:HidePage() else Screens.Show("Title") end
end

function Puzzles:Close() Native.LevelMapSpace.Close() end

return Puzzles
