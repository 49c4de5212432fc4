#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/hero_entity.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk::battle::multi {
namespace {

class Troops : public WorldTest {
 protected:
  Troops() : WorldTest({RegisterMultiBattleTypes}) {
    BattleUtilMulti::Instance();
    leader_ = SceneObject::Create("Leader")->AddComponent<HeroEntity>();
    leader_->InitMoveAgent(3);
  }

  /// A troop of `count` soldiers behind the leader.
  Ref<MultiAgentTeam> Team(int count) {
    std::vector<Ref<UnitEntity>> army;
    for (int i = 0; i < count; ++i) {
      const Ref<UnitEntity> soldier = SceneObject::Create("Soldier")->AddComponent<UnitEntity>();
      soldier->Init(leader_->GetTransform(), UnitData{.move_speed = 3, .attack_distance = 1}, 1010 + i);
      army.push_back(soldier);
    }
    return New<MultiAgentTeam>(101, *leader_, std::move(army), 1);
  }

  static void ExpectNear(Vector3 got, Vector3 wanted, const std::string& what) {
    EXPECT_LT(glm::distance(got, wanted), 1e-4f)
        << what << ": got (" << got.x << ", " << got.y << ", " << got.z << "), wanted (" << wanted.x << ", " << wanted.y
        << ", " << wanted.z << ")";
  }

  Ref<HeroEntity> leader_;
};

TEST_F(Troops, SoldiersStandInRowsOfTwoBehindTheLeader) {
  const Ref<MultiAgentTeam> team = Team(5);
  // Facing +x, the right hand is -z: even places stand half a step to the right, odd ones to the left.
  team->InitPos({10, 0, 0}, {1, 0, 0});
  const Vector3 places[] = {{9, 0, -0.5f}, {9, 0, 0.5f}, {8, 0, -0.5f}, {8, 0, 0.5f}, {7, 0, -0.5f}};
  for (size_t i = 0; i < std::size(places); ++i) {
    ExpectNear(team->GetArmyList()[i]->Position(), places[i], "soldier " + std::to_string(i));
  }
  ExpectNear(team->Position(), {10, 0, 0}, "leader");
  ExpectNear(team->Forward(), {1, 0, 0}, "facing");

  // Patrol points lie around the destination, facing the way from the leader to it: +z, whose right is +x.
  team->SetPatrolDest({10, 0, 10});
  ExpectNear(team->GetArmyList()[0]->cur_patrol_dest, {10.5f, 0, 9}, "patrol 0");
  ExpectNear(team->GetArmyList()[3]->cur_patrol_dest, {9.5f, 0, 8}, "patrol 3");
  EXPECT_TRUE(team->GetArmyList()[4]->have_patrol_dest);

  team->ClearPatrolDest();
  ExpectNear(team->GetArmyList()[0]->cur_patrol_dest, {10.5f, 0, 9}, "kept after clearing");
  team->SetPatrolDest({10, 0, 0});
  ExpectNear(team->GetArmyList()[2]->cur_patrol_dest, {10, 0, 0}, "no direction: the destination itself");
}

TEST_F(Troops, SoldiersFallByTheThresholdsOfHitPointsAndNeverComeBack) {
  struct Case {
    float hp_fraction;
    int left;
  };
  const Case cases[] = {{1, 3}, {0.76f, 3}, {0.75f, 2}, {0.61f, 2}, {0.6f, 1}, {0.3f, 0}};
  for (const Case& each : cases) {
    const Ref<MultiAgentTeam> team = Team(5);
    team->OnArmyChange(each.hp_fraction);
    const auto left = std::ranges::count_if(team->GetArmyList(), [](const auto& unit) { return !unit->IsInvalid(); });
    EXPECT_EQ(left, each.left) << "at " << each.hp_fraction;
  }
  const Ref<MultiAgentTeam> team = Team(4);
  team->OnArmyChange(0.5f);
  team->OnArmyChange(1);
  EXPECT_TRUE(team->GetArmyList()[1]->IsInvalid()) << "healing brings nobody back";
  EXPECT_FALSE(team->GetArmyList()[0]->IsInvalid());
}

TEST_F(Troops, ALeaderWhoseStepPassesItsGoalEndsOnItFacingTheWayItCame) {
  // Five units a second at twenty frames a second: a step of 0.25, twice the distance to the goal.
  leader_->InitMoveAgent(5);
  leader_->SetPosition({0, 0, 0});
  leader_->LookAt({0, 0, -1});
  leader_->MoveTo({0.12f, 0, 0}, false);
  for (int frame = 0; frame < 4 && leader_->IsMoving(); ++frame) {
    leader_->OnUpdate();
    Frames(1, 0.05f);
  }
  EXPECT_FALSE(leader_->IsMoving());
  ExpectNear(leader_->Position(), {0.12f, 0, 0}, "on the goal");
  ExpectNear(leader_->Forward(), {1, 0, 0}, "facing the way it came");
  // Sent where it stands, it keeps its facing too.
  leader_->LookAt(leader_->Position());
  ExpectNear(leader_->Forward(), {1, 0, 0}, "looking at itself");
}

TEST_F(Troops, ALeaderWalksTowardsAGoalTooFarToSquareAndKeepsItsFacingForAPointTooNearToGiveAWay) {
  leader_->InitMoveAgent(5);
  leader_->SetPosition({0, 0, 0});
  leader_->LookAt({0, 0, -1});
  leader_->LookAt({1e-6f, 0, 0});
  ExpectNear(leader_->Forward(), {0, 0, -1}, "a point a millionth away");
  // Its distance squared is no float: taken as it is, the way to it is zero and the body stands, facing world +z.
  leader_->MoveTo({1e30f, 0, 1e30f}, false);
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1, 0.05f);
    leader_->OnUpdate();
  }
  EXPECT_TRUE(leader_->IsMoving());
  ExpectNear(leader_->Position(), Vector3(1, 0, 1) * std::sqrt(0.5f), "a step of 0.25 for each of four frames");
  ExpectNear(leader_->Forward(), Vector3(1, 0, 1) * std::sqrt(0.5f), "facing its goal");
}

