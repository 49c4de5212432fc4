local tour = ...
local Levels = require("Levels")
local Screens = require("Screens")
local Player = dofile(debug.getinfo(1, "S").source:match("^@(.-)tour/[^/]*$") .. "map_player.lua")
Player.frame = 1 / 10

tour.tap("menu.Puzzles")
tour.arrive("Puzzles")
tour.expect("a tap on a locked level opens", Player.Select(Levels.LastOpen() + 1), nil)
local map = Screens.current
tour.expect("but says why", map.view:GetChild("notice").Visible and map.view:GetChild("notice.text").Text,
            ("Level %d is locked: win 1 more level to open it."):format(Levels.LastOpen() + 1))
tour.picture("map-locked")
tour.pass(3)
tour.expect("and the notice goes", map.view:GetChild("notice").Visible, false)
tour.expect("a tap on the first opens", Player.Select(1).title, "Mossy Glade")
tour.picture("map-level")

Player.Play()
local said = Player.Listen()
tour.expect("Wren talks of", said:match("^%a+"), "Moss")
-- Back asks over the dialogue as it does elsewhere, and the question, not the dialogue, hears the answer.
local function saying() return Native.SceneObject.Find("Bubble"):GetComponentInChildren(Native.UiText).Text end
tour.tap("back")
tour.expect("Back over the dialogue asks", Screens.question ~= nil, true)
tour.picture("tutorial-ask")
if Screens.question then tour.tap(Screens.question.view:GetChild("panel.stay")) end
Player.Pass(0.8)
tour.expect("Stay answers", Screens.question == nil and Screens.current.name, "Level")
tour.expect("and the line waits for a tap on the dialogue", saying(), said)
Player.GoOn()
local swap = Player.WatchHand()
tour.picture("tutorial")
local advice = Screens.current.view:GetChild("advice")
tour.expect("the advice at the foot waits while the guide talks", advice.Visible, false)
Player.Stroke(swap)
tour.expect("after the swap that the hand shows, Tallow says", Player.Listen():match("([^.%s][^.]*)$"), "Clear it all!")
Player.GoOn()
tour.expect("and is there once the guide has gone", advice.Visible, true)
tour.picture("tutorial-done")

-- To save time, the tour takes these results as given.
for order, stars in ipairs({3, 2, 3}) do Levels.RecordWin(Levels[order].name, stars) end
tour.tap("back")
tour.expect("the level asks before it is left", Screens.question ~= nil, true)
Screens.question.view:GetChild("panel.leave"):Click()
map = tour.arrive("Puzzles")
Player.Await("the map", function() return Player.FindButton(1) end)
Player.Scroll(-0.45)
tour.pass(1.2)
tour.expect("the stars on the map", map.view:GetChild("purse.stars").Text, "8 / 36")
tour.picture("map")

for order = 4, 9 do Levels.RecordWin(Levels[order].name, 2) end
Screens.Show("Puzzles")
tour.arrive("Puzzles")
tour.expect("the last level, once it is open", Player.Select(12).title, "The Keep")
Player.Play()
Player.Settle()
tour.picture("pieces")

for _, level in ipairs(Levels) do Native.Preferences.DeleteKey("stars." .. level.name) end
Screens.Show("Title")
tour.arrive("Title")
