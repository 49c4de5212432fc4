-- Five-against-five battles of random but valid line-ups and skill rows, over all effect kinds, target rows and
-- triggers. The seed decides the rows; the rolls during the battle come from the engine's generator.
local rows = require("battle_rows")
local K, T = rows.K, rows.T

local TIME_LIMIT_FRAMES = 90 * 60
local BUFF_GROUPS = 3

local state
local function between(low, high)
  state = state * 6364136223846793005 + 1442695040888963407
  return low + (state >> 33) % (high - low + 1)
end
local function pick(list) return list[between(1, #list)] end
local function one_in(n) return between(1, n) == 1 end

local function target_on(side)
  local filters = {
    {}, {attr = "BATTLE_TROOP_TYPE", standard = between(11, 13)}, {attr = "HERO_TYPE", standard = between(1, 2)},
    {attr = "STATE_TYPE", standard = K.EFFECT_ATTR_CHANGE}, {attr = "BATTLE_DISTANCE"}, {attr = "BATTLE_DISTANCE"},
    {attr = "TROOP_ALL_HP"}, {attr = "TROOP_ALL_HP", standard = K.MAX}, {attr = "TROOP_ALL_ATK", standard = K.MAX},
  }
  local row = pick(filters)
  row.side, row.count, row.range = side, between(1, 5), between(500, 4000)
  row.around = pick{"NULL", "TARGET_RANGE_TYPE_CENTER", "TARGET_RANGE_TYPE_POS", "TARGET_RANGE_TYPE_NEGA"}
  row.except = one_in(6) and "YES" or "NO"
  row.type = side == "TARGET_ALLY" and pick{"TARGET_ALL", "TARGET_RANDOM", "TARGET_SELF", "TARGET_ALLY_EXCEPT_SELF"}
    or pick{"TARGET_ALL", "TARGET_ALL", "TARGET_RANDOM", "TARGET_AROUND", "TARGET_ALONG", "TARGET_ALONG_BACK"}
  return rows.target(row)
end
local function foe() return target_on("TARGET_ENEMY") end
local function friend() return target_on("TARGET_ALLY") end

local function power() return between(3000, 15000) end
local function share() return between(200, 3000) end
local function duration() return between(50, 600) end
local function group() return between(1, BUFF_GROUPS) end

local function random_trigger()
  local side = pick{K.TARGET_SELF, K.TARGET_ENEMY, K.TARGET_ALLY}
  return table.unpack(pick{
    {"TRI_START_BATTLE"}, {"TRI_TIME_NEW", {between(1000, 8000)}}, {"TRI_HP_DOWN_NEW", {between(1000, 9000)}},
    {"TRI_HERO_DIE_NEW", {one_in(4) and K.NULL or side}}, {"TRI_SKILL_CRIT_NEW_1"}, {"TRI_SKILL_KILL_ENEMY"},
    {"TRI_SKILL_AFTER_EFFECT_NEW"}, {"TRI_SKILL_AFTER_EFFECT_NEW_1", {K.NULL, K.CAT_ALL_ACT}},
    {"TRI_EFFECT_RECORD_DAMAGE_DONE"}, {"TRI_BUFF_DISAPPEAR", {group(), side}}, {"TRI_HERO_BEFORE_DIE"},
    {"TRI_ACTIVATE_SKILL"},
  })
end

local function attribute_change()
  return {"ATTR_CHANGE", T.host, K[pick(rows.PROPERTIES)], one_in(3) and K.EFFECT_REDUCE or K.EFFECT_ADD, share()}
end

local function harmful_buff()
  return pick{
    {{"VERTIGO", T.host}}, {{"SILENT", T.host}}, {{"FROZEN", T.host}}, {{"BLIND", T.host}}, {{"NO_HP_RECOVER", T.host}},
    {{"FORCE_ATTACK", T.host}}, {attribute_change()}, {{"BLEEDING", T.host, share()}}, {{"BURNABLE", T.host, share()}},
    {{"HP_PERCENT_BLEEDING", T.host, between(100, 800), power()}, trigger = "TRI_TIME_NEW", when = {1000}},
  }
end

local function helpful_buff()
  local when_hit = "TRI_SKILL_AFTER_EFFECT_NEW"
  return pick{
    {{"UNDAMAGE", T.host}}, {{"HP_SHIELD_EFF", T.host, share()}}, {{"FEAR", T.host, share()}}, {attribute_change()},
    {{"FEAR_CLEAR", T.host, power()}}, {{"DIS_DEF_DAMAGE", T.host, share(), pick{K.CAT_NORMAL, K.CAT_SKILL}}},
    {{"EFFECT_IMMUE", T.host, pick{K.ALL, K.EFFECT_VERTIGO}, group()}}, {{"GUARD_RECOVER", T.host, share()}},
    {{"TRUCK_EXTRA_RECOVER_ENERGY", T.host, between(10, 80)}}, {{"RECORD_DAMAGE", T.host, power()}, trigger = when_hit},
    {{"ABSORB_RECOVER", T.host, share()}, trigger = when_hit},
    {{pick{"REDAMAGE", "HP_REDAMAGE"}, T.attacker, between(100, 800)}, trigger = when_hit},
  }
end

local function add_buff(is_harmful)
  local buff = is_harmful and harmful_buff() or helpful_buff()
  buff.harmful, buff.buff_group, buff.stacks = is_harmful, group(), one_in(3)
  return {"ADD_BUFF", is_harmful and foe() or friend(), (rows.buff(buff)), duration()}
end

local function contact() return {"NORMAL_DAMAGE", T.contact, power()} end

-- Each gives the effects of one or two slots. `slot` is the first of them.
local MOVES = {
  function() return add_buff(true) end,
  function() return add_buff(true) end,
  function() return add_buff(false) end,
  function() return add_buff(false) end,
  function() return {pick{"NORMAL_DAMAGE", "RANDOM_DAMAGE", "FEAR_DAMAGE"}, foe(), power()} end,
  function() return {pick{"SURE_CRIT_DAMAGE", "SURE_HIT_DAMAGE", "RELEASE_DAMAGE"}, foe(), power()} end,
  function() return {pick{"DAMAGE_RECOVER", "IGNORE_DEF_DAMAGE", "DELAY_DAMAGE"}, foe(), power(), between(100, 900)} end,
  function() return {"REAL_DAMAGE", foe(), between(100, 800), power()} end,
  function() return {pick{"NORMAL_RECOVER", "RECOVER_BY_DEF", "HP_PERCENT_RECOVER", "FEAR_RECOVER"}, friend(), share()} end,
  function() return {pick{"ENERGY_ADD", "PROPORTION_ENERGY_ADD"}, friend(), between(20, 300)} end,
  function() return {pick{"ENERGY_REDUCE", "PROPORTION_ENERGY_REDUCE"}, foe(), between(20, 300)} end,
  function() return {pick{"BUFF_STEAL", "BUFF_TRANSFER", "BUFF_EXTEND"}, foe(), group(), between(1, 3), duration()} end,
  function() return {"BUFF_REMOVE", friend(), group()} end,
  function() return {"RUSH", foe(), between(200, 700), power()}, contact() end,
  function() return {"LINEAR_DETECTOR", foe(), between(200, 900), between(200, 900), between(30, 90)}, contact() end,
  function(slot) return {"TRACKING_DETECTOR", foe(), between(500, 2000), 300, 1 << slot, power()}, contact() end,
}

local function with_moves(skill, count)
  for _ = 1, count do
    if #skill > 3 then break end
    local effect, companion = pick(MOVES)(#skill + 1)
    effect.chance = one_in(4) and between(2000, 9000) or nil
    effect.condition = one_in(8) and between(1, 2) or nil
    skill[#skill + 1] = effect
    skill[#skill + 1] = companion
  end
  return skill
end

local function random_passive()
  local passive = with_moves({cooldown = between(1000, 9000), action = one_in(2)}, between(1, 2))
  passive.trigger, passive.when = random_trigger()
  return rows.skill(passive)
end

local function random_unit(id, x)
  local is_ranged = one_in(2)
  local attack = is_ranged and {{"TRACKING_DETECTOR", T.nearest, 1500, 300, 2, 10000}, contact()}
    or {{"NORMAL_DAMAGE", T.nearest, 10000}}
  attack.cooldown, attack.charges = between(1000, 2999), true
  local ultimate = with_moves({{"NORMAL_DAMAGE", foe(), power(), growth = {between(0, 200)}}}, between(1, 2))
  local skills = {rows.attack(attack), random_passive(), random_passive()}
  if one_in(3) then
    skills[#skills + 1] = rows.skill(with_moves({category = "CAT_SKILL"}, 1))
    if #ultimate < 5 then ultimate[#ultimate + 1] = {"CALL_SKILL", T.self, skills[#skills].INT_TYPE, 1, 1} end
  end
  if not one_in(10) then skills[#skills + 1] = rows.ultimate(ultimate) end
  return {
    id = id, x = x, skills = skills, level = between(1, 5), hp = between(6000, 14000), atk = between(80, 160),
    def = between(40, 140), soldiers = between(8, 14), troop = between(1, 3), role = between(1, 2),
    energy = between(0, 700), reach = is_ranged and between(5000, 11000) or between(800, 2000), speed = between(40, 90),
    properties = {CRIT_PROB = share(), DODGE_PROB = between(0, 1500), ATK_SPEED_PERCENT = between(-2000, 6000)},
  }
end

local function random_bonds()
  local buff = rows.buff{attribute_change()}
  return rows.groups{rows.skill{{"ADD_BUFF", T.allies, buff, 3000}, trigger = "TRI_START_BATTLE"}}
end

local function give_timing(hero)
  local infos = {}
  for i, skill_type in ipairs(hero:GetAllSkills()) do
    local hits = pick{{{0}, {100}}, {{0.3}, {100}}, {{0.2, 0.5}, {40, 60}}, {{0.1, 0.3, 0.6}, {30, 30, 40}}}
    infos[i] = {
      SkillType = skill_type, Duration = between(7, 15) / 10,
      SkillTriggers = one_in(4) and {} or {{EffectIndex = 0, TriggerTimeList = hits[1], TriggerArgsList = hits[2]}},
    }
  end
  hero:SetSkillInfo{SKillInfoList = infos}
end

--- Sets the battle up without starting it. Gives the controller and the views of both sides.
local function stage(seed)
  state = seed
  rows.forget()
  local heroes, monsters = {}, {}
  for i = 1, 5 do heroes[i], monsters[i] = random_unit(100 + i, -3 - i), random_unit(200 + i, 3 + i) end
  local bonds, monster_bonds = random_bonds(), random_bonds()

  local battle = rows.configure()
  battle.Presenter = nil
  battle.TargetTimeScale = 100
  local attackers, defenders = rows.create(battle, heroes), rows.create(battle, monsters)
  battle:CreateFetterSkills(bonds, "Bonds", 199)
  battle:AddAtkHeroes(attackers)
  battle:AddDefHeroes(defenders, battle:CreateMonsterFetterSkills(monster_bonds, "Bonds", 299))
  for _, side in ipairs{attackers, defenders} do
    for _, view in ipairs(side) do
      view.HeroModel.IsAutoBattle = true
      give_timing(view.HeroModel)
    end
  end
  return battle, attackers, defenders
end

local function check(hero, was_dead)
  local hp, energy, x = hero.CurHP, hero.Energy, hero.Position.x
  assert(hp >= 0 and hero.FearHP >= 0, "negative hit points or fear")
  assert(energy >= 0 and energy <= hero.MaxEnergy, "energy out of range")
  assert(not hero.IsDead or hp == 0, "dead with hit points left")
  assert(hero.IsDead or not was_dead, "came back to life")
  assert(math.abs(x) < 100, "left the field")
end

--- Plays the battle of this seed to its result, by a time-out if need be, and resets it.
local function play(seed, frames, checked)
  local battle, attackers, defenders = stage(seed)
  local heroes, dead, results = {}, {}, {}
  for _, side in ipairs{attackers, defenders} do
    for _, view in ipairs(side) do heroes[#heroes + 1] = view.HeroModel end
  end
  local function on_result(result) results[#results + 1] = result end
  battle.OnBattleOverCallBack:Add(on_result)

  -- A buff that lowers the maximum leaves the hit points alone until they are next written, so look at that moment.
  local overflowed
  for _, hero in ipairs(checked and heroes or {}) do
    hero.OnHPChanged:Add(function(hp) overflowed = overflowed or hp > math.max(0, hero.ValidMaxHP) end)
  end

  battle:StartBattle()
  local played = 0
  while #results == 0 and played < TIME_LIMIT_FRAMES do
    frames()
    played = played + 1
    for i = 1, checked and #heroes or 0 do
      check(heroes[i], dead[i])
      dead[i] = heroes[i].IsDead
    end
  end
  battle:BattleTimeOut()

  local digest = {results[1], played}
  for _, hero in ipairs(heroes) do
    assert(hero.CurHP <= hero.MaxHP, "more hit points than the maximum")
    digest[#digest + 1] = ("%d/%d/%d/%d"):format(hero.CurHP, hero.Energy, hero.StaDoDmage, hero.StaDoHeal)
  end
  frames(checked and 60 or 1)
  assert(#results == 1, "not exactly one result")
  assert(not overflowed, "hit points were set above the maximum")
  assert(Native.Time.TimeScale == 1, "the battle left time paused")

  battle.OnBattleOverCallBack:Remove(on_result)
  battle:Reset()
  for _, view in ipairs(defenders) do view:Dispose() end
  return {digest = table.concat(digest, " "), frames = played}
end

return {stage = stage, play = play}
