-- A misspelt member fails where it is read, and an error in a packed script names the script's path in the content.
local misspelt = {
  function() return Native.SceneObject.Fnd("Fire") end,
  function() return Native.Main.Instance:Fnd() end,
}
for _, read in ipairs(misspelt) do
  local ok, message = pcall(read)
  assert(not ok and message:find("has no member Fnd", 1, true), message)
end
assert(select(2, pcall(function() return Native.SceneObject.Fnd end)):find("SceneObject has no member Fnd", 1, true))

local Camp = require("Screens/Camp")
assert(debug.getinfo(Camp.Open, "S").short_src == "Lua/Screens/Camp.lua")
local ok, traceback = xpcall(Camp.Open, debug.traceback, {})
assert(not ok and traceback:find("^Lua/Screens/Camp%.lua:%d+: "), traceback)
assert(traceback:find("\n%s*Lua/Screens/Camp%.lua:%d+: in "), traceback)
