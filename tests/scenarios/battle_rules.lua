-- The rules of the hero battle inside the real application, with rows of its own and nothing to see: a tapped ultimate
-- pauses the battle and wins the first wave, and the hero takes its wounds into the second.
local rows = dofile("../support/battle/battle_rows.lua")
rows.install()

local function wound(share) return {"BLEEDING", rows.T.nearest, share} end
local function monster() return {id = 201, x = 3, reach = 1000, skills = {rows.attack{wound(10000)}}} end

local battle = rows.configure()
battle.Presenter = nil
local result
battle.OnBattleOverCallBack:Add(function(outcome) result = outcome end)

local heroes = rows.create(battle, {{id = 101, energy = 1000, skills = {rows.ultimate{wound(100000)}}}})
local hero = heroes[1].HeroModel
battle:AddAtkHeroes(heroes)

local function wave(play)
  local monsters = rows.create(battle, {monster()})
  result = nil
  battle:AddDefHeroes(monsters)
  battle:StartBattle()
  play()
  drive.wait(function() return result end, 120)
  monsters[1]:Dispose()
  return result
end

assert(wave(function()
  drive.wait(function() return hero.CurHP < 10000 end, 120)
  assert(hero.CanUseCatSkill)
  hero.UseCatSKill = true
  drive.frames(1)
  assert(Native.Time.TimeScale == 0 and battle.IsCatUIShow)
end) == Native.BattleResult.Win)
assert(Native.Time.TimeScale == 1 and hero.CurHP == 9000 and hero.Energy == 500)

assert(wave(function() assert(hero.CurHP == 9000) end) == Native.BattleResult.Fail)
assert(hero.IsDead and hero.StaDoDmage == 10)
battle:Reset()
