local tour = ...

-- The city fog: the north-east of the city, with the chapel, lies under the fog until its area is unlocked, and then
-- comes out of it over two seconds while the mask camera renders the new area.
tour.tap("menu.World")
tour.arrive("World")
tour.tap("city")
local city = tour.arrive("City")
local manager = city.fog.manager
tour.pass(2.5)
tour.expect("three areas open", #manager.UnlockedEvents, 3)
tour.expect("the mask camera at rest", manager.IsRefreshing, false)
tour.picture("cityfog_locked")
-- The screen says how the veiled quarter opens, and how far the player has come.
tour.expect("how the quarter opens", city.view:GetChild("locked").Text,
            ("Win 3 levels to open the veiled quarter: %d won"):format(require("City/Fog").Wins()))

city.fog:Unlock(4)
tour.expect("the mask camera renders the change", manager.IsRefreshing, true)
tour.pass(0.8)
tour.picture("cityfog_revealing")
tour.pass(2)
tour.expect("all four areas open", #manager.UnlockedEvents, 4)
tour.expect("the mask camera at rest again", manager.IsRefreshing, false)
tour.picture("cityfog_revealed")
tour.expect("nothing more to say once it is open", city.view:GetChild("locked").Text, "")

tour.tap("back")
tour.arrive("World")
tour.tap("back")
tour.arrive("Title")
