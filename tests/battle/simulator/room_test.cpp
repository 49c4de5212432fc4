// The simulator's battle room: its line placement, worked out by hand, and a series of battles against waves.
#include "app/animation/animation_system.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/hero_battle_controller.h"
#include "battle/simulator/battle_simulator_room.h"
#include "battle/simulator/simulator_helper.h"
#include "engine/container/framework.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/battle/battle_rig.h"
#include "support/battle/line_places.h"
#include "support/world_test.h"

namespace dusk::battle::simulator {
namespace {

using testing::ElementsAre;

class RoomTest : public WorldTest {
 protected:
  RoomTest() : WorldTest({RegisterSimulatorTypes}) {
    rig_ = std::make_unique<BattleRig>([this](float seconds) { Frames(1, seconds); });
    const Ref<Framework> app = SceneObject::Find("App")->GetComponent<Framework>();
    app->GetContainer()->Register(Spawn<explore::AnimationServiceProvider>("Animation", app->GetTransform()));
    Frames();
    Run("rows = require('battle_rows'); battle = rows.configure()");
    const Ref<SceneObject> room = SceneObject::Create("Room");
    for (const char* point : {"StayPoint", "BattleCenter"}) {
      SceneObject::Create(point, room->GetTransform())->GetTransform().SetPosition({10, 0, 2});
    }
    room_ = room->AddComponent<BattleSimulatorRoom>();
  }
  ~RoomTest() override {
    Run("battle:Reset()");
    Frames(2);
  }

  Value Run(std::string_view source) { return rig_->Run(source); }
  /// Units of these ids whose reach rises in this order, and whose bands are these.
  ViewList Units(const std::string& ids, const std::vector<int>& bands) {
    const auto views = Run("return rows.create(battle, {" + ids + "})").As<ViewList>();
    for (size_t i = 0; i < views.size(); ++i) {
      views[i]->hero_model->SetAtkDistance(static_cast<float>(i + 1));
      views[i]->hero_model->atk_distance_range = bands[i];
    }
    return views;
  }

