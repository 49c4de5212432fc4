-- Five heroes against two waves of monsters. The player taps a hero's card to let its ultimate loose.
local Fighter = require("Battle/Fighter")
local Roster = require("Battle/Roster")
local Screens = require("Screens")
local Services = require("Services")
local Tables = require("Battle/Tables")

local Result = Native.HeroBattle.Core.BattleResult
local PAUSED = 1  -- the speed that marks an ultimate's pause
local WAVE_SECONDS = 90
local SHAKE_SECONDS = 0.25
local VEIL_ALPHA = 0.55
-- The camera frames the places that the fullest line takes, on both sides, with room for the figures above their
-- places and their feet below: a field laid out for five makes one against one small, in a wide window above all,
-- where the field's height fills the window. The header and the cards leave the field this share of the height.
local FIGURE = {side = 1.2, above = 2.2, below = 0.8}
local FIELD_SHARE = 0.55

local Battle = {scene = "Battle", moving = true}

-- Levels and stars beyond these would grow a unit's health past what the battle's numbers hold.
local MAX_LEVEL, MAX_STAR = 999, 99

-- A member with its level and star brought within 1 and the largest the battle takes, whatever a tool typed.
local function Bounded(member)
  if type(member) ~= "table" then return member end
  local function within(value, most) return value and math.max(1, math.min(most, math.floor(value))) end
  return {model = member.model, level = within(member.level, MAX_LEVEL), star = within(member.star, MAX_STAR)}
end

