local tour = ...

-- The troop runs onto its places in the valley, opens fire and falls soldier by soldier as the scripts wound it; the
-- path that a query found on the navigation mesh bends round the end of the wall.
local Troops = require("World/Troops")
tour.tap("menu.World")
tour.arrive("World")
Troops.auto = false
local formation = Troops.formation

tour.pass_until("the soldiers on their places", function() return Troops.Gap(0) < 0.1 and Troops.Gap(11) < 0.1 end)
tour.pass_until("the path found", function() return Troops.path ~= nil end)
tour.expect("the path goes round the wall", #Troops.path > 2, true)
tour.expect("and ends where it was asked to", Troops.path[#Troops.path].z, -12)
formation:SetState("Shoot", 0.1)
tour.pass(1)
tour.expect("whole, all twelve stand", Troops.Standing(), 12)
tour.picture("world_troop_whole")

Troops.Wound(0.6)
tour.pass(0.5)
local at_sixty = Troops.Standing()
tour.expect("wounded, some have fallen", at_sixty < 12 and at_sixty > 1, true)
tour.picture("world_troop_wounded")
Troops.Wound(0)
tour.pass(0.5)
tour.expect("at nothing, the last soldier stands", Troops.Standing(), 1)
tour.picture("world_troop_last")

tour.tap("back")
tour.arrive("Title")
