-- The squad battle, offered on the battle screen: three heroes, each leading a troop, against two waves on a small
-- field. One finger drags the battle camera along the field and two (the wheel) bring it closer; a hero's button lets
-- its ultimate loose once it is ready.
local Field = require("Squad/Field")
local Screens = require("Screens")

local Result = Native.MultiBattle.Core.BattleResult

local Squad = {moving = true}

-- `battle` is the setup of the battle screen that offered it, which Back goes back to.
function Squad:Open(battle)
  self.battle_setup = battle
  self.field = Field.Open()
  Field.Watch(self.field)
  self.handled = 0
  self.buttons, self.titles = {}, {}
  for place, view in ipairs(self.field.heroes) do
    local button = self.view:GetChild("heroes.hero" .. place)
    button.OnClick:Add(function()
      local hero = view.HeroModel
      if self:IsReady(hero) then hero.UseCatSKill = true end
    end)
    self.buttons[place] = button
  end
  self:ShowWave()
end

function Squad:IsReady(hero)
  return self.over == nil and self.field.battle:IsBattleState() and hero.CanUseCatSkill and not hero.IsDead
end

function Squad:ShowWave()
  self.view:GetChild("wave").Text = ("Wave %d / %d"):format(self.field.wave, #self.field.waves)
end

function Squad:Update()
  local field = self.field
  Field.Follow(field)
  for place, view in ipairs(field.heroes) do
    local hero = view.HeroModel
    local name = Field.party[place] or view.SceneObject.Name
    local title = self:IsReady(hero) and name .. ": ultimate!" or name
    -- A button's title is handed over only when it changes.
    if self.titles[place] ~= title then
      self.titles[place] = title
      self.buttons[place].Title = title
    end
  end
  if #field.results == self.handled then return end
  self.handled = #field.results
  local result = field.results[self.handled]
  if result == Result.Win and Field.Advance(field) then return self:ShowWave() end
  self.over = result
  local over = self.view:GetChild("over")
  over.Text, over.Visible = result == Result.Win and "The field is held" or "The troops fall back", true
end

function Squad:Close() Field.Close(self.field) end

-- Back to the battle screen that offered it, asking first while the battle runs.
function Squad:Back()
  local leave = function() Screens.Show("Battle", self.battle_setup) end
  if self.over then leave() else Screens.Ask("Leave the battle?\nThe troops will retreat.", leave) end
end

return Squad
