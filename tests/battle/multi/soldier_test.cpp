/*
 * Drives squad soldiers and their movers by hand through walking, fighting, losing a target and
 * dying. A soldier picks its state in OnUpdate, from its target and the distance to it, while
 * walks, fades and other timed effects advance only when the world runs frames. Tests therefore
 * either call OnUpdate alone, to see one decision, or alternate it with frames, to let time pass.
 * Targets are set directly on the soldier, and the target's own count of attackers is filled
 * separately with AddAttackTarget, so a test that needs both must do both.
 */
#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/troop/unit_state_machine.h"
#include "engine/navigation/ground.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk::battle::multi {
namespace {

/// A 40 by 40 floor with a block in its middle, built into a surface that steps with the world.
Ref<NavMeshSurface> Field() {
  test::Ground ground;
  // The block reaches from the edge at z = -20 to z = 10 and so parts the floor into two halves,
  // joined only by the strip from z = 10 to 20.
  ground.Floor({-20, -20}, {20, 20}).Block({-1, 0, -20}, {1, 2, 10});
  const auto surface = SceneObject::Create("Field")->AddComponent<NavMeshSurface>();
  surface->SetNavMesh(NavMesh::Build(ground.Geometry()));
  return surface;
}

// The field is built in the constructor, before a test makes a soldier or walker, so that their
// agents find a mesh to stand on.
class Soldiers : public WorldTest {
 protected:
  Soldiers() : WorldTest({RegisterMultiBattleTypes}) {
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    field_ = Field();
    BattleUtilMulti::Instance();
  }

  /// A soldier of `camp` at `position`, with this reach in scene units.
  Ref<UnitEntity> Soldier(Vector3 position, HeroCamp camp = HeroCamp::Atk, float reach = 1) {
    const Ref<SceneObject> object = SceneObject::Create("Soldier");
    object->GetTransform().SetPosition(position);
    const Ref<UnitEntity> soldier = object->AddComponent<UnitEntity>();
    const UnitData data{
        .move_speed = 3, .attack_cd = 0.3f, .attack_distance = reach, .detect_range = 99999, .camp = camp};
    // The number is taken before the soldier joins the list: the first is 1010, the second 1011.
    soldier->Init(object->GetTransform(), data, 1010 + static_cast<int>(soldiers_.size()));
    soldiers_.push_back(soldier);
    return soldier;
  }

  /// Frames in which every soldier takes its step, as its troop would give it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // All soldiers decide first and then the world moves once, so each of them sees the others
      // where the last frame left them.
      for (const Ref<UnitEntity>& soldier : soldiers_) soldier->OnUpdate();
      Frames();
    }
  }

  Ref<NavMeshSurface> field_;
  std::vector<Ref<UnitEntity>> soldiers_;
};

/// A body with the agent and obstacle of a soldier, moved by a carving mover.
struct Walker {
  // The callback keeps a pointer to this walker, so a walker must stay where it was made and not
  // be copied or moved.
  explicit Walker(Vector3 position) {
    const Ref<SceneObject> object = SceneObject::Create("Walker");
    object->GetTransform().SetPosition(position);
    agent = object->AddComponent<NavMeshAgent>();
    agent->SetSpeed(3);
    agent->SetAcceleration(100);
    obstacle = object->AddComponent<NavMeshObstacle>();
    // The obstacle starts switched off, because the body is either an agent that walks or an
    // obstacle that stands, and the mover does the switching.
    obstacle->SetEnabled(false);
    mover = New<CarvingNavMoveAgent>(*agent, *obstacle, 3);
    mover->SetMoveCallback([this](bool moving) { told.push_back(moving); });
  }
  Ref<NavMeshAgent> agent;
  Ref<NavMeshObstacle> obstacle;
  Ref<CarvingNavMoveAgent> mover;
  // Every value that the mover's callback was given, oldest first.
  std::vector<bool> told;
};

