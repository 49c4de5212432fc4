-- The battle test launcher. Its scene holds the launcher's controls and the line-ups of the custom formation; this
-- screen gives it the global functions that it calls, which start the sample's battles and its exploration.
local Developer = require("Screens/Developer")
local Replay = require("Screens/Replay")
local Roster = require("Battle/Roster")
local Screens = require("Screens")
local Services = require("Services")
local Shape = require("Tools/Shape")

local Launcher = {scene = "Tools/Launcher"}
local LOG_ERROR = 0  -- the type of a log line that is an error

-- In a tall window the buttons stand in one column, with the two panels that they open and the status line under
-- them, and the heading clears the back button.
local TALL = {
  ["Heading"] = {110, -22, 590, 60},
  ["@Battle1v1Btn"] = {60, -120, 600, 60},
  ["@BattleRandom5v5Btn"] = {60, -192, 600, 60},
  ["@Battle5v5InternalBtn"] = {60, -264, 600, 60},
  ["@GotoExploreBtn"] = {60, -336, 600, 60},
  ["@ReplayBtn"] = {60, -408, 600, 60},
  ["@CreateConfigBtn"] = {60, -480, 600, 60},
  ["@ReplayTemp"] = {30, -570},
  ["@CreateConfigTemp"] = {30, -770},
  ["Status"] = {60, -970, 600, 280},
}

-- The heroes and monsters that a random battle draws from when a name is not a model of the sample.
local MONSTERS = {"Gloop", "Bat", "Shroom", "Wisp", "Golem"}

