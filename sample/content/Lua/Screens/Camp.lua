-- The camp: the player's settings, and a fire to poke.
local Services = require("Services")
local Settings = require("Settings")

local Camp = {scene = "Camp"}

function Camp:Open()
  self.pokes = 0
  self:ShowSettings()
  self:AskLanguage()
  self.fire = Native.SceneObject.Find("Fire")
  self.fire:GetComponent(Native.TouchMgr).OnInputClick:Add(function(point) self:Tap(point) end)
end

function Camp:ShowSettings()
  local name = self.view:GetChild("panel.name.title")
  name.Text = Settings.name
  name:On("Changed", function() self:Rename(name.Text) end)

  local function switch(child, on, set)
    local button = self.view:GetChild(child)
    button.Selected = on
    button.OnClick:Add(function() set(button.Selected) end)
  end
  switch("panel.music", Settings.music, Settings.SetMusic)
  switch("panel.effects", Settings.effects, Settings.SetEffects)
  self.view:GetChild("panel.restart").OnClick:Add(function() Native.Main.Instance:Restart() end)
end

function Camp:Rename(name)
  local refused = name == "" or Services.words:HasDirtyWord(name:lower())
  self.view:GetChild("panel.refusal").Visible = refused
  if not refused then Settings.SetName(name) end
end

function Camp:AskLanguage()
  local label = self.view:GetChild("panel.language")
  SDKManager = {
    ReceiveMessage = function(json) label.Text = "Device language: " .. json:match('"language":"(%w+)"') end,
  }
  Services.sdk:CallSdk("getLanguage", {})
  SDKManager = nil
end

function Camp:Tap(point)
  if Services.touch:RayCast(Native.Camera.Main:ScreenPointToRay(point)) == nil then return end
  self.pokes = self.pokes + 1
  self.view:GetChild("hint").Text = "Sparks raised: " .. self.pokes
  Services.audio:PostEvent("Match")
  local sparks = Native.SceneContainer.Instance.Spawner:SpawnSync("Camp/Sparks", self.fire.Transform)
  sparks.GameObj.Transform.LocalPosition = {x = 0, y = 0.6, z = -1}
  sparks.GameObj:GetComponent(Native.ParticleSystem):Play()
  Services.timers:Register(1.5, function() sparks:Restore() end, nil, false, false, sparks.GameObj)
end

return Camp
