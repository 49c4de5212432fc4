-- The sample's battle is won with ultimates and lost without, can be left at any moment, and leaves nothing behind.
local Scenes = dofile("lib/scenes.lua")
local Result = Native.HeroBattle.Core.BattleResult
local play_until, show = Scenes.play_until, Scenes.show

local function objects_on_title()
  local objects = Scenes.objects_on_title()
  assert(Native.Time.TimeScale == 1)
  return objects
end

local function tap_cards(screen)
  for _, hero in ipairs(screen.heroes) do hero.card:Click() end
end

local function win()
  local screen, results, pauses = show("Battle"), {}, 0
  screen.battle.OnBattleOverCallBack:Add(function(result) results[#results + 1] = result end)
  for _, hero in ipairs(screen.heroes) do
    hero.model.OnCatSkill:Add(function(shows) pauses = pauses + (shows and 1 or 0) end)
  end
  play_until(function() return screen.result end, function() tap_cards(screen) end)
  assert(#results == 2 and results[1] == Result.Win and results[2] == Result.Win)
  for _, hero in ipairs(screen.heroes) do assert(hero.model.StaDoDmage > 0, hero.unit.name .. " never hit") end
  assert(pauses >= 5 and screen.view:GetChild("result").Title == "Victory!")
  for _, hero in ipairs(screen.heroes) do assert(#hero.view.ActionList == 0 and not hero.view.HeroTop.ActiveSelf) end
  -- A view's bar is none or an object that has not ended.
  local view, gone = screen.heroes[1].view, Native.SceneObject("Gone")
  local bar = view.HeroTop
  gone:Destroy()
  drive.frames(1)
  local ok, message = pcall(function() view.HeroTop = gone end)
  assert(not ok and message:find("HeroTop must be a live SceneObject or nil, got a destroyed SceneObject", 1, true),
         message)
  assert(view.HeroTop == bar)
end

local function lose()
  local screen = show("Battle")
  for _, hero in ipairs(screen.heroes) do hero.model.CurHP = hero.model.MaxHP // 4 end
  play_until(function() return screen.result end)
  assert(screen.result == Result.Fail and screen.view:GetChild("result").Title == "Defeat")
end

local function leave_during_an_ultimate()
  local screen = show("Battle")
  screen.view:GetChild("fast"):Click()
  play_until(function() return Native.Time.TimeScale == 0 end, function() tap_cards(screen) end)
end

-- A battle, its ultimate's pause and the fight after it, leaves its scripts next to nothing to collect: what a frame
-- hands the cards, the veil, the camera and a flinching unit is filled in place, so the collector has no step to take in
-- the middle of a frame (some 1.4 KB a frame when each was a new table).
local function an_ultimate_makes_no_garbage()
  local screen = show("Battle")
  play_until(function() return screen.battle:IsBattleState() end)
  drive.frames(60, 1 / 20)
  play_until(function() return Native.Time.TimeScale == 0 end, function() tap_cards(screen) end)
  drive.frames(10, 1 / 20)
  collectgarbage("collect")
  collectgarbage("stop")
  local heap = collectgarbage("count")
  drive.frames(60, 1 / 20)
  local made = (collectgarbage("count") - heap) * 1024
  collectgarbage("restart")
  assert(made < 1024, ("%.0f bytes of garbage in 60 frames"):format(made))
end

-- Numbers that come at once onto one unit stand apart, the first where the view puts it.
local function numbers_do_not_cover_each_other()
  local screen = show("Battle")
  play_until(function() return screen.battle:IsBattleState() end)
  screen.battle.CurTimeScale = 0
  local view = screen.monsters[1].view
  for _, damage in ipairs({"12", "34", "56", "78"}) do view:ShowHUDText(damage, "", 1) end
  drive.frames(2, 1 / 20)
  local places = {}
  for _, text in ipairs(view.HPActionList) do places[#places + 1] = text.Effect.Transform.Position end
  assert(#places == 4, #places .. " numbers")
  assert(math.abs(places[1].y - view.Transform.Position.y - 2) < 1e-3, "the first is not where the view puts it")
  for i = 1, #places do
    for j = i + 1, #places do
      local dx, dy = places[i].x - places[j].x, places[i].y - places[j].y
      assert(math.sqrt(dx * dx + dy * dy) > 0.4, ("numbers %d and %d cover each other"):format(i, j))
    end
  end
  screen.battle.CurTimeScale = 100
end

-- The meteors of Starfall fall from below the top bar, and never cross the Back button.
local function meteors_keep_clear_of_the_back_button()
  local screen = show("Battle")
  local witch = screen.heroes[4]
  play_until(function() return screen:IsReady(witch) end)
  witch.card:Click()
  local back, stage = screen.view:GetChild("back"), Native.WidgetStage.Size
  local corner = back:LocalToGlobal({x = 0, y = 0})
  local reach = 40  -- pixels: about a meteor's glow
  local seen = 0
  for _ = 1, 60 do
    drive.frames(1, 1 / 30)
    for _, object in ipairs(Native.SceneObject.Find("ExploreContainer").Transform.Children) do
      if object.SceneObject.Name == "Meteor" and object.SceneObject.ActiveInHierarchy then
        seen = seen + 1
        local point = Native.Camera.Main:WorldToScreenPoint(object.Position)
        local x, y = point.x, stage.y - point.y
        assert(x > corner.x + back.Size.x + reach or y > corner.y + back.Size.y + reach,
          ("a meteor at %.0f, %.0f crosses the Back button"):format(x, y))
      end
    end
  end
  assert(seen > 0, "no meteor fell")
end

an_ultimate_makes_no_garbage()
numbers_do_not_cover_each_other()
meteors_keep_clear_of_the_back_button()

-- The first time fills what lasts, such as fonts.
for _, play in ipairs({win, lose, leave_during_an_ultimate}) do
  play()
  local before = objects_on_title()
  play()
  local after = objects_on_title()
  assert(after == before, ("%d objects before, %d after"):format(before, after))
end
