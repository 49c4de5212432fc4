-- Floating numbers and words that arrive together stand apart: four ultimates let loose in one frame, a five against
-- five with its states, the den of the inn, whose heroes stand close, and a squad battle of heavy blows and many
-- misses, seen through its tilted camera. Frame after frame, no two texts that are still clear cover each other on the
-- screen. With a folder as its argument it leaves a picture of each there.
local Screens = require("Screens")
local texts = dofile("lib/texts.lua")(drive.args[1] or drive.data)
local play_until, show, watch = texts.play_until, texts.show, texts.watch

-- Four ultimates in one frame.
local battle = show("Battle")
local controller = battle.battle
play_until("the lines meet", function() return controller:IsBattleState() end)
local ready = {}
play_until("four ultimates are ready", function()
  ready = {}
  for _, hero in ipairs(battle.heroes) do
    if battle:IsReady(hero) then ready[#ready + 1] = hero end
  end
  return #ready >= 4
end, 1 / 10)
for i = 1, 4 do ready[i].model.UseCatSKill = true end
assert(watch(controller, 240, "texts_ultimates") >= 6, "too few texts to tell")
battle.result = 1
Screens.Back()
play_until("the title", function() return not Screens.changing and Screens.current.name == "Title" end)

-- Five against five, with the states that skills put on.
battle = show("Battle", {party = {"Knight", "Fox", "Ranger", "Witch", "Owl"}, waves = {{"Gloop", "Bat", "Shroom", "Wisp", "Golem"}}})
controller = battle.battle
play_until("the lines meet", function() return controller:IsBattleState() end)
for _, hero in ipairs(battle.heroes) do hero.model.IsAutoBattle = true end
assert(watch(controller, 600, "texts_five") >= 4, "too few texts to tell")
battle.result = 1
Screens.Back()
play_until("the title", function() return not Screens.changing and Screens.current.name == "Title" end)

-- The den of the inn.
texts.den()

-- A squad battle where two blows in five miss, each hero's ultimate let loose as soon as it is ready, seen through its
-- camera that looks down on the field.
local Tables = require("Battle/Tables")
local K = require("ConfigManager").constants
local install = Tables.Install
Tables.Install = function(tables)
  install(tables)
  for _, row in ipairs(tables.BattlePropertyConfig) do
    if row.INT_CONST == K.DODGE_PROB then row.INT_INITIAL_VALUE = 4000 end
  end
end
local squad = show("Squad", {})
Tables.Install = install
controller = squad.field.battle
play_until("the squad battle", function() return controller:IsBattleState() end)
-- The fallen keep their last texts.
local foes = {}
for _, wave in ipairs(squad.field.waves) do
  for _, view in ipairs(wave) do foes[#foes + 1] = view end
end
local sides = {AtkHeroViewList = squad.field.heroes, DefHeroViewList = foes}
-- Each text shown faces the camera, as the bars do, so that its slant does not squash it.
local lens = squad.field.eye.Transform:Find("BattleCamera"):GetComponent(Native.Camera)
local faced = 0
local function let_loose()
  local ahead = lens.Transform.Forward
  for _, view in ipairs(texts.views_of(sides)) do
    for _, text in ipairs(view.HPActionList) do
      local object = text.Effect
      if object and object.ActiveInHierarchy then
        local facing = object.Transform.Forward
        assert(facing.x * ahead.x + facing.y * ahead.y + facing.z * ahead.z > 0.999,
               ("%s faces %.2f, %.2f, %.2f, the camera %.2f, %.2f, %.2f"):format(object.Name, facing.x, facing.y,
                 facing.z, ahead.x, ahead.y, ahead.z))
        faced = faced + 1
      end
    end
  end
  for _, view in ipairs(squad.field.heroes) do
    if squad:IsReady(view.HeroModel) then view.HeroModel.UseCatSKill = true end
  end
end
assert(watch(sides, 600, "texts_squad", let_loose) >= 5, "too few texts to tell")
assert(faced > 0, "no text was seen to face the camera")
drive.logs()

-- A flood of texts in one frame costs each the same: a text keeps clear of the latest few dozen only, as no place
-- would be free of more.
local started = os.clock()
for i = 1, 4000 do squad.field.heroes[1]:ShowHUDText(tostring(i), "", 1) end
local spent = os.clock() - started
assert(spent < 15, ("4000 texts in one frame took %.1f s"):format(spent))
drive.frames(1)
drive.logs()
Screens.Close()
