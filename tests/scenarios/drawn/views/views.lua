-- The busiest views of the game, each at a fixed seed and time, drawn as they were before drawing was made cheaper:
-- batching, instancing and the caches that keep a frame within a phone's budget must leave every picture as it was.
-- Each picture is compared with its reference beside this script, halved each way, pixel by pixel: a channel may be
-- off by kLoose, as the order of floating-point sums differs between a draw of one and of many; at most kStray of the
-- pixels may be off by more, and none by more than kFar. With "take" as its argument it takes the references anew.
-- `drawn_views` gives each view's draw calls to whoever runs them (the bench draws the same views).
local Screens = require("Screens")
local Views = dofile("lib/views.lua")

local taking = drive.args[1] == "take"
local kLoose, kStray, kFar = 4 / 255, 0.0005, 48 / 255

-- The screenshot as a texture, each pixel the mean of a square of two by two.
local function Halved()
  local path = drive.data .. "/view.png"
  drive.screenshot(path)
  local file <close> = assert(io.open(path, "rb"))
  local full = Native.Texture(1, 1)
  assert(full:LoadImage(file:read("a")))
  local width, height = full.Width // 2, full.Height // 2
  local half = Native.Texture(width, height)
  for y = 0, height - 1 do
    for x = 0, width - 1 do
      local r, g, b = 0, 0, 0
      for dy = 0, 1 do
        for dx = 0, 1 do
          local c = full:GetPixel(2 * x + dx, 2 * y + dy)
          r, g, b = r + c.r, g + c.g, b + c.b
        end
      end
      half:SetPixel(x, y, {r = r / 4, g = g / 4, b = b / 4, a = 1})
    end
  end
  return half
end

local function Reference(name)
  local file <close> = assert(io.open(("drawn/views/%s.png"):format(name), "rb"), "no reference picture of " .. name)
  local picture = Native.Texture(1, 1)
  assert(picture:LoadImage(file:read("a")))
  return picture
end

local function Compare(name, seen)
  local wanted = Reference(name)
  assert(wanted.Width == seen.Width and wanted.Height == seen.Height,
         ("%s is %d x %d, its reference %d x %d"):format(name, seen.Width, seen.Height, wanted.Width, wanted.Height))
  local stray, worst, at = 0, 0, nil
  for y = 0, seen.Height - 1 do
    for x = 0, seen.Width - 1 do
      local a, b = seen:GetPixel(x, y), wanted:GetPixel(x, y)
      local off = math.max(math.abs(a.r - b.r), math.abs(a.g - b.g), math.abs(a.b - b.b))
      if off > kLoose then stray = stray + 1 end
      if off > worst then worst, at = off, {x, y} end
    end
  end
  local share = stray / (seen.Width * seen.Height)
  print(("%s: %.4f%% of the pixels off by more than %.0f/255, the worst by %.0f/255"):format(name, 100 * share,
                                                                                         kLoose * 255, worst * 255))
  assert(share <= kStray and worst <= kFar,
         ("%s differs from its reference: %.3f%% of the pixels, at worst by %.0f/255 at %d, %d"):format(
           name, 100 * share, worst * 255, at and at[1] or 0, at and at[2] or 0))
end

local failures = {}
Views.Visit(function(name)
  local seen = Halved()
  if taking then
    local file <close> = assert(io.open(("drawn/views/%s.png"):format(name), "wb"))
    file:write(seen:EncodeToPng())
    print(("%s: taken, %d draw calls"):format(name, Native.Graphics.DrawCallCount))
  else
    local ok, said = pcall(Compare, name, seen)
    if not ok then failures[#failures + 1] = said end
  end
end)
drive.logs()
assert(#failures == 0, table.concat(failures, "\n"))
Screens.Show("Title")
