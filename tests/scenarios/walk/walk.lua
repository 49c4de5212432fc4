-- Walks one live screen of the sample with hostile values. Once the screen has settled, for one component of each
-- class in its scene, and then for one of each class of the other objects that the screen holds, it writes each
-- writable property with each hostile value and the values at the edges of its domain (for an enumeration, its own
-- values' ends, the numbers around them and its names, and the same as the items of a list of one; each write
-- followed by frames), puts the property back, and calls each method and each function of the class with hostile
-- arguments and edge values (a record's fields given theirs, also as the item of a list of records), each write and
-- call made twice in a row; then, on two copies of the component's object, it makes each
-- member's last call again, once the copy that the calls took is destroyed and once the copy itself is (for another
-- object, once what the calls took is destroyed and once the object is ended). Last it calls each constructor that
-- scripts may call, in the same way, and uses what the last of them made from an object once that object is
-- destroyed; then it goes back to the title. Every call and every frame runs under the driver's limits of 2 s of the
-- main thread's processor time and 256 MB of growth, which end the process naming the call. A member that takes a
-- value that its enumeration does not have fails the walk, and so does a refusal, returned or logged, that is not in
-- the one form (a line in the standard library's own words among them).
--   duskreach-drive [--developer --size 1280x720] walk/walk.lua SCREEN [SEED [SHARE [CLASS.MEMBER]]]
-- SHARE, from 0 to 1, is the part of the members that the seed picks (all of them by default); CLASS.MEMBER walks
-- that one alone. A failure prints the seed and the calls that repeat it.
local Screens = require("Screens")
local screen, seed = drive.args[1], math.tointeger(tonumber(drive.args[2] or "1"))
local share, only = tonumber(drive.args[3] or "1"), drive.args[4]
local place = assert(dofile("walk/screens.lua")[screen], "no screen " .. tostring(screen))

-- Members that are not walked, with the reason. A call that leaves the screen is walked all the same: the walk opens
-- the screen again. The application's own objects (its services, the transition driver, `Main` with its restart)
-- live apart from the screens' scenes, and the registry walk calls those.
local SKIPPED = {
  -- Every component has them, and they end it, take it off its object or look it up: the engine's own tests and
  -- the registry walk cover them, and here they would only cut the walk of the component short.
  ["Engine.Object"] = true, ["Engine.Component"] = true,
}

local refusal_form = dofile("walk/refusal_form.lua")

-- The minimal-standard generator, apart from the game's, so that the game's draws stay those of a plain run.
local state = seed % 2147483646 + 1
local function draw(n)
  state = state * 16807 % 2147483647
  return state % n + 1
end

local destroyed = Native.SceneObject("destroyed")
local destroyed_part = destroyed:AddComponent(Native.Engine.Camera)
destroyed:Destroy()
local huge_table = {}
for i = 1, 100000 do huge_table[i] = i end
local again  -- The call under way, which the handler below makes once more from inside itself.
local inside = false
local function back()
  if inside or not again then return end
  inside = true
  pcall(again)
  inside = false
end
local HOSTILE = {
  -- 46341 squared and 2^16 squared are past what an int holds.
  {"0", 0}, {"-1", -1}, {"46341", 46341}, {"2^16", 65536}, {"2^31-1", 0x7fffffff}, {"-2^31", -0x80000000},
  {"2^53", 2 ^ 53}, {"1e300", 1e300}, {"-1e300", -1e300}, {"inf", math.huge}, {"-inf", -math.huge}, {"nan", 0 / 0},
  -- The largest value of each type that a member may hold.
  {"2^32-1", 0xffffffff}, {"2^63-1", math.maxinteger}, {"-2^63", math.mininteger},
  {"the largest float", 3.4028234663852886e38}, {"the lowest float", -3.4028234663852886e38},
  {"the largest double", 1.7976931348623157e308},
  {"\"\"", ""}, {"a text of 1 MB", string.rep("x", 1 << 20)}, {"{}", {}}, {"a table of 100000", huge_table},
  {"{x=nan, y=inf, z=-1e300}", {x = 0 / 0, y = math.huge, z = -1e300, w = 0}}, {"a destroyed object", destroyed},
  {"a destroyed component", destroyed_part}, {"a handler that calls back", back},
}
local NIL = {"nil", nil}
-- Values that the other parameters take while one of them gets a hostile one; the walked component's own objects are
-- added for each.
local PLAIN = {{"1", 1}, {"0.5", 0.5}, {"\"walk\"", "walk"}, {"true", true}, {"{1, 2}", {1, 2}},
  {"a handler", function() end}}
local function short(name) return (name:gsub("^.*[.+]", "")) end

-- The values at the edges of a domain's range: each finite end, the numbers beside it and the whole numbers around it;
-- for an enumeration also the first and the last whole numbers between its ends that it does not take, and a name
-- that it has and one that it lacks.
-- An enumeration's own values are the only ones it may take: those others are marked `outside`, for the walk to fail
-- a member that takes one.
local function edges(range)
  local values = {}
  local enumeration = range.names ~= nil
  -- Of the five values around each end, those outside an enumeration: the one past the end, and the two beside it
  -- that are no whole numbers.
  local past = {{true, true, false, true, false}, {false, true, false, true, true}}
  for end_, bound in ipairs({range.least or false, range.most or false}) do
    if bound then
      local near = bound == 0 and 2 ^ -1074 or math.abs(bound) * 2 ^ -52
      for i, value in ipairs({bound - 1, bound - near, bound, bound + near, bound + 1}) do
        values[#values + 1] = {("%.17g"):format(value), math.tointeger(value) or value,
          outside = enumeration and past[end_][i]}
      end
    end
  end
  for _, value in ipairs(range.inside or {}) do values[#values + 1] = {("%d"):format(value), value, outside = true} end
  for i, name in ipairs(range.names or {}) do values[#values + 1] = {("%q"):format(name), name, outside = i > 1} end
  -- The items of a list of an enumeration get the same, each in a list of its own.
  if range.list then
    for _, entry in ipairs(values) do entry[1], entry[2] = ("{%s}"):format(entry[1]), {entry[2]} end
  end
  return values
end

-- The member under way and the calls made on it so far, for the report; the last call of each member walked on the
-- component under way, to be made again once objects are destroyed.
local key, calls, last = nil, {}, {}
local use  -- An object's members tried as a script would try them, defined with the replays below.
local verbose = os.getenv("DUSK_WALK_VERBOSE")
local unworded = {}
-- A value outside an enumeration that a member took.
local taken_outside = {}
local function took_outside(text)
  taken_outside[#taken_outside + 1] = ("%s, seed %d: %s, %s was taken, which is none of its values"):format(screen,
    seed, key, refusal_form.shown(text))
end
local function limited(text, action)
  local again_with = ("duskreach-drive walk/walk.lua %s %d %s"):format(screen, seed, share)
  drive.limit(("%s, seed %d: %s\n  after the calls: %s\n  repeat: %s, or for this member alone %s %s"):format(
    screen, seed, text, table.concat(calls, "; "), again_with, again_with, key))
  local ok, error = pcall(action)
  drive.limit(nil)
  if verbose then print(text, ok and "" or error) end
  -- A refusal is in the system's words, which name what was wrong; the library's own say nothing to a script.
  unworded[#unworded + 1] = not ok and refusal_form(error, screen, seed, key, text) or nil
  for _, words in ipairs(ok and {} or {"_M_%a", "basic_string", "std::", "bad_%a", "__n "}) do
    if tostring(error):find(words) then
      unworded[#unworded + 1] = ("%s, seed %d: %s, %s gave \"%s\""):format(screen, seed, key,
        refusal_form.shown(text), refusal_form.shown(tostring(error)))
      break
    end
  end
  return ok
end

-- The standard library's own words for an index or a conversion that it refused: a value reached it unchecked, and
-- its refusal names no member.
local LIBRARY_WORDS = {"::_M_", "basic_string::", "map::at", "^sto[dfilu]+$"}
local function in_library_words(line)
  for _, words in ipairs(LIBRARY_WORDS) do
    if line:find(words) then return true end
  end
  return false
end

-- What was logged since the last look. A refusal logged, as one that a transition's routine raised as the driver ran
-- it, is in the one form too.
local function logs()
  for _, line in ipairs(drive.logs()) do
    local lacks = line:find(" must .*, got ") and refusal_form.lacking(line)
    if not lacks and in_library_words(line) then lacks = "the class and the member" end
    if lacks then
      unworded[#unworded + 1] = ("%s, seed %d: %s, the log line \"%s\" does not name %s"):format(screen, seed,
        key or "the screen", refusal_form.shown(line), lacks)
    end
  end
end

-- The screen goes on after a call, and is stirred as a player would where it has a way to be.
local function frames(after, count)
  for i = 1, count do
    limited(("frame %d after %s"):format(i, after), function()
      if place.stir then place.stir(i) end
      drive.frames(1)
    end)
  end
end

-- The class that a registry name such as "World.RenderImage" names, as scripts reach it.
local function class_named(name)
  local class = Native
  for part in name:gmatch("[^.]+") do class = class[part] end
  return class
end

-- Writes `name` of `object`, or of the class `class` for a property of the class itself.
local function write(object, name, entry, class)
  local into = class and class_named(class) or object
  again = function() into[name] = entry[2] end
  local text = ("set %s%s = %s"):format(class and short(class) .. "." or "", name, entry[1])
  if limited(text, again) and entry.outside then took_outside(text) end
  limited(text .. ", made again at once", again)
  calls[#calls + 1] = text
  last[key] = {name = name, value = entry[2], text = text, class = class}
  frames(text, 3)
end

-- Whether a call's arguments hold an object that is still there.
local function takes_object(arguments)
  for i = 1, arguments.n do
    local value = arguments[i]
    local ok, live = pcall(function() return type(value) == "userdata" and not value.IsDestroyed end)
    if ok and live then return true end
  end
  return false
end

-- How `name` is called on `object`: as its method, or, for a function of its class, `class`, on the class itself.
-- A constructor, named "new", is the class called. Each gives what it returns.
local function caller(object, name, class)
  if class then
    local functions = class_named(class)
    if name == "new" then return function(arguments) return functions(table.unpack(arguments, 1, arguments.n)) end end
    return function(arguments) return functions[name](table.unpack(arguments, 1, arguments.n)) end
  end
  return function(arguments) return object[name](object, table.unpack(arguments, 1, arguments.n)) end
end

local function call(object, name, arguments, described, class, count)
  local make = caller(object, name, class)
  again = function() make(arguments) end
  local text = ("%s%s(%s)"):format(class and short(class) .. "." or "", name, described)
  local taken = limited(text, again)
  if taken and arguments.outside then took_outside(text) end
  limited(text .. ", made again at once", again)
  calls[#calls + 1] = text
  -- The last call that was taken and took an object, failing that the last that was taken, then the last that took
  -- an object, then the last call, is made again once objects are destroyed.
  local rank = (taken and 2 or 0) + (takes_object(arguments) and 1 or 0)
  if not last[key] or rank >= (last[key].rank or 0) then
    last[key] = {name = name, arguments = arguments, text = text, rank = rank, class = class}
  end
  frames(text, count or 3)
end

-- The values of a walk of `object`, all of which drive.members sorts by the parameters that take them.
-- The objects that its properties hold, such as a view's model, which its methods may take again, but not `own`.
local function held_by(object, own)
  local held = {}
  for _, member in ipairs(drive.members(object, {})) do
    local ok, value = false, nil
    if member.property then ok, value = pcall(function() return object[member.name] end) end
    local checked, live = false, false
    if ok and type(value) == "userdata" then checked, live = pcall(function() return not value.IsDestroyed end) end
    for _, it in ipairs(own) do checked = checked and not rawequal(value, it) end
    if checked and live then held[#held + 1] = {"its " .. member.name, value} end
  end
  return held
end

local function values_for(object)
  local values = {table.unpack(HOSTILE)}
  -- The screen's own values first, so that a parameter that takes them has one of them while the others are walked;
  -- its objects are stood in for and destroyed as those that the object's properties hold are.
  local given = place.values and place.values() or {}
  for _, entry in ipairs(given) do values[#values + 1] = entry end
  for _, entry in ipairs(PLAIN) do values[#values + 1] = entry end
  local own = {object}
  if object:Is(Native.Component) then own = {object, object.SceneObject, object.SceneObject.Transform} end
  for _, it in ipairs(own) do
    values[#values + 1] = {"its own " .. short(tostring(it:GetType())), it}
  end
  local held = held_by(object, own)
  for _, entry in ipairs(given) do
    if type(entry[2]) == "userdata" then held[#held + 1] = entry end
  end
  for _, entry in ipairs(held) do values[#values + 1] = entry end
  local raw = {}
  for i, entry in ipairs(values) do raw[i] = entry[2] end
  return values, raw, held
end

-- The position of a plain value that a parameter takes, failing that of any value, failing that of nil.
local function plain(taken)
  for _, index in ipairs(taken) do
    if index > #HOSTILE then return index end
  end
  return taken[1] or 0
end

-- For a list of parameters, each with the positions of the values that it takes: each hostile value that a parameter
-- takes, with plain values in the others; then a few lists of values drawn from all.

local function argument_lists(parameters, values)
  local function entry(index) return index == 0 and NIL or values[index] end
  local function list(chosen)
    local arguments, names = {n = #parameters}, {}
    for i, index in ipairs(chosen) do arguments[i], names[i] = entry(index)[2], entry(index)[1] end
    arguments.described = table.concat(names, ", ")
    return arguments
  end
  if #parameters == 0 then return {list({})} end
  local lists, plains = {}, {}
  for i, taken in ipairs(parameters) do plains[i] = plain(taken) end
  for i, taken in ipairs(parameters) do
    for _, index in ipairs(taken) do
      if index <= #HOSTILE then
        local chosen = {table.unpack(plains)}
        chosen[i] = index
        lists[#lists + 1] = list(chosen)
      end
    end
  end
  for _ = 1, 3 do
    local chosen = {}
    for i, taken in ipairs(parameters) do chosen[i] = #taken > 0 and taken[draw(#taken)] or 0 end
    lists[#lists + 1] = list(chosen)
  end
  return lists
end

-- The arguments that a list of parameters takes as plain values, as `argument_lists` gives them to the others.
local function plain_list(parameters, values)
  local arguments = {n = #parameters}
  for i, taken in ipairs(parameters) do
    local chosen = plain(taken)
    arguments[i] = chosen > 0 and values[chosen][2] or nil
  end
  return arguments
end

-- The positions of the parameters that a table by position has something for, in order.
local function positions(by_position)
  local sorted = {}
  for index in pairs(by_position or {}) do sorted[#sorted + 1] = index end
  table.sort(sorted)
  return sorted
end

-- Lists of arguments as `argument_lists` makes them, with each edge value of each bounded parameter in turn.
local function edge_lists(parameters, values, bounds)
  local lists = {}
  for _, index in ipairs(positions(bounds)) do
    local range = bounds[index]
    for _, entry in ipairs(edges(range)) do
      local arguments = plain_list(parameters, values)
      arguments[index] = entry[2]
      arguments.outside = entry.outside
      arguments.described = ("%s at argument %d"):format(entry[1], index)
      lists[#lists + 1] = arguments
    end
  end
  return lists
end

-- Numbers that a record's field is given, beside the edges of its own domain: the largest int and those just past an
-- int at each end, past an int64, past a float and far into a double, the infinities, NaN, and a negative.
local FIELD_NUMBERS = {{"-1", -1}, {"2^31-1", 2147483647}, {"2^31", 2147483648}, {"-2^31-1", -2147483649},
  {"2^63", 2 ^ 63}, {"the largest float", 3.4028234663852886e38}, {"the lowest float", -3.4028234663852886e38},
  {"1e300", 1e300}, {"infinity", math.huge}, {"-infinity", -math.huge}, {"NaN", 0 / 0}}

-- Lists of arguments as `edge_lists` makes them, with each field of each parameter that takes a record given, alone,
-- the edges of its domain (an enumeration's as a parameter's) and the numbers above; for a list of records, in a
-- record that is the list's one item.
local function field_lists(parameters, values, fields)
  local lists = {}
  for _, index in ipairs(positions(fields)) do
    local in_list = fields[index].list
    for _, field in ipairs(fields[index]) do
      local given = edges(field)
      for _, entry in ipairs(FIELD_NUMBERS) do given[#given + 1] = entry end
      for _, entry in ipairs(given) do
        local arguments = plain_list(parameters, values)
        local record = {[field.name] = entry[2]}
        arguments[index] = in_list and {record} or record
        arguments.outside = entry.outside and not field.shared
        local described = ("{%s = %s}"):format(field.name, entry[1])
        arguments.described = ("%s at argument %d"):format(in_list and "{" .. described .. "}" or described, index)
        lists[#lists + 1] = arguments
      end
    end
  end
  return lists
end

local function walk_member(object, member, values, count)
  key, calls = short(member.class) .. "." .. member.name, {}
  local class = member.static and member.class or nil
  if member.property then
    local from = class and class_named(class) or object
    local held, original = pcall(function() return from[member.name] end)
    for _, entry in ipairs(HOSTILE) do write(object, member.name, entry, class) end
    for _, entry in ipairs(edges(member)) do write(object, member.name, entry, class) end
    write(object, member.name, NIL, class)
    if held then write(object, member.name, {"its first value", original}, class) end
  else
    for o, parameters in ipairs(member.overloads) do
      for _, list in ipairs(argument_lists(parameters, values)) do
        call(object, member.name, list, list.described, class, count)
      end
      for _, list in ipairs(edge_lists(parameters, values, member.bounds[o])) do
        call(object, member.name, list, list.described, class, count)
      end
      for _, list in ipairs(field_lists(parameters, values, member.fields[o])) do
        call(object, member.name, list, list.described, class, 1)
      end
    end
  end
end

-- An object that a constructor made, used as a script would: each of its properties read and each method called with
-- plain values, those that end it last, with a frame after each.
use = function(made, what)
  local ok, live = pcall(function() return type(made) == "userdata" and not made.IsDestroyed end)
  if not (ok and live) then return end
  local values = {table.unpack(HOSTILE)}
  for _, entry in ipairs(PLAIN) do values[#values + 1] = entry end
  local raw = {}
  for i, entry in ipairs(values) do raw[i] = entry[2] end
  local listed, members = pcall(drive.members, made, raw)
  if not listed then return end
  table.sort(members, function(a, b)
    local function ends(member) return (member.name == "Dispose" or member.name == "Destroy") and 1 or 0 end
    return ends(a) < ends(b)
  end)
  for _, member in ipairs(members) do
    if SKIPPED[member.class] then goto next end
    local text = ("%s: %s %s"):format(what, member.property and "read" or "call", member.name)
    if member.property then
      limited(text, function() return made[member.name] end)
    else
      local arguments = plain_list(member.overloads[1], values)
      limited(text, function() made[member.name](made, table.unpack(arguments, 1, arguments.n)) end)
    end
    calls[#calls + 1] = text
    frames(text, 1)
    ::next::
  end
end

-- Each member's last call made again on `target`, with the walked component's own objects in its arguments replaced
-- as `own` pairs them, and `count` frames after each (one by default).
local function replay(own, target, when, count)
  local function instead(value)
    for _, pair in ipairs(own) do
      if rawequal(value, pair[1]) then return pair[2] end
    end
    return value
  end
  local keys = {}
  for name in pairs(last) do keys[#keys + 1] = name end
  table.sort(keys)
  for _, name in ipairs(keys) do
    local used = last[name]
    key = name
    local arguments = {n = used.arguments and used.arguments.n or 0}
    for i = 1, arguments.n do arguments[i] = instead(used.arguments[i]) end
    local value = instead(used.value)
    local make = caller(target, used.name, used.class)
    local into = used.class and class_named(used.class) or target
    -- What a constructor made at the replay before is used once what it took may be gone.
    if used.made then use(used.made, ("what %s made, %s"):format(used.text, when)) end
    local made
    again = used.arguments and function() made = make(arguments) end or function() into[used.name] = value end
    local text = ("%s %s"):format(used.text, when)
    limited(text, again)
    used.made = used.name == "new" and made or nil
    calls[#calls + 1] = text
    -- What the call let go of, such as a stand-in that it took before, is freed as the first frame ends.
    collectgarbage()
    frames(text, count or 1)
  end
end

-- Stand-ins for the objects that the component's properties held as its walk began (`held`, from `values_for`) and
-- that its last calls took, as {held, stand-in}:
-- a copy of a scene object, or of a component's object, which is destroyed with the copy that the calls took; or a
-- new object of the same class, which is disposed of where a script can do so (a widget), and otherwise, since a
-- script cannot destroy it but only let go, let go for another.
local function stand_ins_for(held)
  local function taken(value)
    for _, used in pairs(last) do
      if rawequal(used.value, value) then return true end
      for i = 1, used.arguments and used.arguments.n or 0 do
        if rawequal(used.arguments[i], value) then return true end
      end
    end
    return false
  end
  local function stand_in(value)
    local scene_object = value:Is(Native.Component) and value.SceneObject or value:Is(Native.SceneObject) and value
    if scene_object then
      local copy = Native.SceneObject.Instantiate(scene_object, scene_object.Transform.Parent)
      local part = rawequal(scene_object, value) and copy or copy:GetComponent(value:GetType())
      if not part then copy:Destroy() end
      return part and {value, part, copy = copy}
    end
    local class = class_named(tostring(value:GetType()))
    local fresh = function() return class() end
    -- One that a script can end, as a widget, is ended in its place.
    local ends, dispose = pcall(function() return value.Dispose end)
    return {value, fresh(), fresh = fresh, dispose = ends and dispose ~= nil}
  end
  local made = {}
  for _, entry in ipairs(held) do
    local ok, pair = false, nil
    if taken(entry[2]) then ok, pair = pcall(stand_in, entry[2]) end
    if ok and pair then made[#made + 1] = pair end
  end
  return made
end

-- Ends the stand-ins as `stand_ins_for` says, and frees what let go of them.
local function destroy(stand_ins)
  for _, pair in ipairs(stand_ins) do
    if pair.copy then
      pair.copy:Destroy()
    elseif pair.dispose then
      pair[2]:Dispose()
    else
      pair[2] = pair.fresh()
    end
  end
  collectgarbage()
end

-- Two copies of the component's object: the last calls are made on one with the other's objects, then again once
-- the other is destroyed, and again once the first is. The objects that its properties hold and that the calls took
-- are stood in for, and go with the other copy.
local function after_destroyed(component, held)
  if next(last) == nil or component.IsDestroyed then return end
  local copies = {}
  key, calls = short(tostring(component:GetType())) .. " copied", {}
  limited("two copies of its object", function()
    local object = component.SceneObject
    for i = 1, 2 do
      local copy = Native.SceneObject.Instantiate(object, object.Transform.Parent)
      copies[i] = {object = copy, transform = copy.Transform, component = copy:GetComponent(component:GetType())}
    end
  end)
  local user, taken = copies[1], copies[2]
  if not (user and taken and user.component and taken.component) then
    for _, copy in ipairs(copies) do copy.object:Destroy() end
    return
  end
  local object = component.SceneObject
  local own = {{component, taken.component}, {object, taken.object}, {object.Transform, taken.transform}}
  local stand_ins = stand_ins_for(held)
  for _, pair in ipairs(stand_ins) do own[#own + 1] = pair end
  replay(own, user.component, "on a copy")
  limited("destroy the copy that the calls took, and what they took of its properties", function()
    taken.object:Destroy()
    destroy(stand_ins)
  end)
  frames("the copy that the calls took was destroyed", 3)
  replay(own, user.component, "once the object that it took was destroyed", 2)
  limited("destroy the copy", function() user.object:Destroy() end)
  frames("the copy was destroyed", 3)
  replay(own, user.component, "once its object was destroyed")
end

-- An object that is no component, such as a battle's unit or a skeleton, has no copy to be made of it: its last
-- calls are made again with stand-ins for what they took, again once those are destroyed, and again once the object
-- is ended as a script ends it (its `Dispose`, failing that its `Destroy`, or as the screen's `ending` says), after
-- which the screen is opened afresh.
local ended_one = false
local function after_ended(object, held, members)
  if next(last) == nil or object.IsDestroyed then return end
  key, calls = short(tostring(object:GetType())) .. " ended", {}
  local stand_ins = stand_ins_for(held)
  replay(stand_ins, object, "with stand-ins for what it held")
  limited("destroy what the calls took of its properties", function() destroy(stand_ins) end)
  frames("what the calls took was destroyed", 3)
  replay(stand_ins, object, "once the object that it took was destroyed", 2)
  local ending
  for _, member in ipairs(members) do
    if not member.property and not member.static and (member.name == "Dispose" or member.name == "Destroy") then
      ending = ending == "Dispose" and ending or member.name
    end
  end
  -- A screen may say how one of its objects ends that has no end of its own, such as a skeleton with its figure.
  local own_end = place.ending and place.ending(object)
  if not (ending or own_end) then return end
  limited(ending and ending .. "()" or "end what holds it", own_end or function() object[ending](object) end)
  ended_one = true
  frames("it was ended", 3)
  replay(stand_ins, object, "once it was ended")
end

-- The components of the screen's scene by class, and the classes in the order of their names.
local function components()
  local scene, by_class, classes = Native.SceneManager.ActiveScene, {}, {}
  for _, component in ipairs(Native.SceneManager.FindComponents(Native.Component, true)) do
    if component.SceneObject.Scene == scene then
      local class = tostring(component:GetType())
      if not by_class[class] then classes[#classes + 1], by_class[class] = class, {} end
      table.insert(by_class[class], component)
    end
  end
  table.sort(classes)
  return by_class, classes
end

local function picked(member)
  local key = short(member.class) .. "." .. member.name
  if SKIPPED[member.class] or SKIPPED[key] then return false end
  if only then return only == key end
  return draw(1000000) <= share * 1000000
end

local function settled()
  place.open()
  logs()
end
local function shown()
  if place.shown then return place.shown() end
  return not Screens.changing and Screens.current and Screens.current.name == (place.name or screen)
end

-- One of the class's components that are still there, if any, and each of its members that the seed picks.
local walked = 0
local function walk_class(components)
  -- Those that the screen prefers, then those at work, where there are any: a disabled one's members may do nothing
  -- in the frames after them.
  local function choose()
    local live, working, preferred = {}, {}, {}
    for _, component in ipairs(components) do
      if not component.IsDestroyed then
        live[#live + 1] = component
        local ok, enabled = pcall(function() return component.IsActiveAndEnabled end)
        if ok and enabled then working[#working + 1] = component end
        local known, liked = pcall(function() return place.prefer and place.prefer(component) end)
        if known and liked then preferred[#preferred + 1] = component end
      end
    end
    if #working > 0 then live = working end
    if #preferred > 0 then live = preferred end
    return live[#live > 0 and draw(#live) or 0]
  end
  local component = choose()
  if not component then return end
  local values, raw, held = values_for(component)
  local members = drive.members(component, raw, true)
  last = {}
  for i = 1, #members do
    if component.IsDestroyed then return end
    -- One that the calls so far have put out of work, as a battle's soldier that has come to fight, gives way to one
    -- at work.
    local ok, enabled = pcall(function() return component.IsActiveAndEnabled end)
    if ok and not enabled then
      local other = choose()
      if other and not rawequal(other, component) then
        component, last = other, {}
        values, raw, held = values_for(component)
        members = drive.members(component, raw, true)
      end
    end
    local member = members[i]
    -- A function of a class is walked with the class's own members alone, not again with each class below it.
    local own_class = not member.static or member.class == tostring(component:GetType())
    if own_class and (member.writable or not member.property) and picked(member) then
      print(("%s.%s"):format(short(member.class), member.name))
      walk_member(component, member, values)
      walked = walked + 1
      logs()
    end
  end
  if component:Is(Native.Component) then
    after_destroyed(component, held)
  else
    after_ended(component, held, members)
  end
  logs()
end

-- The objects that the screen's script holds and that are no component of its scene, such as a battle's units or a
-- level's controls, by the name it holds them by.
local function held()
  local objects, names = {}, {}
  for name, value in pairs(place.held and place.held() or Screens.current or {}) do
    local ok, is_loose = pcall(function() return not value.IsDestroyed and not value:Is(Native.Component) end)
    if type(value) == "userdata" and ok and is_loose then objects[name], names[#names + 1] = value, name end
  end
  table.sort(names)
  return objects, names
end

-- DUSK_WALK_PART, as "2/3", walks the second of every three classes alone, so that a screen of many can be walked in
-- parts side by side.
local part, parts = (os.getenv("DUSK_WALK_PART") or "1/1"):match("^(%d+)/(%d+)$")
part, parts = math.tointeger(tonumber(part)), math.tointeger(tonumber(parts))
assert(part and parts and part >= 1 and part <= parts, "DUSK_WALK_PART is a part and a count, as 1/2")
local function in_part(index) return (index - 1) % parts == part - 1 end

-- Walks each group by its name in turn, and puts the screen back when a call has left it.
local function at_work(components)
  for _, component in ipairs(components) do
    local ok, enabled = pcall(function() return not component.IsDestroyed and component.IsActiveAndEnabled end)
    if ok and enabled then return true end
  end
  return false
end

local function walk_all(find)
  settled()
  local groups, names = find()
  -- A class at work when the screen opened is walked at work: the screen is opened again for it if the calls so far
  -- have put all of its components out of work, as a battle that has ended has its soldiers.
  local worked = {}
  for _, name in ipairs(names) do worked[name] = at_work(groups[name]) end
  for index, name in ipairs(names) do
    if not in_part(index) then goto next end
    if worked[name] and groups[name] and not at_work(groups[name]) then
      print(("%s: none is at work any more, and the screen is opened again"):format(short(name)))
      settled()
      groups = find()
    end
    if groups[name] then walk_class(groups[name]) end
    if ended_one or not shown() then
      print(("%s: %s, and the screen is opened again"):format(short(name),
        ended_one and "one of its objects was ended" or "the screen was left"))
      ended_one = false
      settled()
      groups = find()
    end
    ::next::
  end
end

-- The constructors that scripts may call, each with the hostile values, the edges of its domains, the screen's own
-- values and a scene object made for them, each call made twice in a row; then the last call of each that was taken
-- and took an object is made again with stand-ins for what it took, what that made is used once the stand-ins are
-- destroyed, and the call is made again with them destroyed.
local function walk_made()
  settled()
  local subject = Native.SceneObject("made")
  local own = {{"a scene object", subject}, {"its transform", subject.Transform}}
  local values = {table.unpack(HOSTILE)}
  local given = place.values and place.values() or {}
  for _, entry in ipairs(given) do values[#values + 1] = entry end
  for _, entry in ipairs(PLAIN) do values[#values + 1] = entry end
  local held = {}
  for _, entry in ipairs(own) do values[#values + 1], held[#held + 1] = entry, entry end
  for _, entry in ipairs(given) do
    if type(entry[2]) == "userdata" then held[#held + 1] = entry end
  end
  local raw = {}
  for i, entry in ipairs(values) do raw[i] = entry[2] end
  last = {}
  for index, constructor in ipairs(drive.constructors(raw)) do
    local reached = pcall(class_named, constructor.class)
    if reached and in_part(index) and picked(constructor) then
      print(("%s.new"):format(short(constructor.class)))
      walk_member(nil, constructor, values, 1)
      walked = walked + 1
      logs()
    end
  end
  key, calls = "the constructors' objects", {}
  local stand_ins = stand_ins_for(held)
  replay(stand_ins, nil, "with stand-ins for what it took")
  limited("destroy the stand-ins that the constructors took", function() destroy(stand_ins) end)
  frames("the stand-ins that the constructors took were destroyed", 3)
  replay(stand_ins, nil, "once what it took was destroyed")
  subject:Destroy()
  frames("the scene object made for the constructors was destroyed", 3)
  logs()
end

walk_all(components)
walk_all(function()
  local objects, names = held()
  for name, object in pairs(objects) do objects[name] = {object} end
  return objects, names
end)
walk_made()
if place.close then place.close() end
drive.wait(function() return not Screens.changing end, 30)
Screens.Show("Title")
drive.wait(function() return not Screens.changing and Screens.current and Screens.current.name == "Title" end, 30)
logs()
print(("%s, seed %d: %d members walked"):format(screen, seed, walked))
assert(#unworded == 0, "errors in the library's words:\n" .. table.concat(unworded, "\n"))
assert(#taken_outside == 0, "values outside an enumeration taken:\n" .. table.concat(taken_outside, "\n"))
