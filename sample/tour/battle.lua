local tour = ...

tour.tap("menu.Battle")
local battle = tour.arrive("Battle")
tour.expect("a battle draws at the display's rate", Native.Application.TargetFrameRate, -1)
local witch = battle.heroes[4]
tour.pass_until("the lines meet", function() return battle.battle:IsBattleState() end)
tour.expect("monsters in the first wave", #battle.battle.DefHeroViewList, 5)

tour.pass_until("an ultimate is ready", function() return battle:IsReady(witch) end)
tour.tap(witch.card)
tour.pass(0.6)
tour.expect("the ultimate pauses the battle", Native.Time.TimeScale, 0)
tour.picture("battle-ultimate")
tour.pass(2.6)
tour.expect("monsters that burn", #battle.monsters[1].model.BuffList, 1)
tour.picture("battle")

tour.tap("auto")
tour.tap("fast")
tour.pass_until("the second wave comes", function() return battle.wave == 2 end)
tour.pass_until("the battle ends", function() return battle.result end)
tour.pass(0.4)
tour.expect("the result", battle.view:GetChild("result").Title, "Victory!")
tour.picture("battle-result")

tour.tap("result.leave")
tour.arrive("Title")
tour.expect("the speed of time", Native.Time.TimeScale, 1)
