-- The Lua examples in the guides run as they are written.
local docs = debug.getinfo(1, "S").source:match("^[=@](.-)[^/]*$") .. "../../docs/"

for _, name in ipairs({"scripting.md"}) do
  local file <close> = assert(io.open(docs .. name))
  local count = 0
  for example in file:read("a"):gmatch("```lua\n(.-)```") do
    count = count + 1
    assert(load(example, "=" .. name .. ", example " .. count))()
  end
  assert(count > 0, name .. " has no examples")
end
