-- Whether a refusal that reached the walk is in the system's one form, which names the class and the member, the
-- parameter, what it may hold and the value given: "Camera.Aspect: Aspect must lie from 0 to 64, got 46341".
-- Lua's own run-time errors are faults of a script, not refusals, and pass.
local LUAS_OWN = {"attempt to ", "stack overflow", "bad argument #", "C stack overflow", "not enough memory"}

-- The parameter is a name, a path into it ("record.HeroList.1.Pos3", "argument 1.count") or a few such words
-- ("the object", "row and col", "diagonal, horizontal and vertical"); a sentence before "must" names none.
local MOST_WORDS = 5
local function names_a_parameter(text)
  local words = 0
  for word in text:gmatch("[^ ]+") do
    words = words + 1
    if words > MOST_WORDS or not word:find("^[%w_][%w_.%[%]]*,?$") then return false end
  end
  return words > 0 and not text:find("  ", 1, true) and not text:find("^ ") and not text:find(" $")
end

local function lacking(text)
  for _, words in ipairs(LUAS_OWN) do
    if text:find(words, 1, true) then return nil end
  end
  -- What the chunk and the line put before it.
  text = text:gsub("^[^:\n]*:%d+: ", "")
  local member, rest = text:match("^([%a_][%w_]*%.[%a_][%w_]*): (.*)$")
  if not member then return "the class and the member" end
  local parameter, domain, value = rest:match("^(.-) must (.-), got (.*)$")
  if not parameter or not names_a_parameter(parameter) then return "the parameter" end
  if not domain:find("%S") then return "what it may hold" end
  if not value:find("%S") then return "the value given" end
  return nil
end

-- What a refusal lacks of the form, or nil.
local function check(error) return lacking(tostring(error)) end

-- A long refusal, such as one that repeats a text of a megabyte, shortened for the report.
local MOST_SHOWN = 300
local function shown(text)
  return #text <= MOST_SHOWN and text or text:sub(1, MOST_SHOWN) .. ("… (%d bytes)"):format(#text)
end

-- For a refusal that lacks something, the line of the walk's report: the screen, the seed, the member and the call.
return setmetatable({lacking = check, shown = shown}, {__call = function(_, error, screen, seed, member, call)
  local lacks = check(error)
  return lacks and ("%s, seed %d: %s, %s gave \"%s\", which does not name %s"):format(screen, seed, member, shown(call),
    shown(tostring(error)), lacks)
end})