TEST_F(Soldiers, AStandingSoldierCarvesAndAWalkingOneSteers) {
  Walker walker({-10, 0, 0});
  Frames();
  walker.mover->MoveTo({-10, 0, 10});
  EXPECT_FALSE(walker.obstacle->IsActiveAndEnabled());
  // Switched off by hand after MoveTo, so that the agent being on after Update proves that the
  // start happens there and not in MoveTo.
  walker.agent->SetEnabled(false);
  walker.mover->Update();
  EXPECT_TRUE(walker.agent->IsActiveAndEnabled()) << "the start waits for the next update";
  EXPECT_TRUE(walker.told.empty()) << "no velocity yet: nothing is told, and nothing stops";

  // Twenty frames are a third of a second, at most 1 unit at speed 3. The 0.5 asked for below
  // leaves room for speeding up.
  for (int i = 0; i < 20; ++i) {
    Frames();
    walker.mover->Update();
  }
  EXPECT_TRUE(walker.mover->IsMoving());
  EXPECT_GT(walker.agent->GetTransform().Position().z, 0.5f);
  EXPECT_EQ(walker.told.back(), true) << "told every frame while it walks";

  // The 10 units take about 200 frames at speed 3; the limit of 600 keeps a walker that never
  // arrives from hanging the test.
  for (int i = 0; i < 600 && walker.mover->IsMoving(); ++i) {
    Frames();
    walker.mover->Update();
  }
  // One more frame and update, so that the change from agent to obstacle is complete before it is
  // checked.
  Frames();
  walker.mover->Update();
  EXPECT_NEAR(glm::distance(walker.agent->GetTransform().Position(), Vector3(-10, 0, 10)), 0, 0.3f);
  EXPECT_FALSE(walker.agent->IsActiveAndEnabled()) << "at rest it is an obstacle again";
  EXPECT_TRUE(walker.obstacle->IsActiveAndEnabled());
  EXPECT_TRUE(walker.obstacle->Carving());
  EXPECT_EQ(walker.told.back(), false);
}

TEST_F(Soldiers, ResetStateBeforeTheNextUpdateCancelsTheStart) {
  Walker walker({-10, 0, 0});
  walker.agent->SetEnabled(false);
  walker.mover->MoveTo({-10, 0, 10});
  // Drops the start that MoveTo left waiting. Otherwise the first Update below would switch the
  // agent on and the walk would be told.
  walker.mover->ResetState();
  for (int i = 0; i < 30; ++i) {
    Frames();
    walker.mover->Update();
  }
  EXPECT_FALSE(walker.agent->IsActiveAndEnabled());
  EXPECT_FALSE(walker.obstacle->IsActiveAndEnabled()) << "off until the next walk or stop";
  EXPECT_TRUE(walker.told.empty());
}

TEST_F(Soldiers, APathEndsAtTheMeshAndNoneLeadsOffIt) {
  const Ref<UnitEntity> soldier = Soldier({-10, 0, 0});
  // Starts as something other than zero, to show that a failed search overwrites it with zero.
  Vector3 end{1, 1, 1};
  EXPECT_FALSE(soldier->CalculatePath({100, 0, 100}, end));
  EXPECT_EQ(end, Vector3());
  // The straight line is barred by the block, so the path has to go through the strip beyond z =
  // 10.
  EXPECT_TRUE(soldier->CalculatePath({10, 0, 15}, end));
  EXPECT_NEAR(glm::distance(end, Vector3(10, 0, 15)), 0, 0.3f) << "round the block to the other side";
}

// Not free, a soldier keeps the target that it is given and seeks no other, so the states can be driven by hand.
TEST_F(Soldiers, TheStatesFollowTheDistanceToALivingTarget) {
  struct Case {
    float distance;
    StateEnum state;
  };
  // The reach is 1, and a target at exactly 1 is attacked: the limit is inclusive. At 6 the
  // soldier has to walk first.
  for (const Case& each : {Case{1, StateEnum::Attack}, Case{0.5f, StateEnum::Attack}, Case{6, StateEnum::Move}}) {
    const Ref<UnitEntity> soldier = Soldier({-10, 0, 0});
    const Ref<UnitEntity> enemy = Soldier({-10, 0, each.distance}, HeroCamp::Def);
    soldier->cur_attack_target = New<UnitAtkTarget>(*enemy);
    soldier->OnUpdate();
    EXPECT_EQ(soldier->CurState(), each.state) << "at " << each.distance;
    EXPECT_FALSE(soldier->DetectEnemy(0)) << "a bound soldier answers nobody";
    EXPECT_TRUE(soldier->cur_attack_target) << "but keeps its target";
    // With the list empty, the next pair is numbered from 1010 again.
    soldiers_.clear();
  }
}