local function Known(names)
  local known = {}
  for _, name in ipairs(names) do
    if Roster.units[name] then known[#known + 1] = name end
  end
  return known
end

local function Draw(names, count)
  local drawn = {}
  for i = 1, count do drawn[i] = names[math.random(#names)] end
  return drawn
end

-- The heroes of one side of `CustomBattleFromations`, in the order of their numbers, each at its level and star.
local function Side(side)
  local members, line = {}, {}
  local number = 1
  while side["HeroName" .. number] do
    local member = {model = side["HeroName" .. number], level = side["HeroLevel" .. number] or 1,
                    star = side["HeroStar" .. number] or 1}
    if Roster.units[member.model] then members[#members + 1] = member end
    line[number] = ("%s (level %d, %d stars)"):format(member.model, member.level, member.star)
    number = number + 1
  end
  return members, table.concat(line, ", ")
end

-- Its canvas is gone while a log replays in a scene of its own.
function Launcher:Reshape()
  local canvas = Native.SceneObject.Find("Launcher")
  if canvas then Shape.Fit(self, canvas, TALL) end
end

-- `refused`, when given, is a log that the replay would not play, {log = its name, why = the replay's words}: the
-- launcher comes back with it in the open panel, and says why.
function Launcher:Open(refused)
  local status = Native.SceneObject.Find("Launcher/Status"):GetComponent(Native.UiText)
  local function Say(text) status.Text = text end
  Say(refused and ("The battle log \"%s\" could not be replayed: %s"):format(refused.log, refused.why) or
        "Pick a battle, or replay a log.")

  function GoToBattle1v1(hero)
    Say("1 v 1: " .. hero)
    Screens.Show("Battle", {party = {hero}, waves = {{"Gloop"}}, back = "Launcher"})
  end
  function GoToBattleRandom5v5(names)
    local heroes = Known(names)
    if #heroes == 0 then return Say("No hero of the sample among " .. table.concat(names, ", ")) end
    Screens.Show("Battle", {party = Draw(heroes, 5), waves = {Draw(MONSTERS, 5)}, back = "Launcher"})
  end
  CustomBattleFromations = {Atks = {}, Defs = {}}
  function CustomBattle()
    local atks, atk_line = Side(CustomBattleFromations.Atks)
    local defs, def_line = Side(CustomBattleFromations.Defs)
    Say("Custom formation: " .. atk_line .. "  against  " .. def_line)
    if #atks > 0 and #defs > 0 then Screens.Show("Battle", {party = atks, waves = {defs}, back = "Launcher"}) end
  end
  function GoToSceneExplore() Screens.Show("Building", "Launcher") end
  -- The launcher closes its panel on a log that is not there; the status line says so, and the panel stays open
  -- with the name typed, to be mended.
  local panel = Native.SceneObject.Find("Launcher").Transform:Find("@ReplayTemp")
  local input = panel:Find("@ReplayPathInput"):GetComponent(Native.UiInputField)
  if refused then
    input.Text = refused.log
    panel.SceneObject:SetActive(true)
  end
  panel:Find("@ConfirmReplayTempBtn"):GetComponent(Native.UiButton).OnClick:Add(function()
    local name = input.Text
    local path = Native.ToolsSettings.DataFolder .. "/../BattleLogs/" .. name .. ".txt"
    if Native.FileUtils.ExistsFile(path) then
      -- The replay plays under this screen: it draws at the display's rate.
      self.replaying, self.moving, self.log = true, true, name
      -- A file that is not a battle record leaves the replay's scene empty, and only the log says why.
      self.unhear = Developer.Hear(function(line, type)
        if type == LOG_ERROR then self.refused = self.refused or line end
      end)
      return Say("Replaying the battle log " .. name)
    end
    Say(("There is no battle log \"%s\" (%s)"):format(name, path))
    panel.SceneObject:SetActive(true)
  end)
  -- A new hero's configuration: the tool tells only its log whether it made one, so the status line says it, and a
  -- refused name stays in the open panel to be mended.
  local configs = Native.SceneObject.Find("TimeLineConfig")
  local made = configs and configs.Transform.ChildCount or 0
  local create = Native.SceneObject.Find("Launcher").Transform:Find("@CreateConfigTemp")
  local hero = create:Find("@HeroNameInput"):GetComponent(Native.UiInputField)
  create:Find("@ConfirmCreateTempBtn"):GetComponent(Native.UiButton).OnClick:Add(function()
    local name = hero.Text
    local now = configs and configs.Transform.ChildCount or 0
    if now > made then
      made = now
      return Say(("Made the configuration of the hero \"%s\""):format(name))
    end
    create.SceneObject:SetActive(true)
    if name == "" then return Say("Type the new hero's name first.") end
    if not configs then return Say("This scene has no configurations to add to.") end
    if configs.Transform:Find(name) then
      return Say(("The hero \"%s\" has a configuration already, which is kept."):format(name))
    end
    Say(("\"%s\" is refused: a hero's name is one folder name, without separators."):format(name))
  end)
  -- A replayed log names heroes by their types, as the recorded battles do.
  Roster.InstallReplayTables()
end

-- The log replays in the scene that the tool loads for it: once its heroes are there, the screen shows over it what
-- the battle screen's replay shows, its clock, "Again" and its end, and its Back in place of the launcher's. Over,
-- it rests until "Again".
function Launcher:Update()
  if self.watch then
    self.watch:Update()
    self.moving = not self.watch.ended
    return
  end
  if not self.replaying or not Native.SceneObject.Find("BattleReplayRoot") then return end
  if self.refused then return Screens.Show("Launcher", {log = self.log, why = self.refused}) end
  local player = Native.ReplayBattleController.Instance
  if #player.createdHeroList == 0 then return end
  self:Unhear()
  Services.ui:LoadCom("Replay", "Main", function(view) self.replay_view = view end)
  Native.WidgetStage.Root:AddChild(self.replay_view)
  self.replay_view:GetChild("back").OnClick:Add(Screens.Back)
  self.view:GetChild("back").Visible = false
  self.watch = Replay.Watch(self.replay_view, player, {
    title = "Battle log " .. self.log, entering = "The heroes walk in",
    over = "The battle is over",
  })
end

function Launcher:Unhear()
  if self.unhear then self.unhear() end
  self.unhear = nil
end

function Launcher:Close()
  self:Unhear()
  if self.watch then
    self.watch:Stop()
    self.replay_view:Dispose()
    Services.ui:IncRef("Replay", -1)
  end
  GoToBattle1v1, GoToBattleRandom5v5, CustomBattle, GoToSceneExplore, CustomBattleFromations = nil, nil, nil, nil, nil
end

-- A log replays in a scene of its own, under the launcher's Back: that goes back to the launcher.
function Launcher:Back()
  if self.replaying then return Screens.Show("Launcher") end
  Developer.Return()
end

return Launcher
