-- A squad battle on a small field: three heroes, each leading a troop of soldiers, against two waves. The soldiers
-- walk a navigation mesh built from the field's ground; the heroes walk straight.
local Config = require("ConfigManager")
local Roster = require("Battle/Roster")
local Tables = require("Battle/Tables")
local K = Config.constants
local Controller = Native.MultiBattle.Core.HeroBattleControllerMulti
local BattleCamera = Native.MultiBattle.Core.MultiBattleCamera

local Field = {}
Field.party = {"Knight", "Fox", "Ranger"}
Field.waves = {{"Gloop", "Bat", "Shroom"}, {"Golem", "Wisp", "Gloop"}}
Field.soldiers = 6
-- The sides face each other along x; a camera in front sees them side on, as the figures are drawn.
local HALF_LENGTH, HALF_WIDTH = 24, 12
local LINE_X, ROWS = 6, {-3, 0, 3}
-- How far the meadow round the field reaches from its middle.
local MEADOW = 120
-- Scene units, in the tables' thousandths.
local HERO_SIGHT = 60000
local CLASSES = {melee = 1, ranged = 2, magic = 3}
local TROOPS = {
  [CLASSES.melee] = {reach = 1200, pace = 350},
  [CLASSES.ranged] = {reach = 6000, pace = 300},
  [CLASSES.magic] = {reach = 5000, pace = 300},
}

-- The hero battle's names of sides and of kinds of choice that the squad battle knows by names of its own.
local SQUAD_TARGETS = {"TARGET_ENEMY", "TARGET_ALLY", "TARGET_RANDOM", "TARGET_ALONG_SKILL"}

local function at(x, z) return {x = x, y = 0, z = z} end

-- The squad battle names an effect's target by the column "INT_EFX_TARGET_ANGLE_n".
local function Aimed(skill)
  for slot = 1, 5 do skill["INT_EFX_TARGET_ANGLE_" .. slot] = skill["INT_EFX_TARGET_" .. slot] end
  return skill
end

-- The ground, its navigation mesh and a light to see them by.
local function LayGround()
  local ground = Native.SceneObject("SquadField")
  local mesh = Native.Mesh()
  mesh.Vertices = {at(-HALF_LENGTH, -HALF_WIDTH), at(-HALF_LENGTH, HALF_WIDTH), at(HALF_LENGTH, HALF_WIDTH),
    at(HALF_LENGTH, -HALF_WIDTH)}
  mesh.Triangles = {0, 1, 2, 0, 2, 3}
  ground:AddComponent(Native.MeshFilter).Mesh = mesh
  ground:AddComponent(Native.NavMeshSurface)
  return ground
end

-- Round the field the meadow goes on, hazier with distance beyond its far side, so that the camera never looks past
-- the ground, however it is dragged and whatever the window's shape. It is only seen: nobody walks on it.
local function GrassAt(corner) return {r = 0.25, g = 0.42 + 0.04 * corner, b = 0.24, a = 1} end