TEST_F(Soldiers, ATargetThatDiesEndsTheAttackAndTheSoldierTurnsToPatrolOrIdle) {
  const Ref<UnitEntity> soldier = Soldier({-10, 0, 0});
  const Ref<UnitEntity> enemy = Soldier({-10, 0, 1}, HeroCamp::Def);
  soldier->cur_attack_target = New<UnitAtkTarget>(*enemy);
  soldier->OnUpdate();
  ASSERT_EQ(soldier->CurState(), StateEnum::Attack);
  // Only the enemy is changed. The soldier still holds it as its target and finds out at its own
  // next update.
  enemy->SetIsInvalid(true);
  soldier->OnUpdate();
  EXPECT_EQ(soldier->CurState(), StateEnum::Idle) << "a dead target, no next wave: no patrol";

  // Neither target nor patrol point: patrol, which leaves at once for want of a point, then idle, and again.
  soldier->cur_attack_target = nullptr;
  std::vector<StateEnum> states;
  // No frame runs in this loop, so the changes come from the updates alone, one state for each.
  for (int i = 0; i < 4; ++i) {
    soldier->OnUpdate();
    states.push_back(soldier->CurState());
  }
  EXPECT_EQ(states, (std::vector{StateEnum::Patrol, StateEnum::Idle, StateEnum::Patrol, StateEnum::Idle}));
}

TEST_F(Soldiers, AChaserStuckShortOfItsTargetGetsTheReachOfCloseCombat) {
  const Ref<UnitEntity> soldier = Soldier({-10, 0, 0});
  const Ref<UnitEntity> enemy = Soldier({-10, 0, 6}, HeroCamp::Def);
  soldier->cur_attack_target = New<UnitAtkTarget>(*enemy);
  soldier->OnUpdate();
  ASSERT_EQ(soldier->CurState(), StateEnum::Move);
  // Held where it stands: every walk is cancelled before it starts.
  for (int i = 0; i < 60 && soldier->CurState() == StateEnum::Move; ++i) {
    // Comes before OnUpdate in each round, so the soldier stays 6 units from an enemy that it can
    // hit only from 1. The loop allows 60 frames, one second, for the state to give up.
    soldier->DoIdle(false);
    soldier->OnUpdate();
    Frames();
  }
  EXPECT_NE(soldier->CurState(), StateEnum::Move) << "the state let go once the soldier made no progress";
}

TEST_F(Soldiers, AChaserWithNoPathToItsTargetGivesItUpAndNoLongerCountsAsItsAttacker) {
  const Ref<UnitEntity> soldier = Soldier({-10, 0, 0});
  const Ref<UnitEntity> enemy = Soldier({-10, 0, 60}, HeroCamp::Def);  // far off the field
  soldier->cur_attack_target = New<UnitAtkTarget>(*enemy);
  // Three attackers fill the places around an enemy. The two extra ones are given no target of
  // their own; they are there only to be counted.
  for (const Ref<UnitEntity>& attacker : {soldier, Soldier({-12, 0, 0}), Soldier({-14, 0, 0})})
    enemy->AddAttackTarget(*attacker);
  ASSERT_FALSE(enemy->CanAttackByUnit());

  // Ends with the frame in which the target is dropped, so that nothing later can change the count
  // of attackers before it is checked.
  for (int i = 0; i < 30 && soldier->cur_attack_target; ++i) Step();
  EXPECT_FALSE(soldier->cur_attack_target) << "no path leads there";
  EXPECT_TRUE(enemy->CanAttackByUnit()) << "the one who gave up is no longer counted";
}

TEST_F(Soldiers, ASoldierWhoseTargetDiedLeavesItsAttackersAsItLooksForAnother) {
  const Ref<UnitEntity> soldier = Soldier({-10, 0, 0});
  const Ref<UnitEntity> enemy = Soldier({-10, 0, 1}, HeroCamp::Def);
  // Only a free soldier looks for enemies itself; a bound one would keep the dead target and stay
  // in its count.
  soldier->SetFree(true);
  soldier->cur_attack_target = New<UnitAtkTarget>(*enemy);
  for (const Ref<UnitEntity>& attacker : {soldier, Soldier({-12, 0, 0}), Soldier({-14, 0, 0})})
    enemy->AddAttackTarget(*attacker);
  ASSERT_FALSE(enemy->CanAttackByUnit());

  enemy->SetIsInvalid(true);
  soldier->DetectEnemy(0);
  // Marked as living again, so that the answer depends on the attackers: three less the one that
  // left.
  enemy->SetIsInvalid(false);
  EXPECT_TRUE(enemy->CanAttackByUnit()) << "revived, it is no longer counted as the soldier's target";
}

