-- Plays authored sequences made of the battle's presentation clips on a test caster: its animator clips play the
-- hero's states or set its triggers, its sound clips post the battle sound, and the rest carry their entries' data.
local Developer = require("Screens/Developer")
local Shape = require("Tools/Shape")

local Sequences = {scene = "Tools/Sequences", moving = true}

local NAMES = {"Shot", "Stun", "Ultimate"}

-- In a tall window the buttons stand in a row under the heading, the caster and its target in the band below them,
-- and the clips' table and the player's state under that band.
local TALL = {["Heading"] = {110, -24, 590, 56}, ["@PlayShotBtn"] = {24, -100, 216, 52},
              ["@PlayStunBtn"] = {252, -100, 216, 52}, ["@PlayUltimateBtn"] = {480, -100, 216, 52},
              ["Clips"] = {24, -780}, ["State"] = {24, -1110, 672, 56}}
local STAGE = {x = 24, y = -176, width = 672, height = 580}
-- What the camera takes in, in the scene's units: the caster and the target with their shadows, as they move in
-- every sequence (the ultimate raises the caster and swings its bow widest). It is measured over the sequences once,
-- not read from the figures as they open: at rest they reach a unit lower and half a unit less far left.
local FIGURES = {left = -0.1, right = 4.5, bottom = -1.2, top = 2.5}

local function Part(path, class)
  return Native.SceneObject.Find("Sequences").Transform:Find(path):GetComponent(class)
end

local function KindOf(object) return tostring(object):match("^([^:]+)") end

-- The field that says most about a clip of each kind.
local DETAIL = {
  AnimatorPlayableAsset = "stringValue", AnimatorPlayableCGAsset = "stringValue", AudioActionPlayableAsset = "audioName",
  EffectBulletPlayableAsset = "sourceSceneObject", EntityBulletPlayableAsset = "sourceSceneObject",
  ControlPlayAbleExtAsset = "Source", ControlPlayAbleExtCGAsset = "Source", SkillTriggerRecordPlayableAsset = "IntArgs",
}

-- The columns of the clips' table, a line for each clip: its track, its kind, when it plays and what it names.
local function Describe(sequence)
  local columns = {Track = {}, Kind = {}, Start = {}, Detail = {}}
  for _, track in ipairs(sequence.Tracks) do
    for _, clip in ipairs(track.Clips) do
      local kind = KindOf(clip)
      table.insert(columns.Track, track.Name)
      table.insert(columns.Kind, kind)
      table.insert(columns.Start, ("%.2f s"):format(clip.Start))
      table.insert(columns.Detail, DETAIL[kind] and tostring(clip[DETAIL[kind]]) or "")
    end
  end
  return columns
end

-- Points the orthographic camera so that the figures fill the band of the tall layout, centred in it.
local function FrameFigures(canvas)
  local camera = Native.SceneObject.Find("Camera")
  local lens = camera:GetComponent(Native.Camera)
  local area = canvas:GetComponent(Native.UiRect).WorldRect
  local scale = canvas:GetComponent(Native.UiCanvas).ScaleFactor
  local band = {x = area.x + STAGE.x * scale, y = area.y + area.height + (STAGE.y - STAGE.height) * scale,
                width = STAGE.width * scale, height = STAGE.height * scale}
  local width, height = FIGURES.right - FIGURES.left, FIGURES.top - FIGURES.bottom
  local per_unit = math.min(band.width / width, band.height / height)
  local pixels = lens.PixelSize
  lens.OrthographicSize = pixels.y / (2 * per_unit)
  local position = camera.Transform.Position
  camera.Transform.Position = {
    x = (FIGURES.left + FIGURES.right) / 2 - (band.x + band.width / 2 - pixels.x / 2) / per_unit,
    y = (FIGURES.bottom + FIGURES.top) / 2 - (band.y + band.height / 2 - pixels.y / 2) / per_unit, z = position.z}
end

-- In the scene's own shape the camera takes the scene's own view back.
function Sequences:Reshape()
  local canvas = Native.SceneObject.Find("Sequences")
  local camera = Native.SceneObject.Find("Camera")
  local lens = camera:GetComponent(Native.Camera)
  self.own_view = self.own_view or {position = camera.Transform.Position, size = lens.OrthographicSize}
  if Shape.Fit(self, canvas, TALL) then return FrameFigures(canvas) end
  camera.Transform.Position, lens.OrthographicSize = self.own_view.position, self.own_view.size
end

function Sequences:Open()
  self.director = Native.SceneObject.Find("Director"):GetComponent(Native.SequenceDirector)
  self.animator = Native.SceneObject.Find("Caster"):GetComponentInChildren(Native.Animator)
  self.sequences = {}
  for _, name in ipairs(NAMES) do
    local sequence = Native.Assets.LoadAssetSync("Tools/Sequences/" .. name, Native.SequenceAsset).AssetObject
    self.sequences[name] = sequence
    Part("@Play" .. name .. "Btn", Native.UiButton).OnClick:Add(function() self:Play(name) end)
  end
  self:Play("Shot")
end

function Sequences:Play(name)
  self.playing = name
  self.director:Stop()
  self.director.Sequence = self.sequences[name]
  self.director:Play()
  Part("Clips/Title", Native.UiText).Text = name
  for column, lines in pairs(Describe(self.sequences[name])) do
    Part("Clips/" .. column, Native.UiText).Text = table.concat(lines, "\n")
  end
end

function Sequences:Update()
  Part("State", Native.UiText).Text = ("%s: %.2f s   state %s"):format(self.playing, self.director.Time,
                                                                      self.animator.CurrentState)
end

Sequences.Back = Developer.Return

return Sequences