-- A line has five places: members beyond them stay out of the battle.
local function Placed(members)
  local placed = {}
  for place = 1, math.min(#members, #Roster.places) do placed[place] = Bounded(members[place]) end
  return placed
end

-- `setup` may name the party's members, each wave's, and the screen to go back to: the simulator's troops and the
-- developer's tools fight so. A member is a model's name or {model = name, level = n, star = n} (Tables.Member).
function Battle:Open(setup)
  setup = setup or {}
  local waves = {}
  for wave, members in ipairs(setup.waves or Roster.waves) do waves[wave] = Placed(members) end
  self.setup = {party = Placed(setup.party or Roster.party), waves = waves, back = setup.back or "Title"}
  Native.HeroBattleController.IsInBattle = true
  self.battle = Native.HeroBattleController.Instance
  Tables.Install(self.battle)
  self.on_over = function(result) self.wave_result = result end
  self.battle.OnBattleOverCallBack:Add(self.on_over)

  self.camera = Native.Camera.Main.Transform
  self:FrameField()
  self.veil = Native.SceneObject.Find("Veil"):GetComponent(Native.SpriteRenderer)
  self.shake, self.dimness = 0, 0
  -- What a frame hands the veil and the camera, filled in place: a frame at rest makes nothing to collect.
  self.veil_color, self.camera_at = {r = 0.05, g = 0.04, b = 0.16, a = 0}, {x = 0, y = 0, z = -10}
  self.monsters = {}
  local views
  self.heroes, views = self:Muster(self.setup.party, Tables.HeroRow)
  self.battle:AddAtkHeroes(views)
  local cards = self.view:GetChild("cards")
  for place, hero in ipairs(self.heroes) do self:DealCard(hero, cards:GetChildAt(place - 1)) end
  -- A place that nobody holds shows an empty card, without the blank of a portrait that has no picture.
  for place = #self.heroes + 1, #Roster.places do cards:GetChildAt(place - 1):Set({["portrait.visible"] = false}) end
  self:WireButtons()
  self.course = coroutine.create(function() self:Run() end)
  self:Update(0)
end

function Battle:Close()
  self:DismissMonsters()
  for _, hero in ipairs(self.heroes) do hero:Dispose() end
  self.battle.OnBattleOverCallBack:Remove(self.on_over)
  self.battle:Reset()
  self.battle.TargetTimeScale = 100
  Native.HeroBattleController.IsInBattle = false
  Services.audio:PostEvent("StopBattleSound")
end

function Battle:Muster(members, row_of)
  local rows, fighters, views = {}, {}, nil
  for place, member in ipairs(members) do
    local model, level, star = Tables.Member(member)
    rows[place] = row_of(model, place, level, star)
  end
  self.battle:CreateHeroes(rows, function(created) views = created end)
  for place, view in ipairs(views) do
    local model = view.HeroModel
    fighters[place] = Fighter.New(view, place)
    model.OnHPChanged:Add(function(health)
      if model.LastHP - health > model.MaxHP / 7 then self.shake = SHAKE_SECONDS end
    end)
  end
  return fighters, views
end

function Battle:DismissMonsters()
  for _, monster in ipairs(self.monsters) do monster:Dispose() end
  self.monsters = {}
end

function Battle:DealCard(hero, card)
  hero.card = card
  card:Set({["title.text"] = hero.unit.name, ["portrait.sprite"] = hero.portrait})
  card.OnClick:Add(function()
    if self:IsReady(hero) then hero.model.UseCatSKill = true end
  end)
  hero.model.OnCatSkill:Add(function(shows)
    if shows then self:Announce(hero.unit.ultimate, hero.portrait) end
  end)
end

function Battle:IsReady(hero)
  return self.battle:IsBattleState() and hero.model.CanUseCatSkill and not hero.model.IsDead
end

function Battle:WireButtons()
  local auto, fast = self.view:GetChild("auto"), self.view:GetChild("fast")
  auto.OnClick:Add(function()
    for _, hero in ipairs(self.heroes) do hero.model.IsAutoBattle = auto.Selected end
  end)
  fast.OnClick:Add(function()
    -- Choosing a speed would also end an ultimate's pause.
    local paused = self.battle.CurTimeScale == PAUSED
    self.battle.TargetTimeScale = fast.Selected and 200 or 100
    if paused then self.battle.CurTimeScale = PAUSED end
  end)
  -- The other battles: a battle that the server recorded, played back, the squad battle and the simulator. They leave
  -- this one, which asks first while it runs, as Back does; their Back comes back to this battle, as it was set up.
  for _, other in ipairs({{"replay", "Replay"}, {"squad", "Squad"}, {"simulator", "Simulator"}}) do
    self.view:GetChild(other[1]).OnClick:Add(function() self:Leave(other[2], self.setup) end)
  end
  self.view:GetChild("result.leave").OnClick:Add(Screens.Back)
  self.view:GetChild("result.again").OnClick:Add(function() Screens.Show("Battle", self.setup) end)
end

function Battle:Announce(text, portrait)
  local picture = self.view:GetChild("banner.portrait")
  picture.Sprite, picture.Visible = portrait, portrait ~= nil
  self.view:GetChild("banner").Title = text
  self.view:GetTransition("Announce"):Play()
end

-- The course of the battle, as a coroutine: each yield gives the seconds of the next frame.

local function Wait(seconds)
  while seconds > 0 do seconds = seconds - coroutine.yield() end
end

function Battle:Run()
  local result
  for wave, members in ipairs(self.setup.waves) do
    result = self:Fight(wave, members)
    Wait(1.2)
    if result ~= Result.Win then break end
  end
  self:ShowResult(result)
end

function Battle:Fight(wave, members)
  self.wave, self.wave_result = wave, nil
  self.view:GetChild("wave").Text = ("Wave %d / %d"):format(wave, #self.setup.waves)
  self:DismissMonsters()
  local views
  self.monsters, views = self:Muster(members, Tables.MonsterRow)
  self:Announce(wave == #self.setup.waves and "Final wave" or "To arms!")
  self:March()

  self.battle:AddDefHeroes(views)
  self.battle:StartBattle()
  local left = WAVE_SECONDS
  while not self.wave_result do
    left = left - coroutine.yield()
    if left <= 0 then self.battle:BattleTimeOut() end
  end
  return self.wave_result
end

function Battle:March()
  repeat
    local step, arrived = coroutine.yield() * self.battle.HeroMoveSpeed * 0.7, true
    self:ForEachFighter(function(fighter) arrived = fighter:March(step) and arrived end)
  until arrived
end

function Battle:ShowResult(result)
  self.result = result
  local won, most = result == Result.Win, 1
  for _, hero in ipairs(self.heroes) do most = math.max(most, hero.model.StaDoDmage) end
  local scores = self.view:GetChild("result.scores")
  for _, hero in ipairs(self.heroes) do
    local damage = hero.model.StaDoDmage
    scores:AddItem():Set({
      ["title.text"] = hero.unit.name, ["portrait.sprite"] = hero.portrait, ["damage.text"] = damage,
      ["share.value"] = 100 * damage / most,
    })
  end
  self.view:Set({
    ["result.visible"] = true, ["result.title.text"] = won and "Victory!" or "Defeat",
    ["result.title.color"] = won and "#FFD166" or "#B9A7F0",
  })
  self.view:GetTransition("Result"):Play()
  Services.audio:PostEvent(won and "LevelComplete" or "LevelFailed")
end

-- Shows the screen `name`, opened with `...`, asking first while the battle runs.
function Battle:Leave(name, ...)
  local arguments = table.pack(...)
  local leave = function() Screens.Show(name, table.unpack(arguments, 1, arguments.n)) end
  if self.result then leave() else Screens.Ask("Leave the battle?\nThe heroes will retreat.", leave) end
end

function Battle:Back() self:Leave(self.setup.back) end

-- The battle keeps its own speed, which an ultimate changes: that is what is held still and given back.
function Battle:Pause(paused)
  if paused then
    self.speed = self.battle.CurTimeScale
    self.battle.CurTimeScale = 0
  else
    self.battle.CurTimeScale = self.speed
  end
end

function Battle:ForEachFighter(visit)
  for _, hero in ipairs(self.heroes) do visit(hero) end
  for _, monster in ipairs(self.monsters) do visit(monster) end
end

function Battle:Update(seconds)
  if coroutine.status(self.course) == "suspended" then assert(coroutine.resume(self.course, seconds)) end
  local real = Native.Time.UnscaledDeltaTime
  for _, hero in ipairs(self.heroes) do hero:Update(real) end
  for _, monster in ipairs(self.monsters) do monster:Update(real) end
  for _, hero in ipairs(self.heroes) do self:ShowCard(hero) end
  self:UpdateCamera(real)
end

-- The card is handed what it shows only when that changes (under a frozen ultimate, never), in one table kept for it.
function Battle:ShowCard(hero)
  local model = hero.model
  local health, energy = 100 * model.CurHP / model.MaxHP, 100 * model.Energy / model.MaxEnergy
  local state = model.IsDead and "fallen" or self:IsReady(hero) and "ready" or "charging"
  local shown = hero.shown
  if shown then
    if shown["health.value"] == health and shown["energy.value"] == energy and shown.state == state then return end
  else
    shown = {}
    hero.shown = shown
  end
  shown["health.value"], shown["energy.value"], shown.state = health, energy, state
  hero.card:Set(shown)
end

function Battle:FrameField()
  local fullest = #self.setup.party
  for _, members in ipairs(self.setup.waves) do fullest = math.max(fullest, #members) end
  local across, up = 0, 0
  for place = 1, math.max(fullest, 1) do
    local x, y = table.unpack(Roster.places[place])
    across = math.max(across, math.abs(x) + FIGURE.side)
    up = math.max(up, y + FIGURE.above, FIGURE.below - y)
  end
  for _, object in ipairs({self.camera, self.camera:Find("Spotlight")}) do
    local frame = object:GetComponent(Native.CameraFrame)
    local whole = frame.Area
    frame.Area = {x = math.min(whole.x, 2 * across), y = math.min(whole.y, 2 * up / FIELD_SHARE)}
  end
end

-- An ultimate dims all but its caster and its effects, which a second camera draws over the veil.
function Battle:UpdateCamera(seconds)
  local dims = self.battle.CurTimeScale == PAUSED
  self.dimness = math.max(0, math.min(1, self.dimness + (dims and 6 or -4) * seconds))
  local veil = self.veil_color
  veil.a = VEIL_ALPHA * self.dimness
  self.veil.Enabled, self.veil.Color = self.dimness > 0, veil

  self.shake = math.max(0, self.shake - seconds)
  local reach = 0.1 * self.shake / SHAKE_SECONDS
  local at = self.camera_at
  at.x, at.y = reach * math.sin(self.shake * 90), reach * math.cos(self.shake * 70)
  self.camera.Position = at
end

return Battle