  std::unique_ptr<BattleRig> rig_;
  Ref<BattleSimulatorRoom> room_;
};

TEST_F(RoomTest, PlacesSixHeroesAndLeavesTheNearestWhereItStood) {
  const ViewList six =
      Units("{id = 101}, {id = 102}, {id = 103}, {id = 104}, {id = 105}, {id = 106}", {1, 1, 2, 2, 3, 3});
  six[0]->hero_model->row = 9;
  six[0]->hero_model->SetPosition({1, 2, 3});
  RunToFrame(42);
  // By hand. Columns: 0 and then the near band's 1; the middle band skips column 2 for 3 and 4; the far band skips 5
  // and 6 for 7, and the last takes 8, as no column past 6 is kept for it.
  // Rows, from the last hero: frame 42 seeds the state 0xC4DA88EA; column 8 draws in [2, 4) and takes free row 3,
  // column 7 draws in [2, 3) and takes row 2 of [0, 1, 2, 4]; column 4 draws 0 of [0, 2) from the next state; column
  // 3 has only [0, 1) and takes row 1; column 1 the last free row, 4; and no row is left for the nearest.
  const ViewList line = BattleSimulatorRoom::SetHeroStayPosIndex({0, 0, 10}, six, 0.5f);
  EXPECT_EQ(line, six);
  EXPECT_THAT(Columns(line), ElementsAre(0, 1, 3, 4, 7, 8));
  EXPECT_THAT(Rows(line), ElementsAre(9, 4, 1, 0, 2, 3));
  EXPECT_EQ(six[0]->hero_model->Position(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(six[5]->hero_model->Position().z, 10.5f);
  EXPECT_FLOAT_EQ(six[1]->hero_model->Position().z, 11);
  EXPECT_EQ(TakeErrors(),
            "SetHeroStayPosIndex: a line has 5 rows, so the 1 nearest of its 6 units keep their rows and places\n");
}

TEST_F(RoomTest, WalksBothSidesToTheirLinesAndStartsEachWave) {
  Run("party = rows.create(battle, {{id = 101}, {id = 102}}); battle:AddAtkHeroes(party)");
  const ViewList attackers = Run("return party").As<ViewList>();
  const ViewList first = Units("{id = 201}, {id = 202}", {1, 1});
  const ViewList second = Units("{id = 203}", {1});
  room_->AddMonsterHero(first, nullptr);
  room_->AddMonsterHero(second, nullptr);
  // Two heroes take columns 0 and 7, one column being 0.7 of the line's 7; a lone one column 4.
  EXPECT_FLOAT_EQ(first[0]->hero_model->Position().x, 10 - 3.5f);
  EXPECT_FLOAT_EQ(first[1]->hero_model->Position().x, 10 - 3.5f + 4.9f);
  EXPECT_FALSE(first[0]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(first[0]->hero_model->Facing(), HeroFacing::FcingLeft);

  room_->InitAtkStayPos();
  ASSERT_EQ(room_->StayPoints.size(), 2u);
  EXPECT_FLOAT_EQ(room_->StayPoints[0].x, 10 + 3.5f);
  EXPECT_FLOAT_EQ(room_->StayPoints[1].x, 10 + 3.5f - 4.9f);

  room_->StartBattle();
  const Ref<HeroBattleController> controller = HeroBattleController::Instance();
  for (int i = 0; i < 600 && room_->ArrivedCount() < 4; ++i) Frames(1, 0.02f);
  ASSERT_EQ(room_->ArrivedCount(), 4);
  // Attackers stand 4.5 left of the centre, their line reaching half of 7 to its right; defenders mirror them.
  EXPECT_NEAR(attackers[0]->GetTransform().Position().x, 10 - 4.5f + 3.5f, 1e-4);
  EXPECT_NEAR(attackers[1]->GetTransform().Position().x, 10 - 4.5f + 3.5f - 4.9f, 1e-4);
  EXPECT_NEAR(first[1]->GetTransform().Position().x, 10 + 4.5f - 3.5f + 4.9f, 1e-4);
  EXPECT_EQ(first[0]->hero_model->Facing(), HeroFacing::FcingLeft);
  EXPECT_EQ(controller->Defenders().views, first);
  EXPECT_TRUE(controller->IsBattleState());
  EXPECT_TRUE(first[0]->GetSceneObject().ActiveSelf()) << "the first wave shows when it fights";

  // The fallen of the first wave are hidden, and stay hidden while the next wave fights.
  for (const Ref<UnitView>& fallen : first) fallen->GetSceneObject().SetActive(false);
  room_->BattleOverCallBack(BattleResult::Win);
  EXPECT_EQ(room_->BattleWaveCount(), 1);
  EXPECT_TRUE(second[0]->GetSceneObject().ActiveSelf()) << "the next wave comes in";
  EXPECT_FLOAT_EQ(second[0]->hero_model->Position().z, 2);
  for (int i = 0; i < 600 && room_->ArrivedCount() < 3; ++i) Frames(1, 0.02f);
  ASSERT_EQ(room_->ArrivedCount(), 3);
  EXPECT_EQ(controller->Defenders().views, second);
  EXPECT_FALSE(first[0]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(first[1]->GetSceneObject().ActiveSelf());

  room_->BattleOverCallBack(BattleResult::Fail);
  EXPECT_EQ(room_->BattleWaveCount(), 2);
  room_->DisposeBattle();
  EXPECT_TRUE(room_->HeroViewList.empty());
  EXPECT_EQ(room_->BattleWaveCount(), 0);
}

TEST_F(RoomTest, AWalkGivenUpCountsNothingIntoTheNext) {
  Run("party = rows.create(battle, {{id = 101}}); battle:AddAtkHeroes(party)");
  room_->AddMonsterHero(Units("{id = 201}", {1}), nullptr);
  room_->StartBattle();
  Frames(2, 0.02f);
  // The wave of the series given up is still on its way when the next series walks.
  room_->DisposeBattle();
  Run("party = rows.create(battle, {{id = 102}}); battle:AddAtkHeroes(party)");
  room_->AddMonsterHero(Units("{id = 202}, {id = 203}", {1, 1}), nullptr);
  room_->StartBattle();
  const Ref<HeroBattleController> controller = HeroBattleController::Instance();
  for (int i = 0; i < 600 && !controller->IsBattleState(); ++i) Frames(1, 0.02f);
  ASSERT_TRUE(controller->IsBattleState());
  EXPECT_EQ(room_->ArrivedCount(), 3) << "the battle starts once everyone of this walk is in place";
  Frames(200, 0.02f);
  EXPECT_EQ(room_->ArrivedCount(), 3);
}

TEST_F(RoomTest, NobodySetsOffTowardsAWaveThatIsNotThere) {
  Run("party = rows.create(battle, {{id = 101}}); battle:AddAtkHeroes(party)");
  const ViewList attackers = Run("return party").As<ViewList>();
  const Vector3 before = attackers[0]->GetTransform().Position();
  room_->StartBattle();
  EXPECT_EQ(TakeErrors(), "战斗波数错误,超过最大数量,最大数量：0,波次：0\n");
  Frames(30, 0.02f);
  EXPECT_EQ(attackers[0]->GetTransform().Position(), before);
  EXPECT_FALSE(HeroBattleController::Instance()->IsBattleState());
}

TEST_F(RoomTest, OnlyAWinGoesOnAndScriptsHandOverNothingElse) {
  Run("party = rows.create(battle, {{id = 101}}); battle:AddAtkHeroes(party)");
  room_->AddMonsterHero(Units("{id = 201}", {1}), nullptr);
  room_->AddMonsterHero(Units("{id = 202}", {1}), nullptr);
  Run(R"(
    local room = Native.BattleSimulatorRoom.Instance
    local ok, error = pcall(room.BattleOverCallBack, room, 7)
    assert(not ok and error:find("result must be one of the values of a BattleResult (1 to 3), got 7", 1, true), error))");
  EXPECT_EQ(room_->BattleWaveCount(), 0);
  room_->BattleOverCallBack(static_cast<BattleResult>(7));
  EXPECT_EQ(room_->BattleWaveCount(), 1);
  EXPECT_EQ(room_->ArrivedCount(), 0);
  Frames(100, 0.02f);
  EXPECT_EQ(room_->ArrivedCount(), 0) << "nobody walks on";
}

TEST_F(RoomTest, AWalkWithoutAttackersAndABattlePastTheWavesAreLogged) {
  room_->MoveToBattlePos(BattleSimulatorRoom::kDestination, [] { ADD_FAILURE() << "nobody walked"; });
  EXPECT_EQ(TakeErrors(), "没有一个攻击者\n");
  room_->DoBattle();
  EXPECT_EQ(TakeErrors(), "战斗波数错误,超过最大数量,最大数量：0,波次：0\n");
}

}  // namespace
}  // namespace dusk::battle::simulator