local function LayMeadow()
  local meadow = Native.SceneObject("SquadMeadow")
  local mesh = Native.Mesh()
  local reach = MEADOW
  -- The field's corners, in the ground's order, then the meadow's own, each beyond the field's corner of its number.
  mesh.Vertices = {at(-HALF_LENGTH, -HALF_WIDTH), at(-HALF_LENGTH, HALF_WIDTH), at(HALF_LENGTH, HALF_WIDTH),
    at(HALF_LENGTH, -HALF_WIDTH), at(-reach, -reach), at(-reach, reach), at(reach, reach), at(reach, -reach)}
  local triangles = {}
  for side = 0, 3 do
    local next_side = (side + 1) % 4
    for _, corner in ipairs({side, side + 4, next_side + 4, side, next_side + 4, next_side}) do
      triangles[#triangles + 1] = corner
    end
  end
  mesh.Triangles = triangles
  local haze = {r = 0.4, g = 0.55, b = 0.46, a = 1}
  mesh.Colors = {GrassAt(1), GrassAt(2), GrassAt(3), GrassAt(4), GrassAt(1), haze, haze, GrassAt(4)}
  meadow:AddComponent(Native.MeshFilter).Mesh = mesh
  meadow:AddComponent(Native.MeshRenderer).SortingOrder = -2
  return meadow
end

-- The hero battle's tables, with the columns that the squad battle adds: the soldiers of each class, the shapes of
-- the targets (none: every target is in reach), and how far a hero looks for an enemy.
local function Install(battle)
  local tables = {}
  Tables.Install(tables)
  local buff_row = SceneManager.GetSkillConfig
  SceneManager.GetSkillConfig = function(skill_type)
    local row = buff_row(skill_type)
    return row and Aimed(row)
  end
  for name, rows in pairs(tables) do
    if name ~= "UnitConfig" and name ~= "SkilltargetConfig" then battle[name] = rows end
  end
  local units = {}
  for _, class in pairs(CLASSES) do
    local troop = TROOPS[class]
    units[#units + 1] = {CONST_TYPE = class, INT_UNITS_TYPE = class, STR_LOW_MODEL_45 = "Units/Low/Pike",
      INT_ATTACK_DISTANCE = troop.reach, INT_MOVE_SPEED = troop.pace}
  end
  battle.UnitConfig = units
  local targets = tables.SkilltargetConfig
  for _, target in ipairs(targets) do
    for slot = 1, 5 do target["INT_EFX_" .. slot .. "_ARG"] = 0 end
    -- The squad battle's sides and choices end in "_ANGLE": without it a monster would aim at its own side.
    for _, column in ipairs({"CONST_TARGET_TEAM_SIDE", "CONST_TARGET_TYPE"}) do
      for _, name in ipairs(SQUAD_TARGETS) do
        if target[column] == K[name] then target[column] = K[name .. "_ANGLE"] end
      end
    end
  end
  battle.SkilltargetConfig = targets
  local settings = tables.GameConfig
  settings[#settings + 1] = {INT_TYPE = K.HERO_DISTANCE, INT_DATA = HERO_SIGHT}
  battle.GameConfig = settings
end

local function Rows(models, row_of)
  local rows = {}
  for place, model in ipairs(models) do
    local row = row_of(model, place)
    for _, name in ipairs({"HeroMainConfig", "HeroStarConfig", "MonsterConfig", "MonsterMainConfig"}) do
      local stats = row[name]
      if stats then stats.INT_ANGLE_DISTANCE = stats.INT_ATTACK_DISTANCE end
    end
    for _, group in ipairs(row.SkillConfigs) do
      for _, skill in ipairs(group.Configs) do Aimed(skill) end
    end
    row.TeamMoveSpeed, row.ArmyModelNum = 3, Field.soldiers
    rows[place] = row
  end
  return rows
end

local function Create(battle, models, row_of)
  local views
  battle:CreateHeroes(Rows(models, row_of), function(created) views = created end)
  return views
end

local function Place(views, x, facing)
  for place, view in ipairs(views) do view.HeroModel:InitPos(at(x, ROWS[place]), at(facing, 0)) end
end

-- Sets the battle up and starts it, with the party and the waves given or the field's own; `field.results` gathers
-- each wave's result.
function Field.Open(party, waves)
  party, waves = party or Field.party, waves or Field.waves
  Controller.IsInBattle = true
  -- The controller is there before the ground: the ground steps its walkers among the updates in the order they were
  -- switched on, and the first battle must see the controller's step come first, as every later battle does.
  local battle = Controller.Instance
  local field = {ground = LayGround(), results = {}, wave = 1}
  field.battle = battle
  Install(battle)
  field.heroes = Create(battle, party, Tables.HeroRow)
  Place(field.heroes, -LINE_X, 1)
  battle:AddAtkHeroes(field.heroes)
  for _, view in ipairs(field.heroes) do
    view.SceneObject:SetActive(true)
    view.HeroModel:Show(true)
  end
  field.waves = {}
  for index, models in ipairs(waves) do
    field.waves[index] = Create(battle, models, function(model, place) return Tables.MonsterRow(model, place + 3 * index) end)
    Place(field.waves[index], LINE_X, -1)
    battle:AddEnemyHeros(index, field.waves[index])
  end
  battle:AddDefHeroes(field.waves[1])
  field.on_over = function(result) field.results[#field.results + 1] = result end
  battle.OnBattleOverCallBack:Add(field.on_over)
  battle:StartMultiBattle()
  return field
end

-- After a won wave the next one comes, if there is one.
function Field.Advance(field)
  if not field.battle:HaveNextBattle() then return false end
  field.wave = field.wave + 1
  field.battle:AddDefHeroes(field.waves[field.wave])
  -- The field has no second room to walk to: the next wave is met where the heroes stand.
  field.battle:Continue(at(-HALF_LENGTH, 0))
  -- The end of the last wave took every bar down: the heroes who live on show theirs again, the new enemies get theirs.
  field.battle:ShowHeroTop()
  return true
end

-- The header and the heroes' buttons leave the field this share of the window's height; round each figure's place
-- the camera keeps room for its body beside it and its bar and numbers above. The player may bring the camera this
-- share of the nearer of the opening distance and the readable one closer.
local FIELD_SHARE = 0.7
local FIGURE = {side = 1, above = 2.8}
local NEAREST = 0.7
-- Once the lines have met the camera comes in until a scene unit upright spans this many pixels, as it does in a wide
-- window from the start: a figure some 56 pixels tall, its numbers some 12. It goes no closer than that, nor than
-- frames the fight.
local READABLE = 28
-- The lines have met once a hero stands this close to an enemy.
local MEETING = 3
-- The camera never stands so far that a window's corner sees within this margin of the meadow's edge.
local SEEN_REACH = MEADOW - 2

local function Troops(lines)
  local places = {}
  for _, line in ipairs(lines) do
    for _, view in ipairs(line) do
      local hero = view.HeroModel
      if not hero.IsDead then
        places[#places + 1] = hero.Position
        for _, soldier in ipairs(hero.AgentTeam:GetArmyList()) do
          -- A fallen soldier lies where it fell until the troop is gone: it is not framed.
          if not soldier.IsInvalid then places[#places + 1] = soldier.Transform.Position end
        end
      end
    end
  end
  return places
end

-- The places of both lines of the wave being fought: each living hero's and each of its standing soldiers'.
local function LinesOf(field) return Troops({field.heroes, field.waves[field.wave]}) end

-- How far along the lens's ray from the point it looks at the lens must stand for every place, with its figure, to
-- lie inside the window: a point lies inside while its side and height from the ray are within the half angles of the
-- lens at its depth, which grows with the distance.
local function FramingDistance(lens, looked_at, places)
  local eye = lens.Transform
  local forward, right, up = eye.Forward, eye.Right, eye.Up
  local function dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
  local slope = math.tan(math.rad(lens.FieldOfView) / 2)
  local across, high = slope * lens.Aspect, slope * FIELD_SHARE
  local distance = 0
  for _, place in ipairs(places) do
    for _, lift in ipairs({0, FIGURE.above}) do
      for _, aside in ipairs({-FIGURE.side, FIGURE.side}) do
        local from = {x = place.x + right.x * aside - looked_at.x, y = place.y + lift - looked_at.y,
                      z = place.z + right.z * aside - looked_at.z}
        local depth = dot(from, forward)
        distance = math.max(distance, math.abs(dot(from, right)) / across - depth,
                            math.abs(dot(from, up)) / high - depth)
      end
    end
  end
  return distance
end

-- The farthest the lens may stand back along its ray from `looked_at` before a corner of the window, with the rig
-- panned to the ends of its ranges, sees beyond the meadow. A corner ray from a lens `distance` back meets the ground
-- at `looked_at` + `distance` times a step of its own, so the bound is linear.
local function FarthestSeeing(lens, camera, looked_at)
  local eye = lens.Transform
  local forward, right, up = eye.Forward, eye.Right, eye.Up
  local slope = math.tan(math.rad(lens.FieldOfView) / 2)
  local across = slope * lens.Aspect
  -- The rig pans widest at the nearest distance.
  local pan = {x = math.max(math.abs(camera.RangeX.min - camera.MaxRangeXOffset.min),
                            math.abs(camera.RangeX.max + camera.MaxRangeXOffset.max)),
               z = camera.MaxRangeZOffset}
  local farthest = math.huge
  for _, side in ipairs({-1, 1}) do
    for _, tilt in ipairs({-1, 1}) do
      local ray = {x = forward.x + right.x * side * across + up.x * tilt * slope,
                   y = forward.y + right.y * side * across + up.y * tilt * slope,
                   z = forward.z + right.z * side * across + up.z * tilt * slope}
      -- A corner that looks above the horizon sees the sky at any distance: no distance mends that.
      if ray.y < 0 then
        local along = forward.y / ray.y
        for _, axis in ipairs({"x", "z"}) do
          local step = math.abs(ray[axis] * along - forward[axis])
          local room = SEEN_REACH - math.abs(looked_at[axis]) - pan[axis]
          if step > 1e-6 then farthest = math.min(farthest, room / step) end
        end
      end
    end
  end
  return farthest
end

-- Where the rig's ray meets the ground.
local function LookedAt(field)
  local _, point = BattleCamera.IntersectionOfCameraAndFace(field.eye.Transform, {x = 0, y = 1, z = 0}, at(0, 0))
  return point
end

-- Sets the camera's range of distances for the window's shape: it opens as far as frames both lines, never farther
-- than the meadow allows, and the player may come closer than the fight's readable distance.
function Field.Frame(field)
  local camera, lens = field.camera, field.lens
  field.shape = lens.PixelSize
  -- Fitted again to a window that changes its shape, it frames the lines where they opened, as it would have opened.
  field.opening = field.opening or LinesOf(field)
  local looked_at = LookedAt(field)
  local distance = math.min(FramingDistance(lens, looked_at, field.opening), FarthestSeeing(lens, camera, looked_at))
  camera:SetCameraDisRange(NEAREST * distance, distance)
  -- The lens now stands `distance` from where it looks: what a scene unit upright spans there goes as one over it.
  local foot = lens:WorldToScreenPoint(looked_at)
  local head = lens:WorldToScreenPoint({x = looked_at.x, y = looked_at.y + 1, z = looked_at.z})
  field.readable = distance * math.abs(head.y - foot.y) / READABLE
  if field.readable < distance then camera:SetCameraDisRange(NEAREST * field.readable, distance) end
  -- A pinch is read as a change of distance, that of each event's spread less one, times this: fingers that spread by
  -- a tenth (a notch of the wheel) bring the camera a tenth of the opening distance closer, so that the picture grows
  -- about as the spread does, as a pinch does elsewhere.
  camera.ScaleSpped = distance
end

-- Once the lines of a wave have met the camera comes in over the fight, as close as keeps it readable yet frames every
-- fighter, never farther than the player has brought it, and glides along the field to its middle.
function Field.Follow(field)
  if not field.camera then return end
  -- A window that changes its shape has the camera's distances set for it again, and the fight, once it has begun,
  -- is framed again from there.
  -- Watched in every frame: as plain numbers, which make no table.
  local lens = field.lens
  if lens.PixelWidth ~= field.shape.x or lens.PixelHeight ~= field.shape.y then
    Field.Frame(field)
    field.framed_wave = nil
  end
  if field.framed_wave == field.wave or not field.battle:IsBattleState() then return end
  local met = false
  for _, view in ipairs(field.heroes) do
    for _, enemy in ipairs(field.waves[field.wave]) do
      local a, b = view.HeroModel, enemy.HeroModel
      if not a.IsDead and not b.IsDead then
        local dx, dz = a.Position.x - b.Position.x, a.Position.z - b.Position.z
        met = met or dx * dx + dz * dz <= MEETING * MEETING
      end
    end
  end
  if not met then return end
  field.framed_wave = field.wave
  local places = LinesOf(field)
  local low, high = math.huge, -math.huge
  for _, place in ipairs(places) do low, high = math.min(low, place.x), math.max(high, place.x) end
  local camera, looked_at = field.camera, LookedAt(field)
  local middle = at((low + high) / 2, looked_at.z)
  local target = camera:GetCameraPosWhenFocus(middle)
  -- Framed from where the rig will look, as far back as the lens's ray from it.
  local rig = camera.Position
  local framing = FramingDistance(field.lens, at(looked_at.x + target.x - rig.x, looked_at.z + target.z - rig.z), places)
  local distance = math.min(camera.CurCameraDis, math.max(framing, field.readable, camera.MinDistance))
  camera:DoCameraAni(target, distance, 1.5, function() end)
end

-- The battle camera above the near side of the field, which one finger pans and two bring closer, opening as far as
-- frames both lines in the window, whatever its shape, and the ground painted, for a battle that is watched.
function Field.Watch(field)
  local rig = Native.SceneObject("BattleCameraRig")
  rig:SetActive(false)
  -- Made, the rig steps back along its ray until that is the longest distance long.
  rig.Transform.Position = {x = 0, y = 8, z = 9}
  rig.Transform:LookAt({x = 0, y = 7.2, z = 9.6})
  local drag = rig:AddComponent(Native.DragPinchGesture)
  drag.MaxPointers = 1
  local pinch = rig:AddComponent(Native.DragPinchGesture)
  pinch.MinPointers = 2
  local lens = Native.SceneObject("BattleCamera", rig.Transform):AddComponent(Native.Camera)
  lens.BackgroundColor = {r = 0.12, g = 0.1, b = 0.2, a = 1}
  local camera = rig:AddComponent(BattleCamera)
  camera.ManipulationGesture, camera.TwoFingerMoveGesture, camera._camera = drag, pinch, lens
  -- The bars and the floating texts face the battle camera itself, which draws them.
  camera.HudCamera = lens
  rig:SetActive(true)
  camera:SetCameraRange(-8, 8)
  -- A drag of the player's takes the rig from a glide over the fight, which would otherwise pull it back at each step.
  drag.OnTransformed:Add(function()
    local moves = camera.EnableOperate and camera.MoveSpeedScale ~= 0 and Native.LockInput.Touchable
    if moves and not Native.Input.IsTouchOverInterface then camera:Stop() end
  end)
  field.eye, field.camera, field.lens = rig, camera, lens
  Field.Frame(field)
  local grass = {}
  for corner = 1, 4 do grass[corner] = GrassAt(corner) end
  field.ground:GetComponent(Native.MeshFilter).Mesh.Colors = grass
  -- Blended, it would be sorted by its middle among the figures and cover all that stand beyond it: it is the
  -- backdrop, drawn before them.
  field.ground:AddComponent(Native.MeshRenderer).SortingOrder = -1
  field.meadow = LayMeadow()
end

function Field.Close(field)
  field.battle.OnBattleOverCallBack:Remove(field.on_over)
  field.battle:Reset()
  field.battle.TargetTimeScale = 100
  Controller.IsInBattle = false
  field.ground:Destroy()
  if field.meadow then field.meadow:Destroy() end
  if field.eye then field.eye:Destroy() end
end

Field.Roster = Roster
return Field
