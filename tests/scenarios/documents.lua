-- The Lua examples in the guides run as they are written. Those of content.md need packing: see tests/docs.
local docs = debug.getinfo(1, "S").source:match("^[=@](.-)[^/]*$") .. "../../docs/"

-- `given` holds the names that the guide's examples take for granted.
local function run_examples(name, given)
  local file <close> = assert(io.open(docs .. name))
  local globals = setmetatable(given or {}, {__index = _G})
  local count = 0
  for example in file:read("a"):gmatch("```lua\n(.-)```") do
    count = count + 1
    assert(load(example, "=" .. name .. ", example " .. count, "t", globals))()
  end
  assert(count > 0, name .. " has no examples")
end

run_examples("scripting.md")

run_examples("audio.md")
local audio = require("Services").audio
drive.wait(function()
  for _, sound in ipairs(audio.AudioSourceHandlers) do
    local clip = sound.AudioSource.Clip
    if clip and clip.Name == "Hit" then return true end
  end
end)

-- The skeleton of a screen in the sample's guide, shown with the camp's widgets. Its Back keeps it open.
do
  local Screens = require("Screens")
  local file <close> = assert(io.open(docs .. "../sample/README.md"))
  local skeleton = assert(file:read("a"):match("```lua\n(.-)```"), "the sample's guide has no example")
  package.loaded["Screens/Camp"] = assert(load(skeleton, "=sample/README.md", "t"))()
  local function showing(name)
    drive.wait(function() return not Screens.changing and Screens.current and Screens.current.name == name end)
  end
  Screens.Show("Camp")
  showing("Camp")
  assert(Native.SceneManager.ActiveScene.Name == "Camp" and Screens.current.view)
  drive.key("escape")
  drive.frames(30)
  assert(Screens.current.name == "Camp" and not Screens.changing)
  package.loaded["Screens/Camp"] = nil
  Screens.Show("Title")
  showing("Title")
end

-- Last, because nobody answers here, and a game's end drops what is still under way.
run_examples("networking.md", {
  host = "127.0.0.1", port = 0, bytes = "hello", object = Native.SceneObject("Client"),
  url = "http://127.0.0.1:0/", path = drive.data .. "/download", png = "picture",
})
