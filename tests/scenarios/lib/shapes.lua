-- The game's screens laid out for the window's shape, as the scenarios in drawn/tall/ and drawn/wide/ show them:
-- a battle of one against one is framed as closely as the field allows, a battle of five against five still shows
-- every fighter, the squad battle opens with both its lines across the window, comes in over the fight once they
-- meet, and its camera sees ground to the window's edges, even in a far taller window, the speaker of a level's
-- dialogue stands beside the bubble, a level keeps its location at the map's size, the world's village keeps its
-- labels below the header and the city's roads fill the window. It leaves pictures in `folder`, named after `shape`,
-- when one is given.
return function(shape, folder)
  local Screens = require("Screens")
  local size = Native.WidgetStage.Size

  local function Shoot(name)
    if folder then drive.screenshot(("%s/%s_%s.png"):format(folder, shape, name)) end
  end
  local function Arrive(name)
    drive.wait(function() return Screens.current and Screens.current.name == name and not Screens.changing end)
  end
  drive.wait(function() return Screens.current and not Screens.changing end)
  -- The title, untouched, rests at the idle rate; the squad battle, below, draws at the display's.
  drive.frames(90)
  assert(Native.Application.TargetFrameRate == 24, "the title at rest draws at " .. Native.Application.TargetFrameRate)

  -- The recorded battle, reached by taps from the title through the battle screen, plays in the middle of the window:
  -- the room's arena and the fighters that walk into it stand about the window's middle once they are in.
  local Player = dofile("../../sample/tools_player.lua")
  Player.TapWidget(Screens.current.view:GetChild("menu.Battle"))
  Arrive("Battle")
  drive.frames(30)
  Player.TapWidget(Screens.current.view:GetChild("replay"))
  Player.TapWidget(Screens.question.view:GetChild("panel.leave"))
  Arrive("Replay")
  local replay = Screens.current.player
  drive.wait(function() return replay.ReplayStarted end, 60)
  local lens = Native.Camera.Main
  local arena = lens:WorldToScreenPoint(replay.Room.RoomObj.Transform:Find("BattleArea").Position)
  local low, high = math.huge, -math.huge
  for _, hero in ipairs(replay.createdHeroList) do
    local x = lens:WorldToScreenPoint(hero.SceneObject.Transform.Position).x
    low, high = math.min(low, x), math.max(high, x)
  end
  for what, x in pairs({["arena"] = arena.x, ["fighters' middle"] = (low + high) / 2}) do
    assert(math.abs(x - size.x / 2) < 0.02 * size.x,
           ("the replay's %s stands at %.0f of a window %d wide"):format(what, x, size.x))
  end
  assert(math.abs(arena.y - size.y / 2) < 0.05 * size.y, ("the replay's arena stands %.0f up"):format(arena.y))
  Shoot("replay")
  Screens.Show("Title")
  Arrive("Title")

  -- Where a fighter stands on the screen, in pixels from the bottom left.
  local function Point(fighter)
    return Native.Camera.Main:WorldToScreenPoint(fighter.view.Transform.Position)
  end
  local function Fight(setup)
    Screens.Show("Battle", setup)
    Arrive("Battle")
    local battle = Screens.current
    drive.wait(function() return #battle.monsters == #setup.waves[1] end)
    drive.frames(150)
    return battle
  end

  -- One against one: the two stand apart by a good share of the window's narrower side, inside the window, and the
  -- field takes all of it, so that they are drawn larger than five against five in the same window. In a window wider
  -- than the field the height bounds the frame, as the header and the cards leave the figures only a share of it: the
  -- wider the window, the smaller their share of its width.
  local duel = Fight({party = {"Ranger"}, waves = {{"Gloop"}}, back = "Title"})
  local hero, monster = Point(duel.heroes[1]), Point(duel.monsters[1])
  local apart, side = math.abs(monster.x - hero.x), math.min(size.x, size.y)
  assert(apart > 0.2 * side, ("one against one stand %g pixels apart in a window of %g x %g"):format(apart, size.x,
                                                                                                     size.y))
  for _, point in ipairs({hero, monster}) do
    assert(point.x > 0 and point.x < size.x and point.y > 0.15 * size.y and point.y < 0.8 * size.y,
           ("a fighter of one against one stands at %g, %g"):format(point.x, point.y))
  end
  local duel_size = Native.Camera.Main.OrthographicSize
  Shoot("battle_duel")
  drive.logs()

  local full = Fight({party = {"Knight", "Fox", "Ranger", "Witch", "Owl"}, waves = {{"Gloop", "Gloop", "Bat", "Shroom", "Wisp"}},
                      back = "Title"})
  assert(Native.Camera.Main.OrthographicSize > duel_size * 1.3, "five against five are framed as closely as one")
  for _, fighter in ipairs(full.heroes) do
    local point = Point(fighter)
    assert(point.x > 0 and point.x < size.x and point.y > 0 and point.y < size.y,
           ("a hero of five against five stands at %g, %g"):format(point.x, point.y))
  end
  Shoot("battle_full")
  drive.logs()

  -- The squad battle's camera, dragged to each end of its range and brought as close and as far as it goes, sees the
  -- field's ground, or the meadow round it, at every point of the window's edges: nothing beyond.
  Screens.Show("Squad", {back = "Title"})
  Arrive("Squad")
  assert(Native.Application.TargetFrameRate == -1, "the squad battle draws at " .. Native.Application.TargetFrameRate)
  local field = Screens.current.field
  local camera = field.camera
  local lens = field.eye.Transform:Find("BattleCamera"):GetComponent(Native.Camera)
  -- It opens with every hero and soldier of both lines, and the bar above each, between the header and the heroes'
  -- buttons, the lines spread over most of the width: neither cut by the window's sides nor small in a wide field.
  local left, right = math.huge, -math.huge
  for _, line in ipairs({field.heroes, field.waves[1]}) do
    for _, view in ipairs(line) do
      local places = {view.HeroModel.Position}
      for _, soldier in ipairs(view.HeroModel.AgentTeam:GetArmyList()) do
        places[#places + 1] = soldier.Transform.Position
      end
      for _, place in ipairs(places) do
        for _, lift in ipairs({0, 2}) do
          local seen = lens:WorldToViewportPoint({x = place.x, y = place.y + lift, z = place.z})
          assert(seen.x > 0 and seen.x < 1 and seen.y > 0.13 and seen.y < 0.87,
                 ("the squad battle opens with a figure at %.3g, %.3g of the window"):format(seen.x, seen.y))
          left, right = math.min(left, seen.x), math.max(right, seen.x)
        end
      end
    end
  end
  assert(right - left > 0.6, ("the squad battle's lines open over %.2f of the window's width"):format(right - left))
  Shoot("squad_opening")
  -- Five notches of the wheel over the field bring the camera well closer, as a pinch of that spread does: a quarter
  -- of its distance or to its nearest, a fighter drawn a quarter taller at least. Turned back, the wheel takes it to
  -- where it opened.
  local function Span()
    local place = field.heroes[1].HeroModel.Position
    local foot = lens:WorldToScreenPoint(place)
    local head = lens:WorldToScreenPoint({x = place.x, y = place.y + 2, z = place.z})
    return head.y - foot.y
  end
  local function Turn(notches)
    for _ = 1, math.abs(notches) do
      drive.wheel(size.x / 2, size.y / 2, notches > 0 and 1 or -1)
      drive.frames(1)
    end
    drive.frames(3)
  end
  local opened, opened_span = camera.CurCameraDis, Span()
  Turn(5)
  assert(camera.CurCameraDis <= math.max(0.75 * opened, camera.MinDistance) + 1e-3 and Span() > 1.25 * opened_span,
         ("five notches of the wheel bring the squad camera from %.1f to %.1f, a fighter from %.1f to %.1f pixels"):format(
           opened, camera.CurCameraDis, opened_span, Span()))
  Shoot("squad_wheel")
  Turn(-12)
  assert(math.abs(camera.CurCameraDis - opened) < 1e-3, "the wheel turned back leaves the squad camera closer")
  -- Once the lines have met the camera comes in over the fight: each fighter, with the bar above it, 2 units upright,
  -- spans more than 48 pixels (a wide window gives some 60 from the start; a tall one gave 36, its numbers 7 pixels
  -- high), and every one stays between the header and the buttons.
  local Squad = dofile("lib/squad.lua")
  drive.wait(function() return Squad.lines_met(field) end)
  drive.frames(120)
  local function FightFramed(window)
    for _, line in ipairs({field.heroes, field.waves[field.wave]}) do
      for _, fighter in ipairs(line) do
        local place = fighter.HeroModel.Position
        if not fighter.HeroModel.IsDead then
          local foot = lens:WorldToScreenPoint(place)
          local head = lens:WorldToScreenPoint({x = place.x, y = place.y + 2, z = place.z})
          local seen = lens:WorldToViewportPoint(place)
          assert(head.y - foot.y > 48, ("in the fight%s a figure spans %.1f pixels"):format(window, head.y - foot.y))
          assert(seen.x > 0 and seen.x < 1 and seen.y > 0.13 and seen.y < 0.87,
                 ("in the fight%s a figure stands at %.3g, %.3g of the window"):format(window, seen.x, seen.y))
        end
      end
    end
  end
  FightFramed("")
  Shoot("squad_fight")
  local drawn = {}
  for _, piece in ipairs({field.ground, field.meadow}) do
    local mesh = piece:GetComponent(Native.MeshFilter).Mesh
    local vertices, triangles = mesh.Vertices, mesh.Triangles
    for i = 1, #triangles, 3 do
      drawn[#drawn + 1] = {vertices[triangles[i] + 1], vertices[triangles[i + 1] + 1], vertices[triangles[i + 2] + 1]}
    end
  end
  local function Side(a, b, p) return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x) end
  local function OnGround(p)
    for _, t in ipairs(drawn) do
      local ab, bc, ca = Side(t[1], t[2], p), Side(t[2], t[3], p), Side(t[3], t[1], p)
      if (ab >= -1e-3 and bc >= -1e-3 and ca >= -1e-3) or (ab <= 1e-3 and bc <= 1e-3 and ca <= 1e-3) then return true end
    end
    return false
  end
  local edge = {}
  for i = 0, 8 do
    local t = i / 8
    for _, point in ipairs({{t, 0}, {t, 1}, {0, t}, {1, t}}) do edge[#edge + 1] = point end
  end
  local function SeesOnlyGround(shape)
    for _, distance in ipairs({camera.MinDistance, camera.MaxDistance}) do
      camera:SetCameraFiledOfView(distance, true)
      for _, x in ipairs({-1000, 0, 1000}) do
        for _, z in ipairs({-1000, 1000}) do
          camera:InitPos({x = x, y = 0, z = z})
          local rig = camera.Position
          for _, point in ipairs(edge) do
            local ray = lens:ViewportPointToRay({x = point[1], y = point[2]})
            local o, d = ray.origin, ray.direction
            local along = d.y < 0 and -o.y / d.y or nil
            local ground = along and {x = o.x + d.x * along, z = o.z + d.z * along}
            assert(ground and OnGround(ground),
                   ("in a %s window the squad camera at %.1f, %.1f, %.1f away sees past the ground at the window's %.3g, %.3g (%s)"):format(
                     shape, rig.x, rig.z, camera.CurCameraDis, point[1], point[2],
                     ground and ("%.1f, %.1f"):format(ground.x, ground.z) or "the sky"))
          end
        end
      end
    end
  end
  SeesOnlyGround(shape)
  -- A window five times as tall as it is wide would open far enough back to see past the meadow, were the distance
  -- not bounded by it.
  local Field = require("Squad/Field")
  lens.Aspect = 0.2
  Field.Frame(field)
  SeesOnlyGround("1:5")
  lens.Aspect = 0
  Field.Frame(field)
  camera:SetCameraFiledOfView(camera.MaxDistance, true)
  camera:InitPos({x = 0, y = 0, z = -1000})
  drive.frames(2)
  Shoot("squad")
  -- A window turned on its side in the fight has the fight framed for its new shape.
  assert(field.battle:IsBattleState(), "the squad battle is over before its window is turned")
  drive.resize(math.floor(size.y), math.floor(size.x))
  drive.frames(120)
  FightFramed(" in a window turned on its side")
  Shoot("squad_turned")
  drive.resize(math.floor(size.x), math.floor(size.y))
  drive.frames(120)
  -- The next wave is framed by the fighters that stand: the soldiers fallen in the first lie all over the field.
  -- The player has drawn the camera all the way back before it comes.
  camera:SetCameraFiledOfView(camera.MaxDistance, true)
  drive.wait(function() return field.framed_wave == 2 end, 120)
  drive.frames(120)
  FightFramed(" of the second wave")
  Shoot("squad_second_wave")
  drive.logs()

  -- The speaker of a level's dialogue stands beside the bubble, whatever the width: its tail stays short.
  Screens.Show("Level", "MossyGlade")
  Arrive("Level")
  local stage
  drive.wait(function()
    stage = Native.SceneObject.Find("DialogueStage")
    return stage and stage.ActiveInHierarchy
  end)
  drive.frames(90)
  local function Frame(name) return stage.Transform:Find(name):GetComponent(Native.UiRect).WorldRect end
  local speaker, bubble = Frame("Left"), Frame("Speech")
  local gap = bubble.x - speaker.x
  assert(gap > 0 and gap < 0.15 * math.max(size.x, size.y), ("the speaker stands %g pixels left of the bubble"):format(gap))
  Shoot("level_dialogue")
  drive.logs()

  -- A level played from the map stands before its location, drawn as wide as the map draws it: a wide window would
  -- otherwise magnify the location to its width.
  local Map = dofile("../../sample/map_player.lua")
  local function Across()
    local location = Native.SceneObject.Find("Lanternwood").Transform
    local camera = Native.SceneObject.Find("SpaceCamera"):GetComponent(Native.Camera)
    local middle, at = location.Position, camera:WorldToScreenPoint(location.Position)
    local edge = camera:WorldToScreenPoint({x = middle.x + 5 * location.LocalScale.x, y = middle.y, z = middle.z})
    return 2 * (edge.x - at.x)
  end
  Screens.Show("Puzzles")
  Arrive("Puzzles")
  local on_map = Across()
  Map.Select(1)
  Map.Play()
  drive.frames(120)
  local in_level = Across()
  assert(math.abs(in_level - on_map) < 0.02 * on_map,
         ("the level's location is %g pixels wide, %g on the map"):format(in_level, on_map))
  Shoot("level_location")
  drive.logs()

  -- The world's nearest zoom, with the view on the hall, shows every label of the village below the header; the city
  -- opens with its roads filling the window. Each holds as well in the window turned round, and the picture is taken
  -- in both.
  local InView = dofile("../../sample/in_view.lua")
  local function InBothShapes(name, measure, settle)
    local holds, said = measure()
    assert(holds, said)
    Shoot(name)
    drive.resize(math.floor(size.y), math.floor(size.x))
    drive.frames(settle)
    holds, said = measure()
    assert(holds, "in the window turned round, " .. said)
    Shoot(name .. "_turned")
    drive.resize(math.floor(size.x), math.floor(size.y))
    drive.frames(2)
  end
  Screens.Show("World")
  Arrive("World")
  local world = Screens.current
  world:Step(-1)
  drive.frames(90)
  assert(Native.WorldCamera.Instance.CurrentLodLevel == 0, "Nearer leads to the village")
  -- Where the window asks for a farther nearest zoom, the camera springs back out to it.
  InBothShapes("world_village", function() return InView.VillageLabels(world) end, 120)
  Screens.Show("City")
  Arrive("City")
  local city = Screens.current
  drive.wait(function() return city.extent ~= nil end)
  drive.frames(30)
  InBothShapes("city", function() return InView.Roads(city) end, 2)
  drive.logs()

  -- The inn stands as a place in the window: the covers of its rooms lie on their walls, wherever the camera looks
  -- from, a locked room shows as a shaded room, and the camera, brought as near as it goes and dragged to each side,
  -- sees the building at every point of the window's edges. As far as it goes, the building stands in the middle.
  Screens.Show("Building")
  Arrive("Building")
  local inn = Screens.current
  drive.frames(60)
  local eye = inn.camera
  drive.wait(function() return eye.EnableOperate and math.abs(eye.Transform.Position.z - eye.RecordDistance) < 1e-3 end)
  inn.course, inn.follow = nil, nil
  local lens = inn.lens
  local function Corners(renderer)
    local bounds = renderer.Bounds
    local c, half = bounds.center, {x = bounds.size.x / 2, y = bounds.size.y / 2}
    local low = lens:WorldToScreenPoint({x = c.x - half.x, y = c.y - half.y, z = c.z})
    local high = lens:WorldToScreenPoint({x = c.x + half.x, y = c.y + half.y, z = c.z})
    return low, high
  end
  local locked = 0
  for _, room in ipairs(inn.level.RoomList) do
    local object = room.RoomObj.Transform
    local wall_low, wall_high = Corners(object:Find("Wall"):GetComponent(Native.SpriteRenderer))
    for _, cover in ipairs({"Mask", "Selected", "MaskExplored", "EffectMask"}) do
      local shade = object:Find(cover .. "/Shade"):GetComponent(Native.SpriteRenderer)
      local low, high = Corners(shade)
      local off = math.max(math.abs(low.x - wall_low.x), math.abs(low.y - wall_low.y), math.abs(high.x - wall_high.x),
                           math.abs(high.y - wall_high.y))
      assert(off < 0.01 * math.max(size.x, size.y),
             ("room %d's %s is drawn from %.0f, %.0f to %.0f, %.0f, its wall from %.0f, %.0f to %.0f, %.0f"):format(
               room.RoomID, cover, low.x, low.y, high.x, high.y, wall_low.x, wall_low.y, wall_high.x, wall_high.y))
      if cover == "Mask" and shade.SceneObject.ActiveInHierarchy then
        locked = locked + 1
        assert(shade.Color.a < 0.9, ("locked room %d is covered at %.2f"):format(room.RoomID, shade.Color.a))
      end
    end
  end
  assert(locked > 0, "no room of the inn is locked when it opens")
  local extent = inn.extent
  local function SeesOnlyBuilding(where)
    for _, point in ipairs(edge) do
      local ray = lens:ViewportPointToRay({x = point[1], y = point[2]})
      local o, d = ray.origin, ray.direction
      local along = -o.z / d.z
      local x, y = o.x + d.x * along, o.y + d.y * along
      assert(x >= extent.left - 1e-3 and x <= extent.right + 1e-3 and y >= extent.bottom - 1 and y <= extent.top + 1,
             ("in a %s window the inn's camera %s sees %.1f, %.1f at the window's %.3g, %.3g"):format(shape, where, x, y,
                                                                                                 point[1], point[2]))
    end
  end
  local function Drag(dx, dy)
    for _ = 1, 3 do
      for step = 0, 10 do
        drive.touch(0, size.x / 2 + step * dx, size.y / 2 + step * dy, true)
        drive.frames(1)
      end
      drive.touch(0, size.x / 2 + 10 * dx, size.y / 2 + 10 * dy, false)
      drive.frames(1)
    end
  end
  for _ = 1, 12 do
    drive.wheel(size.x / 2, size.y / 2, 1)
    drive.frames(2)
  end
  assert(math.abs(eye.Transform.Position.z - eye.MinDistance) < 1e-3, "the wheel brings the inn's camera to its nearest")
  SeesOnlyBuilding("at its nearest")
  local heights = {}
  for _, drag in ipairs({{-40, 0}, {40, 0}, {0, -40}, {0, 40}}) do
    Drag(drag[1], drag[2])
    SeesOnlyBuilding(("dragged by %d, %d"):format(drag[1] * 30, drag[2] * 30))
    heights[#heights + 1] = eye.Transform.Position.y
  end
  assert(math.abs(heights[4] - heights[3]) > 2, ("a drag up and down the inn moves its camera from %.2f to %.2f"):format(
    heights[3], heights[4]))
  Shoot("building_near")
  for _ = 1, 30 do
    drive.wheel(size.x / 2, size.y / 2, -1)
    drive.frames(2)
  end
  Drag(40, 40)
  local middle = lens:WorldToScreenPoint({x = (extent.left + extent.right) / 2, y = (extent.bottom + extent.top) / 2, z = 0})
  local left, right = lens:WorldToScreenPoint({x = extent.left, y = 0, z = 0}).x,
                      lens:WorldToScreenPoint({x = extent.right, y = 0, z = 0}).x
  assert(math.abs(middle.y - size.y / 2) < 0.05 * size.y and
           (math.abs(middle.x - size.x / 2) < 1 or math.abs(left) < 1 or math.abs(right - size.x) < 1),
         ("as far as the inn's camera goes, the building's middle stands at %.0f, %.0f"):format(middle.x, middle.y))
  Shoot("building_far")
  drive.logs()

  Screens.Show("Title")
  Arrive("Title")
end
