-- Plays authored sequences made of the battle's presentation clips on a test caster: its animator clips play the
-- hero's states or set its triggers, its sound clips post the battle sound, and the rest carry their entries' data.
local Developer = require("Screens/Developer")

local Sequences = {scene = "Tools/Sequences"}

local NAMES = {"Shot", "Stun", "Ultimate"}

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
