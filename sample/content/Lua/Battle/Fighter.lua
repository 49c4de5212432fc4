-- What the sample adds to a unit's view: the march to its place, a flinch when it is hit, and its fading away.
local Roster = require("Battle/Roster")

local OFF_STAGE = 3.4
local FLINCH_SECONDS = 0.22
local LIE_SECONDS, FADE_SECONDS = 0.9, 0.6

local Fighter = {}
Fighter.__index = Fighter

-- Those who stand lower on the screen are nearer, and so are drawn in front.
local function Point(x, y) return {x = x, y = y, z = y / 20} end

function Fighter.New(view, place)
  local model, rig = view.HeroModel, view.Transform:Find("Rig")
  local side = model.IsAtkCamp and 1 or -1
  local x, y = table.unpack(Roster.places[place])
  local self = setmetatable({
    view = view, model = model, unit = Roster.units[model.ModleName], rig = rig, home = Point(side * x, y), flinch = 0,
    shove = {x = 0, y = 0, z = 0}, tint = {r = 1, g = 1, b = 1, a = 1},
    parts = rig:Find("Pose"):GetComponentsInChildren(Native.SpriteRenderer),
    portrait = rig:Find("Pose/Body/Head"):GetComponent(Native.SpriteRenderer).Sprite,
  }, Fighter)
  view.SceneObject:SetActive(true)
  model.Position = Point(side * (x - OFF_STAGE), y)
  model.OnHPChanged:Add(function(health)
    if health < model.LastHP then self.flinch = FLINCH_SECONDS end
  end)
  return self
end

function Fighter:Face(right)
  self.model.HeroFacing = right and Native.HeroFacing.FacingRight or Native.HeroFacing.FcingLeft
end

-- One step towards its place; true once it stands there, or is dead.
function Fighter:March(distance)
  if self.model.IsDead then return true end
  local at, home = self.model.Position, self.home
  local dx, dy = home.x - at.x, home.y - at.y
  local left = math.sqrt(dx * dx + dy * dy)
  if left <= distance then
    self.model.Position = home
    self:Face(self.model.IsAtkCamp)
    self.view:EnterIdleState()
    return true
  end
  self.model.Position = Point(at.x + dx / left * distance, at.y + dy / left * distance)
  self:Face(dx > 0)
  self.view:EnterMoveState()
  return false
end

-- On real time, so that it shows during an ultimate's pause too.
function Fighter:Update(seconds)
  if self.flinch > 0 then
    self.flinch = math.max(0, self.flinch - seconds)
    self:ShowFlinch(self.flinch / FLINCH_SECONDS)
  end
  if self.model.IsDead and self.view.CloakingValue > 0 then
    self.lain = (self.lain or 0) + seconds
    self.view:SetCloakingValue(math.max(0, 1 - math.max(0, self.lain - LIE_SECONDS) / FADE_SECONDS), true)
  end
end

-- The rig's place and the parts' tint are filled in place: a flinch in every frame makes nothing to collect.
function Fighter:ShowFlinch(strength)
  local shove, tint = self.shove, self.tint
  shove.z = -0.16 * strength
  tint.g, tint.b = 1 - 0.6 * strength, 1 - 0.55 * strength
  self.rig.LocalPosition = shove
  for _, part in ipairs(self.parts) do part.Color = tint end
end

-- The model goes back to its pool as it came.
function Fighter:Dispose()
  self:ShowFlinch(0)
  self.view:Dispose()
end

return Fighter
