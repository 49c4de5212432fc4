-- Seeded squad battles through the real application: three heroes with troops against two waves give one result per
-- wave, keep hit points, energy and troops in range, play the same way twice, and leave nothing behind.
local Field = require("Squad/Field")
local Result = Native.MultiBattle.Core.BattleResult

local function settled_objects()
  for _ = 1, 4 do
    collectgarbage()
    drive.frames(1, 1 / 20)
  end
  return drive.objects()
end

local function check_ranges(views)
  for _, view in ipairs(views) do
    local hero = view.HeroModel
    assert(hero.CurHP >= 0 and hero.CurHP <= hero.MaxHP, "hit points out of range")
    assert(hero.Energy >= 0 and hero.Energy <= hero.MaxEnergy, "energy out of range")
    local soldiers = hero.AgentTeam:GetArmyList()
    assert(#soldiers == Field.soldiers, "a troop lost a soldier's place")
  end
end

local function living_soldiers(views)
  local count = 0
  for _, view in ipairs(views) do
    for _, soldier in ipairs(view.HeroModel.AgentTeam:GetArmyList()) do
      if not soldier.IsInvalid then count = count + 1 end
    end
  end
  return count
end

-- A line-up drawn from the driver's seed: three of the party against two waves of three monsters.
local function draw(models, count)
  local drawn = {}
  for i = 1, count do drawn[i] = models[Native.Random.Range(1, #models + 1)] end
  return drawn
end
local MONSTERS = {"Gloop", "Shroom", "Bat", "Wisp", "Golem"}
local party = draw(Field.Roster.party, 3)
local waves = {draw(MONSTERS, 3), draw(MONSTERS, 3)}
local seed = Native.Random.Range(1, 1000000000)
print(("line-up: %s against %s, then %s"):format(table.concat(party, ","), table.concat(waves[1], ","),
  table.concat(waves[2], ",")))

-- Plays a whole battle from the same seed and gives what happened in it.
local function play()
  Native.Random.Seed(seed)
  local field = Field.Open(party, waves)
  local trace, fallen, tapped, hurt = {}, false, false, false
  for frame = 1, 20 * 600 do
    drive.frames(1, 1 / 20)
    check_ranges(field.heroes)
    for _, view in ipairs(field.heroes) do hurt = hurt or view.HeroModel.CurHP < view.HeroModel.MaxHP end
    local troops = {table.unpack(field.heroes)}
    for _, wave in ipairs(field.waves) do table.move(wave, 1, #wave, #troops + 1, troops) end
    if living_soldiers(troops) < #troops * Field.soldiers then fallen = true end
    if not tapped and field.battle:IsBattleState() then
      local hero = field.heroes[1].HeroModel
      if hero.CanUseCatSkill then hero.UseCatSKill, tapped = true, true end
    end
    if #field.results > #trace then
      local result = field.results[#field.results]
      trace[#trace + 1] = ("%d@%d"):format(result, frame)
      if result ~= Result.Win or not Field.Advance(field) then break end
    end
  end
  for _, view in ipairs(field.heroes) do trace[#trace + 1] = tostring(view.HeroModel.CurHP) end
  assert(#field.results >= 1 and #field.results <= 2, "one result per wave")
  assert(fallen, "soldiers fall as their heroes lose hit points")
  assert(hurt, "the monsters aim at the party, not at each other")
  Field.Close(field)
  return table.concat(trace, " ")
end

-- The first battles fill the pools, and the first one's objects come fresh; after that each battle takes its objects
-- from the pools and plays the same way from the same seed. The pools of particle effects may still grow by one over
-- the next few battles, though the battle is the same; once three battles in a row have left the same count, a further
-- battle leaves exactly what it found. A battle that leaks never gets there.
local first = play()
print("squad battle, first: " .. first)
local again = play()
print("squad battle, again: " .. again)
local objects, same = settled_objects(), 1
for _ = 1, 6 do
  if same == 3 then break end
  assert(play() == again, "the same seed plays the same battle")
  local settled = settled_objects()
  same = settled == objects and same + 1 or 1
  objects = settled
end
assert(same == 3, "the pools never settled")
local last = play()
assert(last == again, "the same seed plays the same battle: " .. again .. " / " .. last)
local after = settled_objects()
assert(after == objects, ("a battle left %d objects behind"):format(after - objects))
