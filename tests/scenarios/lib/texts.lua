-- Floating numbers and words that arrive together stand apart, as drawn/floating_texts.lua and
-- drawn/wide/wide_texts.lua watch them: frame after frame, no two texts that are still clear cover each other on the
-- screen, and each lies whole inside the window. Pictures go to `shots`.
return function(shots)
  local Screens = require("Screens")
  local texts = {}

  local function play_until(what, holds, seconds)
    for _ = 1, 3000 do
      if holds() then return end
      drive.frames(1, seconds or 1 / 30)
    end
    error(what .. " never happened", 2)
  end

  local function show(name, ...)
    Screens.Show(name, ...)
    play_until("the screen " .. name, function() return not Screens.changing and Screens.current.name == name end)
    return Screens.current
  end

  -- The camera that draws an object over the others: of those on the screen whose mask holds its layer, the one of
  -- greatest depth.
  local function drawing_camera(object)
    local found
    for _, camera in ipairs(Native.Camera.All) do
      if not camera.TargetTexture and camera.CullingMask & (1 << object.Layer) ~= 0 then found = camera end
    end
    return found
  end

  -- Where the words of a clear text stand on the screen as drawn this frame, in pixels: perspective draws the texts of
  -- nearer units larger and lower, and the squad battle looks down on its field.
  local function words(text)
    local object = text.Effect
    if not object or not object.ActiveInHierarchy then return nil end
    local panel = object:GetComponent(Native.WidgetPanel)
    local label = panel.Ui:GetChild("DamageText")
    -- Faded, or fading, it covers nothing that matters.
    if label.Text == "" or panel.Ui.Alpha < 0.5 then return nil end
    local size, at = label.TextSize, label.Position
    local icon = panel.Ui:GetChild("BuffLoader")
    local x = icon and at.x + size.x / 2 or at.x + label.Width / 2
    local y = at.y + label.Height / 2
    local scale = panel.PixelsPerUnit
    -- In the text's own plane, in scene units; the letters fill some 60% of a line's height.
    local along, above = (x - panel.Ui.Width / 2) / scale, -(y - panel.Ui.Height / 2) / scale
    local half_w, half_h = size.x / 2 / scale, size.y * 0.3 / scale
    local camera = drawing_camera(object)
    local transform = object.Transform
    local p, right, up = transform.Position, transform.Right, transform.Up
    local left, bottom, right_edge, top = math.huge, math.huge, -math.huge, -math.huge
    for _, corner in ipairs({{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) do
      local r, u = along + corner[1] * half_w, above + corner[2] * half_h
      local seen = camera:WorldToScreenPoint({x = p.x + right.x * r + up.x * u, y = p.y + right.y * r + up.y * u,
                                              z = p.z + right.z * r + up.z * u})
      left, right_edge = math.min(left, seen.x), math.max(right_edge, seen.x)
      bottom, top = math.min(bottom, seen.y), math.max(top, seen.y)
    end
    return {text = label.Text, x = (left + right_edge) / 2, y = (bottom + top) / 2, w = (right_edge - left) / 2,
            h = (top - bottom) / 2, screen = camera.PixelSize}
  end

  -- The pairs of clear texts on these views that cover each other by more than half a pixel, with the clear texts that
  -- reach past the window's edge by more than that, and how many texts are clear.
  local function covered(views)
    local boxes = {}
    for _, view in ipairs(views) do
      for _, text in ipairs(view.HPActionList) do boxes[#boxes + 1] = words(text) end
    end
    local pairs_covered = {}
    for _, box in ipairs(boxes) do
      if box.x - box.w < -0.5 or box.y - box.h < -0.5 or box.x + box.w > box.screen.x + 0.5
          or box.y + box.h > box.screen.y + 0.5 then
        pairs_covered[#pairs_covered + 1] = ("%q past the edge, %.0f to %.0f by %.0f to %.0f of %d by %d"):format(
          box.text, box.x - box.w, box.x + box.w, box.y - box.h, box.y + box.h, box.screen.x, box.screen.y)
      end
    end
    for i = 1, #boxes do
      for j = i + 1, #boxes do
        local a, b = boxes[i], boxes[j]
        if math.abs(a.x - b.x) < a.w + b.w - 0.5 and math.abs(a.y - b.y) < a.h + b.h - 0.5 then
          pairs_covered[#pairs_covered + 1] = ("%q over %q"):format(a.text, b.text)
        end
      end
    end
    return pairs_covered, #boxes
  end

  local function views_of(battle)
    local views = {}
    for _, side in ipairs({battle.AtkHeroViewList, battle.DefHeroViewList}) do
      for _, view in ipairs(side) do views[#views + 1] = view end
    end
    return views
  end

  -- Watches the texts for that many frames; takes the picture where most are clear at once. `each_frame` comes first
  -- in every frame.
  local function watch(battle, frames, picture, each_frame)
    local most = -1
    for _ = 1, frames do
      if each_frame then each_frame() end
      drive.frames(1, 1 / 30)
      local bad, count = covered(views_of(battle))
      assert(#bad == 0, picture .. ": " .. table.concat(bad, ", "))
      if count > most then
        most = count
        drive.screenshot(shots .. "/" .. picture .. ".png")
      end
    end
    return most
  end

  texts.play_until, texts.show, texts.words, texts.covered, texts.views_of, texts.watch =
    play_until, show, words, covered, views_of, watch

  -- The den of the inn, whose heroes stand close.
  function texts.den()
    local building = show("Building")
    play_until("the den's battle", function() return building.fighting ~= nil and building.battle:IsBattleState() end,
               1 / 10)
    assert(watch(building.battle, 450, "texts_den") >= 3, "too few texts to tell")
    drive.logs()
    return building
  end

  return texts
end
