-- Whether a refusal that reached the walk is in the system's one form, which names the class and the member, the
-- parameter, what it may hold and the value given: "Camera.Aspect: Aspect must lie from 0 to 64, got 46341".
-- Lua's own run-time errors are faults of a script, not refusals, and pass.
local LUAS_OWN = {"attempt to ", "stack overflow", "bad argument #", "C stack overflow", "not enough memory"}

-- The parameter is a name, a path into it ("record.HeroList.1.Pos3", "argument 1.count") or a few such words
-- ("the object", "row and col", "diagonal, horizontal and vertical"); a sentence before "must" names none.
-- A word alone that stands for something named elsewhere names nothing.
local MOST_WORDS = 5
local PRONOUNS = {it = true, its = true, this = true, that = true, one = true, they = true}
local function names_a_parameter(text)
  local words = 0
  for word in text:gmatch("[^ ]+") do
    words = words + 1
    if words > MOST_WORDS or not word:find("^[%w_][%w_.%[%]'%-]*,?$") then return false end
  end
  return words > 0 and not PRONOUNS[text] and not text:find("  ", 1, true) and not text:find("^ ") and
    not text:find(" $")
end

-- What the chunks and the lines put before a text.
local function unplaced(text)
  local stripped
  repeat text, stripped = text:gsub("^[^:\n]*:%d+: ", "", 1) until stripped == 0
  return text
end

-- Whether an error is Lua's own: one of its phrases where the text begins, after the place of the script that
-- raised it and, where a member ran that script, after the member's name.
local function luas_own(text)
  text = unplaced(text)
  local raised = text:match("^[%a_][%w_]*%.[%a_][%w_]*: ([^:\n]*:%d+: .*)$")
  if raised then text = unplaced(raised) end
  for _, words in ipairs(LUAS_OWN) do
    if text:sub(1, #words) == words then return true end
  end
  return false
end

local function lacking(text)
  if luas_own(text) then return nil end
  local member, rest = unplaced(text):match("^([%a_][%w_]*%.[%a_][%w_]*): (.*)$")
  if not member then return "the class and the member" end
  local parameter, domain, value = rest:match("^(.-) must (.-), got (.*)$")
  if not parameter or not names_a_parameter(parameter) then return "the parameter" end
  -- What it may hold takes more than a word: "be" or "lie" alone says nothing.
  if not domain:find("%S+%s+%S") then return "what it may hold" end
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
