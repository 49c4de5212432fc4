-- Whether a refusal that reached the walk is in the system's one form, which names the class and the member, the
-- parameter, what it may hold and the value given: "Camera.Aspect: Aspect must lie from 0 to 64, got 46341".
-- Lua's own run-time errors are faults of a script, not refusals, and pass.
local LUAS_OWN = {"attempt to ", "stack overflow", "bad argument #", "C stack overflow", "not enough memory"}

local function lacking(text)
  for _, words in ipairs(LUAS_OWN) do
    if text:find(words, 1, true) then return nil end
  end
  -- What the chunk and the line put before it.
  text = text:gsub("^[^:\n]*:%d+: ", "")
  local member, rest = text:match("^([%a_][%w_]*%.[%a_][%w_]*): (.*)$")
  if not member then return "the class and the member" end
  local parameter, domain, value = rest:match("^(.-) must (.-), got (.+)$")
  if not parameter or parameter == "" then return "the parameter" end
  if domain == "" then return "what it may hold" end
  if value == "" then return "the value given" end
  return nil
end

-- For a refusal that lacks something, the line of the walk's report: the screen, the seed, the member and the call.
return function(error, screen, seed, member, call)
  local lacks = lacking(tostring(error))
  return lacks and ("%s, seed %d: %s, %s gave \"%s\", which does not name %s"):format(screen, seed, member, call,
    tostring(error), lacks)
end
