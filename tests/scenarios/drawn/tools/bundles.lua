-- The bundle list comparison, from the developer menu: the newer list's changed background download is marked with
-- the newer version, and comparing again asks first. With a folder as its argument it leaves pictures there.
local Player = dofile("../../sample/tools_player.lua")
local Screens = require("Screens")

Player.Open("Bundles", "Bundle lists")
drive.frames(3)
local resources = Native.ToolsSettings.DataFolder .. "/Resources/"
local corrected = assert(Native.FileUtils.ReadBytesFromFile(resources .. "new_Version110.txt"))
assert(corrected:find('"BundleName": "hero_ranger",\n      "HashCode": "4f1c",\n      "InVersion": "Version110"', 1, true),
       corrected)
assert(select(2, corrected:gsub('"InVersion": "Version110"', "")) == 2, "only hero_ranger and the new bundle")
assert(Native.FileUtils.GZipDecompressString(Native.FileUtils.ReadBytesFromFile(resources ..
                                                                               "new_comp_Version110.txt")) == corrected)
assert(Native.FileUtils.ExistsFile(resources .. "de_Version100.txt"))
assert(Player.Text("Bundles/Log"):find("*******hero_ranger, 替换Inversion: Version110", 1, true), Player.Text("Bundles/Log"))
assert(Player.Text("Bundles/Newer0/Version") == "in Version110")
assert(Player.Text("Bundles/Newer1/Version") == "in Version100", "a changed download before start keeps its version")
Player.Shoot("bundles")

-- "Compare again" asks; "No" leaves the files as they were, "Yes" writes them anew.
Native.FileUtils.SafelyDeleteFile(resources .. "new_Version110.txt")
Player.Tap("Bundles/@CompareBtn")
local dialog = Screens.current.confirm._confirmTipsCom
assert(dialog.Visible and dialog:GetChild("n5").Text:find("Compare the lists again", 1, true))
Player.Shoot("bundles_confirm")
Player.TapWidget(dialog:GetChild("CancelBtn"))
assert(not dialog.Visible and not Native.FileUtils.ExistsFile(resources .. "new_Version110.txt"))
Player.Tap("Bundles/@CompareBtn")
Player.TapWidget(dialog:GetChild("ConfirmBtn"))
assert(not dialog.Visible and Native.FileUtils.ReadBytesFromFile(resources .. "new_Version110.txt") == corrected)
drive.logs()

-- Escape while it asks answers "No" and leaves the tool open; the next Escape leaves it, and a question left open
-- then goes with the tool rather than stand over the next screen.
Native.FileUtils.SafelyDeleteFile(resources .. "new_Version110.txt")
Player.Tap("Bundles/@CompareBtn")
drive.key("escape")
drive.frames(2)
assert(not dialog.Visible and Screens.current.name == "Bundles", "Escape over the question leaves the tool")
assert(not Native.FileUtils.ExistsFile(resources .. "new_Version110.txt"), "Escape over the question answers yes")
Player.Tap("Bundles/@CompareBtn")
local Developer = require("Screens/Developer")
Developer.Return()
drive.wait(function() return Screens.current and Screens.current.name == "Developer" and not Screens.changing end)
assert(dialog.IsDisposed, "the tool's question outlives it")
assert(#drive.logs() == 0, "leaving the tool while it asks logs errors")
Screens.Close()
