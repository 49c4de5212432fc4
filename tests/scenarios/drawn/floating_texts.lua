-- Floating numbers and words that arrive together stand apart: four ultimates let loose in one frame, a five against
-- five with its states, and the den of the inn, whose heroes stand close. Frame after frame, no two texts that are
-- still clear cover each other. With a folder as its argument it leaves a picture of each there.
local Screens = require("Screens")

local shots = drive.args[1] or drive.data

local function play_until(what, holds, seconds)
  for _ = 1, 3000 do
    if holds() then return end
    drive.frames(1, seconds or 1 / 30)
  end
  error(what .. " never happened", 2)
end

local function show(name, ...)
  Screens.Show(name, ...)
  play_until("the screen " .. name, function() return not Screens.changing and Screens.current.name == name end)
  return Screens.current
end

-- Where the words of a clear text stand, in scene units, as drawn this frame.
local function words(text)
  local object = text.Effect
  if not object or not object.ActiveInHierarchy then return nil end
  local panel = object:GetComponent(Native.WidgetPanel)
  local label = panel.Ui:GetChild("DamageText")
  -- Faded, or fading, it covers nothing that matters.
  if label.Text == "" or panel.Ui.Alpha < 0.5 then return nil end
  local size, at = label.TextSize, label.Position
  local icon = panel.Ui:GetChild("BuffLoader")
  local x = icon and at.x + size.x / 2 or at.x + label.Width / 2
  local y = at.y + label.Height / 2
  local p, scale = object.Transform.Position, panel.PixelsPerUnit
  -- The letters fill some 60% of a line's height.
  return {text = label.Text, x = p.x + (x - panel.Ui.Width / 2) / scale, y = p.y - (y - panel.Ui.Height / 2) / scale,
          w = size.x / 2 / scale, h = size.y * 0.3 / scale}
end

-- The pairs of clear texts on these views that cover each other, and how many texts are clear.
local function covered(views)
  local boxes = {}
  for _, view in ipairs(views) do
    for _, text in ipairs(view.HPActionList) do boxes[#boxes + 1] = words(text) end
  end
  local pairs_covered = {}
  for i = 1, #boxes do
    for j = i + 1, #boxes do
      local a, b = boxes[i], boxes[j]
      if math.abs(a.x - b.x) < a.w + b.w - 0.01 and math.abs(a.y - b.y) < a.h + b.h - 0.01 then
        pairs_covered[#pairs_covered + 1] = ("%q over %q"):format(a.text, b.text)
      end
    end
  end
  return pairs_covered, #boxes
end

local function views_of(battle)
  local views = {}
  for _, side in ipairs({battle.AtkHeroViewList, battle.DefHeroViewList}) do
    for _, view in ipairs(side) do views[#views + 1] = view end
  end
  return views
end

-- Watches the texts for that many frames; takes the picture where most are clear at once.
local function watch(battle, frames, picture)
  local most = -1
  for _ = 1, frames do
    drive.frames(1, 1 / 30)
    local bad, count = covered(views_of(battle))
    assert(#bad == 0, picture .. ": " .. table.concat(bad, ", "))
    if count > most then
      most = count
      drive.screenshot(shots .. "/" .. picture .. ".png")
    end
  end
  return most
end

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
local building = show("Building")
play_until("the den's battle", function() return building.fighting ~= nil and building.battle:IsBattleState() end, 1 / 10)
assert(watch(building.battle, 450, "texts_den") >= 3, "too few texts to tell")
drive.logs()
Screens.Close()
