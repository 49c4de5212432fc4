-- The screens that walk.lua walks, by name: how each is opened and settled (`open`), the name of the screen that it
-- shows when that is not its own (`name`) or how to tell that it is still there (`shown`), how it is stirred in the
-- frames after each call (`stir`, given the frame's number), which components of a class it walks first where it has
-- any (`prefer`), the objects besides its scene's components that it walks, by name (`held`, the screen's own by
-- default), more values that their members may take, as {name, value} (`values`), how one of those objects that has
-- no end of its own is ended (`ending`, given the object, a function or nil), and how it is left (`close`) before the
-- walk goes back to the title.
local Screens = require("Screens")

local function settle(seconds) drive.frames(math.ceil(seconds * 20), 1 / 20) end

local function show(name, ...)
  local arguments = table.pack(...)
  return function()
    drive.wait(function() return not Screens.changing end, 30)
    Screens.Show(name, table.unpack(arguments, 1, arguments.n))
    drive.wait(function() return not Screens.changing and Screens.current and Screens.current.name == name end, 30)
    settle(1)
  end
end

-- The world's camera, moved back and forth across a chunk's border so that the map streams on every frame.
local function stir_world(frame)
  local camera = Native.WorldCamera.Instance
  if camera then camera:SetCameraPosByViewPos({x = frame % 2 * 12, y = 0, z = 0}, {x = 0, y = 0, z = 0}, true) end
end

-- The world camera's own components, whose members change what the map streams.
local function on_world_camera(component)
  local camera = Native.WorldCamera.Instance
  return camera ~= nil and rawequal(component.SceneObject, camera.SceneObject)
end

-- The screen's own objects, with more of them by name: each a function of the screen, which may give nil.
local function held_with(more)
  return function()
    local objects = {}
    for name, value in pairs(Screens.current or {}) do objects[name] = value end
    for name, find in pairs(more) do
      local ok, found = pcall(find, Screens.current)
      if ok and found ~= nil then objects[name] = found end
    end
    return objects
  end
end

-- The widget of the world's layout that holds the keep's portrait, which a render image is made in, and the rig
-- that renders it.
local function portrait_holder()
  local view = Screens.current and Screens.current.view
  return {{"the layout's portrait holder", view and view:GetChild("portrait")},
          {"the portrait's camera rig", "EffectUI/RenderTexture/RenderImageCamera"}}
end

-- The world at one zoom level, once the camera has come to it.
local function world_at(level)
  return {name = "World", stir = stir_world, prefer = on_world_camera, values = portrait_holder, open = function()
    show("World")()
    Native.WorldCamera.Instance:StartZoom(level, 0.5, function() end)
    settle(1.5)
  end}
end

-- Types the frame's number into each field of the tools' screens that is shown.
local function type_into_fields(frame)
  for _, field in ipairs(Native.SceneManager.FindComponents(Native.Engine.UiInputField, false)) do
    if not field.IsDestroyed then field.Text = tostring(frame) end
  end
end

-- A developer tool, with the sample's design files.
local function tool(name)
  return {open = function()
    Native.ToolsSettings.DataFolder = drive.design_tables .. "../../tools/data"
    show(name)()
  end}
end

local squad
return {
  Title = {open = show("Title")},
  Puzzles = {open = show("Puzzles")},
  Level = {open = show("Level", "FirstLight")},
  Story = {open = show("Story")},
  -- With the list that the result's scores are added to.
  Battle = {held = held_with({scores = function(battle) return battle.view:GetChild("result.scores") end}),
            open = function()
              show("Battle")()
              drive.wait(function() return Screens.current.battle:IsBattleState() end, 60)
            end},
  -- The vista that the scene service loads, with its bird's skeleton.
  Vista = {
    open = function()
      drive.wait(function() return not Screens.changing end, 30)
      Screens.Close()
      local loaded = false
      Native.Tessal.Services.SceneService.Api.Facade.SceneSystem.That:LoadScene("Day", function() loaded = true end)
      drive.wait(function() return loaded end, 30)
      settle(1)
    end,
    shown = function() return Native.SceneObject.Find("Bird") ~= nil end,
    held = function()
      local bird = Native.SceneObject.Find("Bird")
      return {skeleton = bird and bird:GetComponent(Native.SkeletonAnimation).Skeleton}
    end,
    -- The skeleton ends with its figure.
    ending = function(object)
      local bird = Native.SceneObject.Find("Bird")
      if bird and object:Is(Native.Skeleton) then return function() bird:Destroy() end end
    end,
  },
  Squad = {
    open = function()
      local Field = require("Squad/Field")
      if squad then Field.Close(squad) end
      Screens.Close()
      squad = Field.Open()
      Field.Watch(squad)
      drive.wait(function() return squad.battle:IsBattleState() end, 60)
    end,
    shown = function() return squad ~= nil end,
    close = function() require("Squad/Field").Close(squad) end,
  },
  Building = {open = show("Building")},
  Replay = {open = function()
    show("Replay")()
    drive.wait(function() return Screens.current.player.ReplayStarted end, 60)
  end},
  Simulator = {open = show("Simulator")},
  Camp = {open = show("Camp")},
  WorldNear = world_at(0),
  WorldMiddle = world_at(1),
  WorldFar = world_at(2),
  -- The map's streamed ground, water, hills, roads and trees, with no fog of war over them.
  WorldMap = {name = "World", stir = stir_world, prefer = on_world_camera, values = portrait_holder, open = function()
    show("World")()
    Screens.current.fog:Lift({x = -1100, z = -1100}, {x = 1100, z = 1100})
    Screens.current.fog:Draw()
    Native.WorldCamera.Instance:SetCameraPosByViewPos({x = 300, y = 0, z = -200}, {x = 0, y = 0, z = 0}, true)
    settle(1.5)
  end},
  City = {open = show("City")},
  Developer = {open = show("Developer")},
  Launcher = tool("Launcher"),
  -- With a hero, a skill, a trigger and an action type chosen, so that the editors of its actions are shown; each
  -- frame types into their fields, as a developer would, which writes into whatever their bindings hold.
  SkillEditor = {stir = type_into_fields, open = function()
    tool("SkillEditor").open()
    local main = Native.UISKMain.Instance
    for _, chosen in ipairs({{"OnHeroSelected", "_heroViewList"}, {"OnSkillSelected", "_skillViewList"},
                             {"OnTriggerTypeSelected", "_triggerTypeViewList"},
                             {"OnActionTypeSelected", "_actionTypeViewList"}}) do
      local views = main[chosen[2]]
      if #views > 0 then main[chosen[1]](main, views[1]) end
      settle(0.2)
    end
  end},
  Bundles = tool("Bundles"),
  Sequences = tool("Sequences"),
  SquadLayout = tool("SquadLayout"),
}
