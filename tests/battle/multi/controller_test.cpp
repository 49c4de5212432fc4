// The squad battle's controller: its end rule, the delayed stop, waves, the start, the next trigger point and Reset,
// with units built from rows, and views that draw nothing.

#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/hero_kinds_multi.h"
#include "engine/core/text.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "squad_fixture.h"

namespace dusk::battle::multi {
namespace {

/// The tables and the builders of hero and monster rows, without skills.
constexpr std::string_view kRows = R"(
  Controller = Native.MultiBattle.Core.HeroBattleControllerMulti
  Controller.IsInBattle = true
  battle = Controller.Instance
  battle.BattlePropertyConfig = {{INT_CONST = K.HP_PERCENT, INT_INITIAL_VALUE = 0},
    {INT_CONST = K.ATK_PERCENT, INT_INITIAL_VALUE = 0}, {INT_CONST = K.DEF_PERCENT, INT_INITIAL_VALUE = 0}}
  battle.GameConfig = {{INT_TYPE = K.HERO_DISTANCE, INT_DATA = 8000},
    {INT_TYPE = K.CBP_HERO_BATTLE_MAX_BUFF_NUM, INT_DATA = 5}}
  battle.EnergyConfig = {{CONST_TYPE = K.ENERGY_CLASS, INT_RECOVER_ATK = 0, INT_RECOVER_HIT = 0,
    INT_RECOVER_KILL = 0, INT_RECOVER_INTRELUDE = 0}}
  battle.UnitConfig = {{CONST_TYPE = 1, INT_UNITS_TYPE = 1, STR_LOW_MODEL_45 = "Units/Low/Pike",
    INT_ATTACK_DISTANCE = 1000, INT_MOVE_SPEED = 300}}

  -- An ultimate without effects, which every unit must have.
  local function ultimate(id)
    local row = {INT_TYPE = id, INT_CATEGORY = K.CAT_SKILL, INT_GROUP = id, INT_SKILL_CD = 0,
      INT_SKILL_ENERGY = 0, INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_NORMAL, INT_RECOVER_ATK_TRI = K.NO,
      INT_RECOVER_HIT_TRI = K.NO, INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.NO,
      INT_SKILL_TRIGGER = K.TRI_NORMAL_NEW, INT_SKILL_TRIGGER_VALUE_1 = K.NULL,
      INT_SKILL_TRIGGER_VALUE_2 = K.NULL, INT_SKILL_TRIGGER_VALUE_3 = K.NULL,
      STR_BATTLE_BUFF_INFO = "buff", STR_BUFF_URL = "icon", INT_BUFF_INFO = K.BUFF_POSTIVE_INFO}
    for slot = 1, 5 do row["INT_TYPE_EFX_" .. slot] = K.NULL end
    return {{Configs = {row}, Level = 1}}
  end
  local function stats()
    return {STR_MOD = "Knight", INT_INITIAL_ENERGY = 0, CONST_REVOVER_ENERGY = K.ENERGY_CLASS,
      INT_ANGLE_DISTANCE = 2000, INT_MOVE_SPEED = 50, INT_FUNCTION_1 = 3}
  end
  function hero(id)
    return {Type = "Normal", BattleHID = id, HP = 1000, ATK = 100, DEF = 50, HeroType = 7, HeroStar = 2,
      UnitType = 1, MaxUnitCount = 10, BattleProperties = {}, HeroMainConfig = stats(), HeroStarConfig = stats(),
      SkillConfigs = ultimate(id), TeamMoveSpeed = 6, ArmyModelNum = 3}
  end
  function monster(id)
    local config = stats()
    config.INT_ATK, config.INT_DEF, config.INT_TROOP_MAX, config.INT_DISPLAY_HERO_TYPE = 90, 40, 12, 8
    config.INT_STAR, config.INT_LEVEL, config.INT_UNIT_TYPE = 3, 4, 1
    config.INT_BATTLE_PROPERTY_109, config.INT_BATTLE_PROPERTY_110, config.INT_BATTLE_PROPERTY_111 = 0, 0, 0
    return {Type = "Monster", BattleHID = id, HP = 1000, MonsterConfig = config, MonsterMainConfig = stats(),
      SkillConfigs = ultimate(id)}
  end
  function create(rows)
    local made
    battle:CreateHeroes(rows, function(views) made = views end)
    return made
  end