TEST_F(Soldiers, DeathFadesOnlyAnActiveSoldierAndLeavesItsTargetOnce) {
  const Ref<UnitEntity> soldier = Soldier({-10, 0, 0});
  const Ref<UnitEntity> enemy = Soldier({-10, 0, 1}, HeroCamp::Def);
  const Ref<UnitEntity> third = Soldier({-10, 0, 2}, HeroCamp::Def);
  soldier->cur_attack_target = New<UnitAtkTarget>(*enemy);
  const Ref<UnitEntity> fourth = Soldier({-10, 0, 3}, HeroCamp::Def);
  // Two of the three are of the enemy's own camp and count all the same: AddAttackTarget does not
  // look at the camp.
  for (UnitEntity* attacker : {soldier.Get(), third.Get(), fourth.Get()}) enemy->AddAttackTarget(*attacker);
  EXPECT_FALSE(enemy->CanAttackByUnit()) << "three attackers are enough";

  soldier->SetIsInvalid(true);
  // Death may be reported more than once, and the repeat must neither fail nor change the outcome.
  soldier->SetIsInvalid(true);
  EXPECT_TRUE(soldier->IsInvalid());
  EXPECT_TRUE(enemy->CanAttackByUnit()) << "the dead one left its target";
  // This is the soldier's first update, so its state is still None and shows that a dead soldier
  // enters no state at all.
  soldier->OnUpdate();
  EXPECT_EQ(soldier->CurState(), StateEnum::None) << "the dead take no steps";

  Seconds(1.4f);
  EXPECT_EQ(soldier->CloakingValue(), 1) << "it lies 1.5 s before it fades";
  // 2.5 s after death, which is 1 s into a fade of 2 s.
  Seconds(1.1f);
  // Halfway through the fade, eased as every tween of the battle is by default: out-quad, 1 - 0.75.
  EXPECT_NEAR(soldier->CloakingValue(), 0.25f, 0.05f);
  // At 4 s the fade, which ends at 3.5 s, is over.
  Seconds(1.5f);
  EXPECT_FALSE(soldier->GetSceneObject().ActiveSelf());
  EXPECT_EQ(soldier->CloakingValue(), 1) << "the pooled object comes back opaque";

  third->GetSceneObject().SetActive(false);
  third->SetIsInvalid(true);
  // Had it faded, half a second of the fade would have brought the value down to about 0.56.
  Seconds(2);
  EXPECT_EQ(third->CloakingValue(), 1) << "an inactive soldier does not fade";
}

TEST_F(Soldiers, CloakingAboveOneChangesNothing) {
  const Ref<UnitEntity> soldier = Soldier({-10, 0, 0});
  soldier->SetCloakingValue(0.5f, false);
  // A value above 1 is ignored, not cut down to 1: the 0.5 set before it stays.
  soldier->SetCloakingValue(1.5f, false);
  EXPECT_EQ(soldier->CloakingValue(), 0.5f);
  soldier->SetCloakingValue(1, false);
  EXPECT_EQ(soldier->CloakingValue(), 1);
}

// Needs no field, because the mover under test goes in a straight line and asks no mesh for a
// path.
class Leaders : public WorldTest {
 protected:
  Leaders() : WorldTest({RegisterMultiBattleTypes}) { BattleUtilMulti::Instance(); }
};

TEST_F(Leaders, AStraightWalkerStopsOnlyWithinATenthOfItsDestination) {
  Transform& body = SceneObject::Create("Leader")->GetTransform();
  const auto mover = New<CustomMoveAgent>(body, 30);  // half a unit a frame
  std::vector<bool> told;
  mover->SetMoveCallback([&told](bool moving) { told.push_back(moving); });

  mover->MoveTo({});
  mover->Update();
  EXPECT_EQ(told, (std::vector{true, false})) << "its own place: moving, then stopped at the next step";

  told.clear();
  // The steps end at 0.5, 1.0 and 1.5. The nearest are 0.25 off, more than the tenth that counts
  // as arrival, and passing the point does not count.
  mover->MoveTo({0, 0, 1.25f});
  for (int i = 0; i < 3; ++i) {
    Frames();
    mover->Update();
  }
  EXPECT_TRUE(mover->IsMoving()) << "steps of 0.5 pass over the point, 0.25 off it";
  Vector3 reachable;
  // Without a mesh to ask, any point counts as reachable and comes back unchanged.
  EXPECT_TRUE(mover->CalculatePath({9, 9, 9}, reachable));
  EXPECT_EQ(reachable, Vector3(9, 9, 9));
}

}  // namespace
}  // namespace dusk::battle::multi
