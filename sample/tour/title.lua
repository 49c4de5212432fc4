local tour = ...

tour.pass(0.2)
local title = tour.arrive("Title")
tour.expect("the greeting", title.view:GetChild("greeting").Text, "Welcome, Wanderer")
tour.picture("title")
