-- Plays through the sample as a player would, says how each step went, and saves pictures.
--   duskreach-drive --draw sample/tour.lua [FOLDER [STOP...]]
-- Each stop is a script in tour/ that gets the table below, and starts and ends on the title screen.
local STOPS = {
  "title",
  "map",
  "level",
  "story",
  "battle",
  "squad",
  "building",
  "replay",
  "simulator",
  "camp",
  "world_map",
  "world",
  "troops",
  "territory",
  "fog",
  "city",
  "cityfog",
}

local Screens = require("Screens")
local folder = drive.args[1] or drive.data
local tour = {}
local failures = 0

function tour.expect(what, got, expected)
  local holds = got == expected
  if not holds then failures = failures + 1 end
  print(("%s  %s: %s%s"):format(holds and "ok    " or "FAILED", what, got, holds and "" or ", expected " .. tostring(expected)))
end

function tour.picture(name)
  if Native.Graphics.IsDrawing then drive.screenshot(folder .. "/" .. name .. ".png") end
end

-- Lets that much game time pass, in fewer frames than a player would see: drawing off screen is slow.
function tour.pass(seconds) drive.frames(math.ceil(seconds * 20), 1 / 20) end

-- Runs frames of `step` seconds, 1/8 unless given, until `holds` does or 400 have passed, and says whether it did.
function tour.pass_until(what, holds, step)
  for _ = 1, 400 do
    if holds() then break end
    drive.frames(1, step or 1 / 8)
  end
  tour.expect(what, holds() and true, true)
end

function tour.tap_point(point)
  for _, down in ipairs({true, false}) do
    drive.touch(0, point.x, point.y, down)
    drive.frames(1)
  end
end

-- A child of the current screen by its path, or any widget.
function tour.tap(widget)
  if type(widget) == "string" then widget = assert(Screens.current.view:GetChild(widget), widget) end
  local middle = widget:LocalToGlobal({x = widget.Size.x / 2, y = widget.Size.y / 2})
  tour.tap_point({x = middle.x, y = Native.WidgetStage.Size.y - middle.y})
end

-- Leaves a running battle by `widget` (a path or a widget): the battle asks first, and "Leave" is the answer.
function tour.leave_battle(widget)
  tour.tap(widget)
  tour.expect("the battle asks", Screens.question and Screens.question.view:GetChild("panel.question").Text,
              "Leave the battle?\nThe heroes will retreat.")
  if Screens.question then tour.tap(Screens.question.view:GetChild("panel.leave")) end
end

-- Waits for the transition to that screen, and gives the screen.
function tour.arrive(name)
  for _ = 1, 200 do
    if not Screens.changing then break end
    drive.frames(1, 1 / 20)
  end
  tour.expect("the screen", Screens.current and Screens.current.name, name)
  return Screens.current
end

local here = debug.getinfo(1, "S").source:match("^[=@](.-)[^/]*$")
for _, stop in ipairs(#drive.args > 1 and {table.unpack(drive.args, 2)} or STOPS) do
  print("-- " .. stop)
  assert(loadfile(here .. "tour/" .. stop .. ".lua"))(tour)
end
assert(failures == 0, failures .. " outcomes were not the expected ones")
print("The tour went as expected.")