  results = {}
  battle.OnBattleOverCallBack:Add(function(result) results[#results + 1] = result end)
  -- Attackers `atk` against waves of monsters; wave 1 is current.
  function stage(attackers, ...)
    atk = create(attackers)
    battle:AddAtkHeroes(atk)
    waves = {}
    for index, rows in ipairs({...}) do
      waves[index] = create(rows)
      battle:AddEnemyHeros(index, waves[index])
    end
    if waves[1] then battle:AddDefHeroes(waves[1]) end
  end
  function kill(views) for _, view in ipairs(views) do view.HeroModel:DoTrapDamage(100000, 0, false) end end
  function said() return table.concat(results, " ") end
)";

/// A view that is always in the middle of showing a skill.
class BusyView final : public UnitViewMulti {
 public:
  // A squad whose views are busy takes the delayed way to the end of a wave, where the result
  // waits half a second. With the ordinary views of the other tests it comes in the deciding
  // frame.
  bool IsPlayingActions() const override { return true; }
};

class SquadController : public SquadFixture {
 protected:
  SquadController() : SquadFixture(kNumberedConstants, kRows) { battle_ = HeroBattleControllerMulti::Instance(); }

  // Results pile up over a whole test, and Reset does not clear them, as the list belongs to the
  // script. The codes seen here are 1 for a beaten wave, 2 for a lost battle or one stopped
  // through IsStopBattle, and 3 for a time-out; "2 1" is a defeat followed by a win.
  std::string Said() { return Play("return said()").As<std::string>(); }

  /// Makes the attackers views that are always busy, over the units of `atk`.
  void MakeAttackersBusy() {
    // Call this after stage, which fills atk. The script's atk goes on holding the old views, but
    // old and new share their units, so kill and the changes of Position still reach the right
    // ones through HeroModel.
    ViewList busy;
    for (const auto& view : Play("return atk").As<ViewList>()) {
      auto& hero = static_cast<HeroBaseMulti&>(*view->hero_model);
      const Ref<BusyView> each = SceneObject::Create("Busy")->AddComponent<BusyView>();
      each->Init(hero, battle_->HeroRoot(), hero.AgentTeam().Get());
      busy.push_back(each);
    }
    battle_->AddAtkHeroes(busy);
  }

  Ref<HeroBattleControllerMulti> battle_;
};

// In both halves the outcome is settled before StartBattle is called, so the result has to come
// from a frame's check of who is alive. The extra frames in the second half would show a result
// given more than once.
TEST_F(SquadController, TheEndRuleDecidesOnTheFirstFrame) {
  // No attackers: lost at once. A wave that is all dead: won at once.
  Play("stage({}, {monster(201)}); battle:StartBattle()");
  Frames();
  EXPECT_EQ(Said(), "2");
  Play("battle:Reset(); stage({hero(101)}, {monster(201)}); kill(waves[1]); battle:StartBattle()");
  Frames(3);
  EXPECT_EQ(Said(), "2 1") << "one result for the wave";
}

TEST_F(SquadController, AfterAWinTheDefendersLeaveTheMapAndAfterADefeatTheyStay) {
  Play("stage({hero(101)}, {monster(201)}); battle:StartBattle(); kill(waves[1])");
  Frames();
  EXPECT_EQ(Said(), "1");
  EXPECT_FALSE(Play("return battle.HeroModel2ViewMap[waves[1][1].HeroModel] ~= nil").As<bool>());
  EXPECT_TRUE(Play("return battle.HeroModel2ViewMap[atk[1].HeroModel] ~= nil").As<bool>());

  Play("battle:Reset(); stage({hero(101)}, {monster(201)}); battle:StartBattle(); kill(atk)");
  Frames();
  EXPECT_EQ(Said(), "1 2");
  EXPECT_TRUE(Play("return battle.HeroModel2ViewMap[waves[1][1].HeroModel] ~= nil").As<bool>());
}

// The empty AddDefHeroes moves the battle on to a wave that AddEnemyHeros never registered. Having
// no living defender does not count as a win there, as it does for a registered wave in the first
// test, so thirty frames bring no result.
TEST_F(SquadController, AWaveNumberWithoutAWaveEndsOnlyByTheScripts) {
  Play("stage({hero(101)}); battle:AddDefHeroes({}); battle:StartBattle()");
  Frames(30);
  EXPECT_EQ(Said(), "");
  Play("battle:BattleTimeOut()");
  EXPECT_EQ(Said(), "3");
  Play("battle:BattleTimeOut()");
  EXPECT_EQ(Said(), "3") << "a stopped battle gives no second result";

  Play("battle:Reset(); stage({hero(101)}); battle:AddDefHeroes({}); battle:StartBattle(); battle.IsStopBattle = true");
  Frames();
  EXPECT_EQ(Said(), "3 2");
  // The frame that acts on the flag also clears it, so one request gives one result.
  EXPECT_FALSE(battle_->is_stop_battle);
}

TEST_F(SquadController, TheWavesComeOneAfterAnotherAndTheNextWaitsForTheTriggerPoint) {
  Play(R"(
    stage({hero(101), hero(102)}, {monster(201)}, {monster(202)})
    triggers = 0
    battle.OnNextBattleTrigger:Add(function() triggers = triggers + 1 end)
    battle:StartBattle()
  )");
  EXPECT_TRUE(battle_->HaveNextBattle());
  EXPECT_EQ(battle_->CurWaveIndex(), 1);
  Play("kill(waves[1])");
  Frames();
  ASSERT_EQ(Said(), "1");
  EXPECT_FALSE(battle_->IsBattleState());

  Play("battle:AddDefHeroes(waves[2]); battle:Continue({x = 10, y = 0, z = 0})");
  // Two waves were registered and the second is now current, so no next one is left. The battle
  // still waits, because Continue set a point that the attackers must pass first.
  EXPECT_FALSE(battle_->HaveNextBattle());
  EXPECT_TRUE(battle_->IsWaitNextBattle());
  Play("atk[1].HeroModel.Position = {x = 10.5, y = 0, z = 0}; atk[2].HeroModel.Position = {x = 10.5, y = 0, z = 0}");
  Frames(2);
  // The margin is strict: with the point at x = 10, 10.5 does not trigger, while 10.6 and 11 do so
  // in the same frame and give the two calls counted below.
  EXPECT_EQ(Play("return triggers").As<int>(), 0) << "0.5 past the point is not enough";
  Play("atk[1].HeroModel.Position = {x = 10.6, y = 0, z = 0}; atk[2].HeroModel.Position = {x = 11, y = 0, z = 0}");
  Frames(2);
  EXPECT_EQ(Play("return triggers").As<int>(), 2) << "once for each attacker past it in that frame";
  EXPECT_FALSE(battle_->IsWaitNextBattle());

  Play("kill(waves[2])");
  Frames();
  EXPECT_EQ(Said(), "1 1");
}

// Both attackers stand at 5, well past the point at 0, so the handler would be called twice. Its
// first call resets the battle in the middle of the frame, which has to notice that and go no
// further.
TEST_F(SquadController, AResetFromTheTriggerHandlerEndsTheFrameWithoutASecondResult) {
  Play(R"(
    stage({hero(101), hero(102)}, {monster(201)}, {monster(202)})
    triggers = 0
    battle.OnNextBattleTrigger:Add(function() triggers = triggers + 1; battle:Reset() end)
    battle:StartBattle(); kill(waves[1])
  )");
  Frames();
  ASSERT_EQ(Said(), "1");
  Play(R"(
    battle:AddDefHeroes(waves[2]); battle:Continue({x = 0, y = 0, z = 0})
    for _, view in ipairs(atk) do view.HeroModel.Position = {x = 5, y = 0, z = 0} end
  )");
  Frames(3);
  EXPECT_EQ(Play("return triggers").As<int>(), 1) << "the reset battle hears of no other attacker";
  EXPECT_EQ(Said(), "1");
  EXPECT_FALSE(battle_->IsBattleState());
}

// The centre is worked out over the list last collected, not over who lives now. A script's read
// of AliveHeroViewList, StartBattle and a running frame each collect afresh. With both alive, (2,
// 0, 4) and (10, 0, 0) average to (6, 0, 2); with the first one dead only (10, 0, 0) is left, and
// that answer outlasts the revival until the list is read again.
TEST_F(SquadController, TheCentreOfTheLivingAttackersLeavesOutOneFallenInTheLastFrame) {
  Play(R"(
    stage({hero(101), hero(102)}, {monster(201)})
    atk[1].HeroModel.Position = {x = 2, y = 0, z = 4}
    atk[2].HeroModel.Position = {x = 10, y = 0, z = 0}
  )");
  EXPECT_EQ(battle_->GetAliveHeroCenterPos(), Vector3()) << "none collected yet";
  EXPECT_EQ(Play("return #battle.AliveHeroViewList").As<int>(), 2);
  EXPECT_EQ(battle_->GetAliveHeroCenterPos(), Vector3(6, 0, 2)) << "a script's read collects them";
  Play("atk[1].HeroModel:DoTrapDamage(100000, 0, false); battle:StartBattle()");
  EXPECT_EQ(battle_->GetAliveHeroCenterPos(), Vector3(10, 0, 0)) << "the start collects them again";
  Play("atk[1].HeroModel:Resurrection(1000)");
  EXPECT_EQ(battle_->GetAliveHeroCenterPos(), Vector3(10, 0, 0));
  EXPECT_EQ(Play("return #battle.AliveHeroViewList").As<int>(), 2);
  EXPECT_EQ(battle_->GetAliveHeroCenterPos(), Vector3(6, 0, 2)) << "a read after the revival finds both";
  Frames();
  // The second attacker and the wave fall together: the frame that ends the wave no longer counts the fallen one.
  Play("kill({atk[2]}); kill(waves[1])");
  Frames();
  ASSERT_EQ(Said(), "1");
  EXPECT_EQ(battle_->GetAliveHeroCenterPos(), Play("return atk[1].HeroModel.Position").As<Vector3>());
}

// The wait is counted from the deciding frame. Two frames of 0.2 s reach 0.4, so nothing is said
// yet; a third makes 0.6 and the result comes.
TEST_F(SquadController, WhileSkillsPlayTheResultComesHalfARealSecondLaterEvenInAPause) {
  Play("stage({hero(101)}, {monster(201)}, {monster(202)}, {monster(203)})");
  MakeAttackersBusy();
  Play("battle:StartBattle(); kill(waves[1]); battle.CurTimeScale = 1");
  ASSERT_EQ(Time::TimeScale(), 0);
  Frames(1, 0.3f);  // the frame that decides, and starts the wait
  Frames(2, 0.2f);
  EXPECT_EQ(Said(), "");
  Frames(1, 0.2f);
  EXPECT_EQ(Said(), "1") << "real time ran on while the game's stood still";
  Play("battle.CurTimeScale = 100");

  // A wave that comes while a stop waits cancels it: the battle goes on with the new wave.
  Play("battle:AddDefHeroes(waves[2]); battle:Continue({x = 100, y = 0, z = 0}); kill(waves[2])");
  // This frame decides and leaves a stop waiting when the third wave arrives. The four frames
  // after it last 1.2 seconds, so a stop that had not been cancelled would show up as a second
  // result.
  Frames(1, 0.3f);
  Play("battle:AddDefHeroes(waves[3])");
  Frames(4, 0.3f);
  EXPECT_EQ(Said(), "1");
  EXPECT_TRUE(battle_->IsBattleState());
  Play("kill(waves[3])");
  Frames(4, 0.3f);
  EXPECT_EQ(Said(), "1 1");
}

TEST_F(SquadController, ResetEndsAPauseAndTheStopThatWaits) {
  Play("stage({hero(101)}, {monster(201)})");
  MakeAttackersBusy();
  Play("battle:StartBattle(); kill(waves[1])");
  Frames(1, 0.1f);  // the frame that decides, and starts the wait
  const auto hero = Play("return atk[1].HeroModel").As<Ref<HeroBaseMulti>>();
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  util.SetCatTimeScale(*hero);
  ASSERT_EQ(Time::TimeScale(), 0);

  Play("battle:Reset()");
  EXPECT_FALSE(util.IsPauseState());
  EXPECT_EQ(Time::TimeScale(), 1);
  // Three frames of 0.3 make 0.9 seconds, longer than the half second that was pending, so silence
  // here means that the stop was cancelled and not merely late.
  Frames(3, 0.3f);
  EXPECT_EQ(Said(), "") << "the stop went with the battle";
}

TEST_F(SquadController, TheStartComesTwoSecondsAfterTheLastCall) {
  Play("stage({hero(101)}, {monster(201)}); battle:StartMultiBattle()");
  Seconds(1);
  Play("battle:StartMultiBattle()");
  // By now 2.9 seconds have passed since the first call but 1.9 since the second, so a first timer
  // left running would have started the battle. The next 0.2 brings the second to 2.1.
  Seconds(1.9f);
  EXPECT_FALSE(battle_->IsBattleState());
  Seconds(0.2f);
  EXPECT_TRUE(battle_->IsBattleState());

  // Reset cancels a start still waiting.
  Play("battle:Reset(); stage({hero(101)}, {monster(201)}); battle:StartMultiBattle(); battle:Reset()");
  Seconds(3);
  EXPECT_FALSE(battle_->IsBattleState());
}

TEST_F(SquadController, HeroesAreMadeWithTheirBodiesAndHiddenUntilTheirWaveComes) {
  Play("stage({hero(101)}, {monster(201)}, {monster(202)})");
  EXPECT_TRUE(Play("return waves[1][1].SceneObject.ActiveSelf").As<bool>()) << "the current wave is shown";
  EXPECT_FALSE(Play("return waves[2][1].SceneObject.ActiveSelf").As<bool>()) << "the next one waits hidden";
  const auto hero = Play("return atk[1].HeroModel").As<Ref<HeroBaseMulti>>();
  ASSERT_TRUE(hero && hero->AgentTeam());
  EXPECT_TRUE(hero->AgentTeam()->GetArmyList().empty()) << "the soldiers' model is not in the package";
  hero->SetPosition({3, 0, 4});
  EXPECT_EQ(hero->Position(), Vector3(3, 0, 4)) << "a hero stands where its body does";
  // UnitConfig has a single row, of kind 1, so 99 finds nothing and gives an empty list, not an
  // error.
  EXPECT_TRUE(
      battle_->CreateUnitList(101, hero->AgentTeam()->Leader()->GetTransform(), 99, HeroCamp::Atk, true, 3).empty())
      << "a troop kind without a row";
}

// A soldier's id is the hero's BattleHID times ten plus an index from 0: hero 101 has 1010 to
// 1019, and hero 102 with three soldiers has 1020 to 1022. An eleventh soldier of 101 would get
// 1020, which belongs to 102, hence the limit of ten.
TEST_F(SquadController, ATroopHasTenSoldiersAtMostWhoseIdsStayApartFromOtherHeroes) {
  Write("units/low/pike_blue", R"({"components": []})");
  Play("stage({(function() local row = hero(101); row.ArmyModelNum = 10; return row end)(), hero(102)})");
  std::vector<int> ids;
  for (const char* hero : {"atk[1]", "atk[2]"}) {
    for (const Ref<UnitEntity>& soldier :
         Play(Format("return {0}.HeroModel", hero)).As<Ref<HeroBaseMulti>>()->AgentTeam()->GetArmyList()) {
      ids.push_back(soldier->battle_hid);
    }
  }
  EXPECT_THAT(ids, testing::ElementsAre(1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022));

  Frames();
  const size_t before = Object::LiveCount();
  // The limits of BattleHID keep the ids within an int: 214748363 * 10 + 9 = 2147483639 fits,
  // while 214748364 * 10 + 9 = 2147483649 is past the largest, 2147483647. At the other end
  // -214748364 * 10 = -2147483640 fits, and a BattleHID one lower does not.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"row.ArmyModelNum = 11", "ArmyModelNum must lie from 0 to 10, got 11"},
      {"row.ArmyModelNum = -1", "ArmyModelNum must lie from 0 to 10, got -1"},
      {"row.BattleHID = 214748364", "BattleHID must lie from -214748364 to 214748363, got 214748364"},
      {"row.TeamMoveSpeed = -6", "TeamMoveSpeed must lie from 0 to 1000, got -6"},
      {"row.TeamMoveSpeed = 4096", "TeamMoveSpeed must lie from 0 to 1000, got 4096"},
  };
  for (const auto& [change, message] : refused) {
    try {
      // A sound hero(103) comes before the refused row, so the count of objects below would also
      // show a unit made for it and left over.
      Play(Format("create({{hero(103), (function() local row = hero(104); {0}; return row end)()}})", change));
      ADD_FAILURE() << change;
    } catch (const std::exception& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(message));
    }
  }
  // Objects that only wait to be collected or destroyed have to go first, or they would be counted
  // as made for a refused row.
  Play("collectgarbage()");
  Frames();
  EXPECT_EQ(Object::LiveCount(), before) << "nothing is made for a refused row";
  const Ref<Transform> node = SceneObject::Create("Follow")->GetTransform();
  EXPECT_THROW(battle_->CreateUnitList(-214748365, *node, 1, HeroCamp::Atk, true, 1), BadValue);
}

TEST_F(SquadController, ATroopThatTheScriptsTakeFromItsHeroStillGoesBackWithTheBattle) {
  Write("units/low/pike_blue", R"({"components": []})");
  Play(
      "stage({hero(101)}, {monster(201)}); atk[1].HeroModel:Show(true); soldiers = "
      "atk[1].HeroModel.AgentTeam:GetArmyList()");
  const auto soldiers = Play("return soldiers").As<std::vector<Ref<UnitEntity>>>();
  ASSERT_EQ(soldiers.size(), 3u);
  EXPECT_TRUE(soldiers[0]->GetSceneObject().ActiveSelf()) << "the troop is shown";
  // With AgentTeam set to nil the hero no longer leads to its soldiers, so the battle must find
  // them by another way to give them back.
  Play("atk[1].HeroModel.AgentTeam = nil; battle:Reset()");
  Frames(2);
  for (const Ref<UnitEntity>& soldier : soldiers) {
    EXPECT_FALSE(soldier && soldier->GetSceneObject().ActiveSelf()) << "back in its pool";
  }
}

TEST_F(SquadController, ResetLeavesNoObjectOfTheBattleAlive) {
  // A first battle makes what lives on from one battle to the next: the bus and the pools' objects.
  Play("stage({hero(101)}, {monster(201)}); battle:StartBattle(); kill(waves[1])");
  Frames(3);
  // The globals atk and waves hold views and would keep them alive beyond the battle. They are
  // cleared and collected before both counts, so that like is compared with like.
  Play("battle:Reset(); atk, waves = nil, nil; collectgarbage()");
  Frames(3);
  const size_t before = Object::LiveCount();
  Play(R"(
    stage({hero(101), hero(102)}, {monster(201)}, {monster(202)})
    battle:StartMultiBattle()
  )");
  Seconds(2.5f);
  Play("kill(waves[1])");
  Frames(3);
  Play("battle:Reset(); atk, waves = nil, nil; collectgarbage()");
  Frames(3);
  EXPECT_EQ(Said(), "1 1");
  // The second battle has one hero more, a wave that is never fought and a delayed start, so an
  // equal count shows that none of these leaves an object behind.
  EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
}  // namespace dusk::battle::multi