TEST_F(Troops, ALeadersRotationIsBroughtToLengthOneOrRefusedWhenItNamesNone) {
  leader_->SetRotation({1e30f, 0, 1e30f, 0});  // w, x, y, z, too long to square: a quarter turn about y
  const Quaternion turned = leader_->Rotation();
  EXPECT_NEAR(glm::length(turned), 1, 1e-5f);
  ExpectNear(leader_->Forward(), {1, 0, 0}, "turned");
  for (const Quaternion& none : {Quaternion(0, 0, 0, 0), Quaternion(NAN, 0, 1, 0), Quaternion(INFINITY, 0, 0, 0)}) {
    EXPECT_TRUE(Rotations().Refusal("Rotation", ToValue(none))) << none.w;
    leader_->SetRotation(none);
    EXPECT_EQ(leader_->Rotation(), turned) << "kept";
  }
  EXPECT_FALSE(Rotations().Refusal("Rotation", ToValue(Quaternion(1e-30f, 0, 0, 0))));
}

TEST_F(Troops, AnUltimateHoldsTheLeaderUnlessForcedButShootingStops) {
  const Ref<MultiAgentTeam> team = Team(1);
  team->InitPos({}, {0, 0, 1});
  team->SetCatSkillState(true);
  EXPECT_TRUE(leader_->is_cat_skill_running);
  team->is_shooting = true;
  team->MoveTo({0, 0, 5}, false);
  EXPECT_FALSE(team->is_shooting);
  team->OnUpdate();
  EXPECT_FALSE(team->IsMoving());
  team->MoveTo({0, 0, 5}, true);
  Frames();
  team->OnUpdate();
  EXPECT_TRUE(team->IsMoving());
  EXPECT_GT(team->Position().z, 0);
}

TEST_F(Troops, RestoreGivesBackTheFallenTooWithTheirOwnLook) {
  const Ref<MultiAgentTeam> team = Team(2);
  team->OnArmyChange(0.5f);
  Seconds(2);  // the second soldier is fading
  ASSERT_LT(team->GetArmyList()[1]->CloakingValue(), 1);
  team->Restore();
  for (const Ref<UnitEntity>& soldier : team->GetArmyList()) {
    EXPECT_TRUE(soldier->IsInvalid());
    EXPECT_EQ(soldier->CloakingValue(), 1);
  }
  Seconds(3);
  EXPECT_EQ(team->GetArmyList()[1]->CloakingValue(), 1) << "the fade was stopped, not left running";
}

}  // namespace
}  // namespace dusk::battle::multi
