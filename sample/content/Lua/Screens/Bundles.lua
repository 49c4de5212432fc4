-- Compares two versions' bundle lists: the tool writes the corrected newer list, whose changed background downloads
-- now name the newer version, and this screen shows both lists and what changed. "Compare again" asks first.
local Developer = require("Screens/Developer")
local Shape = require("Tools/Shape")

local Bundles = {scene = "Tools/Bundles"}

local TYPES = {[0] = "in app", [1] = "before start", [2] = "background"}
local ROWS = 6

-- In a tall window the newer list stands under the older one, with the log and the button under both.
local TALL = {["Heading"] = {110, -22, 590, 60}, ["OlderTitle"] = {90, -120}, ["NewerTitle"] = {90, -460},
              ["Log"] = {60, -800, 600, 220}, ["@CompareBtn"] = {60, -1040}}
for row = 0, ROWS - 1 do
  TALL["Older" .. row] = {90, -176 - row * 44}
  TALL["Newer" .. row] = {90, -516 - row * 44}
end

-- The items of a bundle list's JSON, with the fields that the screen shows.
local function Items(json)
  local items = {}
  for body in json:gmatch("{([^{}]*)}") do
    local function field(name) return body:match('"' .. name .. '"%s*:%s*"?([^",]*)"?') end
    items[#items + 1] = {name = field("BundleName"), type = tonumber(field("ResType")), md5 = field("MD5"),
                         version = field("InVersion")}
  end
  return items
end

local function Text(path)
  return Native.SceneObject.Find("Bundles").Transform:Find(path):GetComponent(Native.UiText)
end

-- A row shows a bundle in four columns; a marked one is green.
local function Show(prefix, title, items, marked)
  Text(prefix .. "Title").Text = title
  for row = 1, ROWS do
    local item, path = items[row], prefix .. (row - 1) .. "/"
    local columns = item and {Name = item.name, Type = TYPES[item.type] or "?", MD5 = "md5 " .. item.md5,
                              Version = "in " .. item.version} or {}
    local colour = item and marked and marked[item.name] and "#7CF0B0" or "#F4EBD0"
    for _, column in ipairs({"Name", "Type", "MD5", "Version"}) do
      local label = Text(path .. column)
      label.Text, label.Color = columns[column] or "", colour
    end
  end
end

function Bundles:Reshape() Shape.Fit(self, Native.SceneObject.Find("Bundles"), TALL) end

function Bundles:Open()
  self.lines = {}
  local comparer = Native.SceneObject.Find("Bundles").Transform:Find("Comparer").SceneObject
  self.tool = comparer:GetComponent(Native.CompareBundleInfo)
  -- What the tool logs as it marks a bundle.
  self.unhear = Developer.Hear(function(text)
    if text:find("Inversion", 1, true) then self.lines[#self.lines + 1] = text end
  end)
  self.compare = Native.SceneObject.Find("Bundles").Transform:Find("@CompareBtn"):GetComponent(Native.UiButton)
  self.compare.OnClick:Add(function() self:Ask() end)
  self.confirm = Native.ToolsProject.ResourcesEditor.UIConfirmTips()
  -- It compares its lists as it starts.
  comparer:SetActive(true)
  self.refresh = 2
end

-- The tool's log lines reach the scripts a frame later.
function Bundles:Update()
  if self.refresh > 0 then
    self.refresh = self.refresh - 1
    self:Refresh()
  end
end

function Bundles:Ask()
  self.confirm:ShowUI("Compare the lists again?\nThe files in Resources are written anew.", function(yes)
    if not yes then return end
    self.lines = {}
    self.tool:Compare(self.tool.ListVersionA[1], self.tool.ListVersionB[1])
    self.refresh = 2
  end)
end

function Bundles:Refresh()
  local older, newer = self.tool.ListVersionA[1], self.tool.ListVersionB[1]
  local resources = Native.ToolsSettings.DataFolder
  local corrected = Native.FileUtils.ReadBytesFromFile(resources .. "/Resources/new_" .. newer.Name .. ".txt") or ""
  local before = {}
  for _, item in ipairs(Items(Native.FileUtils.GZipDecompressString(newer.Text))) do before[item.name] = item end
  local marked = {}
  local after = Items(corrected)
  for _, item in ipairs(after) do
    if before[item.name] and before[item.name].version ~= item.version then marked[item.name] = true end
  end
  Show("Older", older.Name, Items(Native.FileUtils.GZipDecompressString(older.Text)))
  Show("Newer", newer.Name .. ", corrected", after, marked)
  Text("Log").Text = #self.lines > 0 and table.concat(self.lines, "\n") or "Nothing to mark."
end

-- The tool's question goes with it: nothing may answer it once the tool is gone.
function Bundles:Close()
  self.unhear()
  local dialog = self.confirm and self.confirm._confirmTipsCom
  if dialog then dialog:Dispose() end
end

-- Escape answers the tool's question as it answers the game's own: "No", and the tool stays.
function Bundles:Back()
  local dialog = self.confirm and self.confirm._confirmTipsCom
  if dialog and dialog.Visible then return dialog:GetChild("CancelBtn"):Dispatch("Click") end
  Developer.Return()
end

return Bundles
