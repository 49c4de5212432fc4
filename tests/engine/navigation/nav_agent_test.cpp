/*
 * Puts agents, surfaces and obstacles into a stepped world and watches what frames do to them. A
 * typical test lays ground, adds a surface built from it, places agents, gives them destinations
 * and then runs frames while it measures positions. Agents join a surface as soon as both exist,
 * but a path is first pending and is there once frames have run, so checks on HasPath come after a
 * frame. Objects stay in the scene after a helper returns, even when the caller drops the
 * reference. Two tests near the end drive the same components from Lua.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/ground.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using test::Ground;

// Height is left out because the mesh may lie slightly above or below the floor it was built from.
float Flat(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

class NavAgents : public WorldTest {
 protected:
  NavAgents() : WorldTest({RegisterNavigationTypes}) {}

  /// The ground as a mesh on a scene object, and a surface built from it.
  static Ref<NavMeshSurface> SurfaceOn(const Ground& ground, bool step_automatically = true) {
    // The mesh filter is filled before the surface is added, because no later line here asks for a
    // build and tests use the surface as soon as this returns.
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->SetVertices(ground.Geometry().vertices);
    mesh->SetTriangles(ground.Geometry().indices);
    const Ref<SceneObject> object = SceneObject::Create("Ground");
    object->AddComponent<MeshFilter>()->mesh = mesh;
    const Ref<NavMeshSurface> surface = object->AddComponent<NavMeshSurface>();
    // No frame has run since the surface was added, so the choice holds from the first step on.
    surface->step_automatically = step_automatically;
    return surface;
  }
  /// A 20 by 20 floor with a wall across its middle that leaves a gap at x from 16 to 20.
  static Ref<NavMeshSurface> WalledFloor(bool step_automatically = true) {
    // The wall fills z from 9.5 to 10.5 and stands 2 high. An agent going from z = 2 to z = 18
    // therefore has to pass the gap, which is 4 wide before the agent's radius is taken off both
    // sides.
    Ground ground;
    ground.Floor({0, 0}, {20, 20}).Block({0, 0, 9.5f}, {16, 2, 10.5f});
    return SurfaceOn(ground, step_automatically);
  }

  static Ref<NavMeshAgent> AgentAt(Vector3 position, std::string name = "Agent") {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name));
    // The position comes before the component, since an agent looks for the mesh where it stands
    // when it is added. In the other order it would be looked up at the object's starting
    // position.
    object->GetTransform().SetPosition(position);
    return object->AddComponent<NavMeshAgent>();
  }

  /// Positions after a seeded crowd walk, bit for bit.
  std::vector<Vector3> CrowdWalk(int agents, const Callback<void()>& each_frame) {
    // Three walls on a floor of 30 stand at z = 7.5, 15 and 22.5. The gaps are 30 / 8 = 3.75 wide
    // and lie at the high, the low and again the high end of x.
    Ground ground = Ground::Serpentine(30, 3);
    const Ref<NavMesh> mesh = NavMesh::Build(ground.Geometry());
    const Ref<SceneObject> object = SceneObject::Create("Ground");
    const auto surface = object->AddComponent<NavMeshSurface>();
    surface->SetNavMesh(mesh);
    std::vector<Ref<NavMeshAgent>> crowd;
    for (int i = 0; i < agents; ++i) {
      const Ref<SceneObject> body = SceneObject::Create("Agent");
      // Agent 23 is in row 2 and starts at x = 1.5 + 3 * 2.5 = 9, z = 1.5 + 2 * 1.5 = 4.5. With 30
      // agents the last row is at 4.5, still in front of the first wall, whose near face is at z =
      // 7.
      const int row = i / 10;  // ten agents to a row
      body->GetTransform().SetPosition(
          {1.5f + static_cast<float>(i % 10) * 2.5f, 0, 1.5f + static_cast<float>(row) * 1.5f});
      crowd.push_back(body->AddComponent<NavMeshAgent>());
      // Goals lie behind the last wall, at z from 26.5 to 28.5, so each agent has to wind through
      // all three gaps. The remainders repeat after 21 agents, so agents 0 and 21 share a goal and
      // crowd each other there.
      crowd.back()->SetDestination({28.5f - static_cast<float>(i % 7) * 3, 0, 28.5f - static_cast<float>(i % 3)});
    }
    // 240 frames are 4 seconds at 60 a second. The caller's work is started before the crowd
    // steps, so both compete within the same frame.
    for (int frame = 0; frame < 240; ++frame) {
      each_frame();
      Frames();
    }
    // Positions are copied out before the objects go. The frame after the removals lets a second
    // walk in the same test start without this ground and crowd.
    std::vector<Vector3> positions;
    for (const auto& agent : crowd) positions.push_back(agent->GetTransform().Position());
    object->Destroy();
    for (const auto& agent : crowd) agent->GetSceneObject().Destroy();
    Frames();
    return positions;
  }

  /// Frames until none of the agents has a path any longer.
  [[nodiscard]] bool UntilArrived(std::initializer_list<NavMeshAgent*> agents, float most_seconds = 30) {
    // A frame runs before the first look, and a pending path counts as being on the way, so an
    // agent that was just sent does not pass for arrived. An agent that lost its path or never had
    // one does pass, which is why callers also compare positions.
    for (float time = 0; time < most_seconds; time += 1.0f / 60) {
      Frames();
      if (std::none_of(agents.begin(), agents.end(),
                       [](NavMeshAgent* agent) { return agent->HasPath() || agent->PathPending(); })) {
        return true;
      }
    }
    // Returned after about 1800 frames with the default limit, so an agent that is stuck fails the
    // test instead of hanging it.
    return false;
  }
};

TEST_F(NavAgents, AnAgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  WalledFloor();
  const auto agent = AgentAt({2, 0, 2});
  agent->SetStoppingDistance(0.2f);
  EXPECT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({2, 0, 18}));
  EXPECT_TRUE(agent->PathPending());
  Frames();
  EXPECT_TRUE(agent->HasPath());
  // The straight line is 16 long. By the gap it is about 16.1 to the wall's end near (16.5, 9) and
  // as much again beyond it, so more than 25 shows that the path goes round.
  EXPECT_GT(agent->RemainingDistance(), 25);
  EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);

  float most_x = 0;
  float most_speed = 0;
  // The loop ends on arrival or after 20 seconds. Since either may have ended it, HasPath is
  // checked again below.
  for (int frame = 0; frame < 60 * 20 && agent->HasPath(); ++frame) {
    Frames();
    most_x = std::max(most_x, agent->GetTransform().Position().x);
    most_speed = std::max(most_speed, glm::length(agent->Velocity()));
  }
  EXPECT_FALSE(agent->HasPath());
  EXPECT_GT(most_x, 16) << "it went through the gap";
  // Checks both sides: the agent gets up to its full speed on the way and does not go over it.
  EXPECT_NEAR(most_speed, agent->Speed(), 0.05f);
  // The extra 0.02 is leeway on top of the stopping distance. Height does not count.
  EXPECT_LE(Flat(agent->GetTransform().Position(), {2, 0, 18}), 0.2f + 0.02f);
  EXPECT_EQ(agent->Velocity(), Vector3());
  EXPECT_EQ(agent->RemainingDistance(), 0);
  // It faces the way it last walked, toward -x.
  EXPECT_LT(agent->GetTransform().Forward().x, -0.5f);
}

TEST_F(NavAgents, TwoAgentsCrossingStepAsideForEachOther) {
  SurfaceOn(Ground().Floor({0, 0}, {20, 20}));
  const auto left = AgentAt({3, 0, 10}, "Left");
  const auto right = AgentAt({17, 0, 10}, "Right");
  ASSERT_TRUE(left->SetDestination({17, 0, 10}));
  ASSERT_TRUE(right->SetDestination({3, 0, 10}));
  float nearest = kInfinity;
  // On frame 0 the paths are still pending and HasPath is false. Without the last condition the
  // loop could end before its first frame, and `nearest` would stay infinite and pass the check
  // below.
  for (int frame = 0; frame < 60 * 15 && (left->HasPath() || right->HasPath() || frame == 0); ++frame) {
    Frames();
    nearest = std::min(nearest, Flat(left->GetTransform().Position(), right->GetTransform().Position()));
  }
  // Bodies that just touch are both radii apart. The factor allows a brief overlap of a fifth, but
  // not walking through each other.
  EXPECT_GT(nearest, 0.8f * (left->Radius() + right->Radius()));
  EXPECT_LT(Flat(left->GetTransform().Position(), {17, 0, 10}), 0.1f);
  EXPECT_LT(Flat(right->GetTransform().Position(), {3, 0, 10}), 0.1f);
}

/// Two agents meet head on; whichever has the higher number steps farther aside, from either end.
TEST_F(NavAgents, TheAgentOfHigherPriorityNumberGivesWay) {
  SurfaceOn(Ground().Floor({0, 0}, {20, 20}));
  // The priorities are swapped between the rounds, 0 against 99 and then 99 against 0, so that a
  // habit of one side to give way more cannot pass both.
  for (const int left_priority : {0, 99}) {
    const auto left = AgentAt({3, 0, 10}, "Left");
    // The lanes are 0.2 apart, so the two do not meet exactly head on. Each agent's step aside is
    // measured from its own lane, 10 or 10.2.
    const auto right = AgentAt({17, 0, 10.2f}, "Right");
    left->SetAvoidancePriority(left_priority);
    right->SetAvoidancePriority(99 - left_priority);
    left->SetDestination({17, 0, 10});
    right->SetDestination({3, 0, 10.2f});
    float left_aside = 0;
    float right_aside = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
      Frames();
      left_aside = std::max(left_aside, std::abs(left->GetTransform().Position().z - 10));
      right_aside = std::max(right_aside, std::abs(right->GetTransform().Position().z - 10.2f));
    }
    // One comparison serves both rounds: with priority 99 the left agent must have stepped farther
    // aside, and with priority 0 it must not have.
    EXPECT_EQ(left_aside > right_aside, left_priority == 99) << left_aside << " " << right_aside;
    left->GetSceneObject().Destroy();
    right->GetSceneObject().Destroy();
    // The pair is gone after this frame, so the next round's agents meet nobody else.
    Frames();
  }
}

TEST_F(NavAgents, AStoppedAgentKeepsItsPathAndGoesOnWhenReleased) {
  SurfaceOn(Ground().Floor({0, 0}, {20, 20}));
  const auto agent = AgentAt({2, 0, 10});
  agent->SetDestination({18, 0, 10});
  Seconds(1);
  agent->SetIsStopped(true);
  // Two seconds let the agent brake to a full stop. The position taken afterwards is then compared
  // exactly, so even slow drift would fail.
  Seconds(2);
  EXPECT_EQ(agent->Velocity(), Vector3());
  const Vector3 held = agent->GetTransform().Position();
  Seconds(1);
  EXPECT_EQ(agent->GetTransform().Position(), held);
  EXPECT_TRUE(agent->HasPath());
  agent->SetIsStopped(false);
  EXPECT_TRUE(UntilArrived({agent.Get()}));
  EXPECT_LT(Flat(agent->GetTransform().Position(), {18, 0, 10}), 0.1f);
}

TEST_F(NavAgents, OffTheMeshAnAgentCannotBeSentUntilItIsWarpedOn) {
  const auto surface = SurfaceOn(Ground().Floor({0, 0}, {10, 10}));
  const auto agent = AgentAt({50, 0, 50});
  EXPECT_FALSE(agent->IsOnNavMesh());
  // The reason is logged when the agent is added, before anything is asked of it.
  EXPECT_THAT(TakeLogs(), testing::HasSubstr("too far from the navigation mesh"));
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  // A warp fails when no part of the mesh is near the target, and the agent stays off the mesh.
  EXPECT_FALSE(agent->Warp({60, 0, 60}));
  // The target is half a unit above the floor. The agent is put on the mesh's surface below it,
  // not left in the air.
  ASSERT_TRUE(agent->Warp({5, 0.5f, 5}));
  EXPECT_LT(glm::distance(agent->GetTransform().Position(), Vector3(5, 0, 5)), 0.15f);
  EXPECT_FALSE(agent->SetDestination({50, 0, 5})) << "no point of the mesh is near there";
  EXPECT_TRUE(agent->SetDestination({8, 0, 8}));
  EXPECT_TRUE(UntilArrived({agent.Get()}));

  // Disabled, it leaves the crowd and forgets where it was going.
  agent->SetDestination({1, 0, 1});
  // The frame gets the agent under way before it is disabled, so that there is a destination to
  // forget.
  Frames();
  agent->SetEnabled(false);
  EXPECT_EQ(surface->AgentCount(), 0);
  EXPECT_EQ(agent->Surface(), nullptr);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_EQ(agent->Velocity(), Vector3());
  // Enabling puts it back on the mesh where it stands, without a new warp, but it has to be sent
  // again.
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavAgents, MovingTheTransformOfAnAgentPutsItThereOnItsWay) {
  SurfaceOn(Ground().Floor({0, 0}, {20, 20}));
  const auto agent = AgentAt({2, 0, 2});
  agent->SetDestination({18, 0, 2});
  Frames(10);
  // The jump is 13 across the floor, far more than a frame's walk, so it has to be taken as a move
  // from outside. The destination is kept and the way there starts from the new place.
  agent->GetTransform().SetPosition({2, 0, 15});
  Frames();
  EXPECT_LT(Flat(agent->GetTransform().Position(), {2, 0, 15}), 0.2f);
  EXPECT_TRUE(agent->HasPath() || agent->PathPending());
  EXPECT_TRUE(UntilArrived({agent.Get()}));
  EXPECT_LT(Flat(agent->GetTransform().Position(), {18, 0, 2}), 0.1f);

  // The agent has arrived by now, so this shows that a move off the mesh is noticed without a path
  // as well.
  agent->GetTransform().SetPosition({60, 0, 60});
  Frames();
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_THAT(TakeLogs(), testing::HasSubstr("moved too far from the navigation mesh"));
}

TEST_F(NavAgents, TheSettingsOfEachSurfaceCanBeRead) {
  EXPECT_EQ(NavMeshSurface::GetSettingsCount(), 0);
  // An index is refused while there are no surfaces, so callers have to check the count first.
  EXPECT_THROW(NavMeshSurface::GetSettingsByIndex(0), BadValue);
  const auto surface = SurfaceOn(Ground().Floor({0, 0}, {4, 4}));
  NavMeshBuildSettings second;
  second.agent_type_id = 5;
  const auto other = SurfaceOn(Ground().Floor({0, 0}, {4, 4}));
  other->settings = second;
  // The surface was already built with the default settings when it was added, so the new ones
  // need another build.
  other->Build();
  ASSERT_EQ(NavMeshSurface::GetSettingsCount(), 2);
  // Settings are listed in the order in which the surfaces were added here.
  EXPECT_EQ(NavMeshSurface::GetSettingsByIndex(0).agent_type_id, 0);
  EXPECT_EQ(NavMeshSurface::GetSettingsByIndex(1).agent_type_id, 5);
  EXPECT_EQ(NavMeshSurface::ForAgentType(5), other.Get());
}

TEST_F(NavAgents, AnOwnersClockMovesAgentsOnlyWhenItSteps) {
  const auto surface = SurfaceOn(Ground().Floor({0, 0}, {20, 20}), false);
  const auto agent = AgentAt({2, 0, 10});
  // With so high an acceleration the agent is at full speed almost from its first step, so the
  // distance below follows from speed and time alone.
  agent->SetAcceleration(1000);
  agent->SetDestination({18, 0, 10});
  Frames(30);
  // The height is compared with itself and so left out, while x and z must not have changed at all
  // in 30 frames.
  EXPECT_EQ(agent->GetTransform().Position(), Vector3(2, agent->GetTransform().Position().y, 10));
  for (int i = 0; i < 10; ++i) surface->Step(0.1f);
  // Ten steps of 0.1 make one second. The expected distance is nine tenths of a second's walk, and
  // 0.4 either way leaves room for getting started.
  EXPECT_NEAR(agent->GetTransform().Position().x, 2 + agent->Speed() * 0.9f, 0.4f);
}

TEST_F(NavAgents, AgentsWaitForASurfaceOfTheirTypeAndMoveWithItsMesh) {
  const auto agent = AgentAt({5, 0, 5});
  const auto other_type = AgentAt({6, 0, 6}, "Other");
  // The type is changed after the agent was added, so it is disabled and enabled again to look for
  // a surface under the new type.
  other_type->agent_type_id = 3;
  other_type->SetEnabled(false);
  other_type->SetEnabled(true);
  EXPECT_FALSE(agent->IsOnNavMesh());
  const auto surface = SurfaceOn(Ground().Floor({0, 0}, {10, 10}));
  // No frame has run since the surface was added: a waiting agent of its type joins at once.
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_FALSE(other_type->IsOnNavMesh());
  EXPECT_EQ(surface->AgentCount(), 1);

  // A new mesh takes the agent over where it stands, still on its way.
  agent->SetDestination({9, 0, 9});
  Frames(10);
  const Vector3 there = agent->GetTransform().Position();
  // The new mesh is larger, 12 by 12, but covers the spot where the agent stands, so the agent
  // need not move to stay on it.
  surface->SetNavMesh(NavMesh::Build(Ground().Floor({0, 0}, {12, 12}).Geometry()));
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_LT(Flat(agent->GetTransform().Position(), there), 0.05f);
  EXPECT_TRUE(agent->HasPath() || agent->PathPending());
  EXPECT_TRUE(UntilArrived({agent.Get()}));

  // Without its surface the agent is off the mesh, though it is still enabled itself. It returns
  // with the surface and needs no call of its own.
  surface->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  surface->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavAgents, APathIsCalculatedFromWhereTheAgentStands) {
  Ground ground;
  // The third floor is an island 20 away from the first, so points on it are on the mesh but out
  // of reach.
  ground.Floor({0, 0}, {20, 20}).Block({0, 0, 9.5f}, {16, 2, 10.5f}).Floor({40, 0}, {50, 10});
  SurfaceOn(ground);
  const auto agent = AgentAt({2, 0, 2});
  const Ref<NavMeshPath> path = New<NavMeshPath>();
  ASSERT_TRUE(agent->CalculatePath({2, 0, 18}, *path));
  EXPECT_EQ(path->Status(), NavPathStatus::Complete);
  EXPECT_LT(Flat(path->Corners().back(), {2, 0, 18}), 0.01f);
  // True is returned for a partial path too, so a caller that must reach the goal has to look at
  // the status.
  EXPECT_TRUE(agent->CalculatePath({45, 0, 5}, *path));
  EXPECT_EQ(path->Status(), NavPathStatus::Partial);
  // The same path object is used again, and a failed search empties it, so the corners of the
  // previous search are not left in it.
  EXPECT_FALSE(agent->CalculatePath({100, 0, 100}, *path));
  EXPECT_TRUE(path->Corners().empty());
}

TEST_F(NavAgents, ACarvingObstacleTurnsPathsAsideAndAStandingBodyIsSteeredPast) {
  SurfaceOn(Ground().Floor({0, 0}, {20, 20}));
  const auto pillar = Spawn<NavMeshObstacle>("Pillar");
  pillar->GetTransform().SetPosition({10, 0, 10});
  pillar->radius = 1;
  pillar->SetCarving(true);
  EXPECT_TRUE(pillar->IsCarved());
  Frames();
  const auto agent = AgentAt({2, 0, 10});
  const Ref<NavMeshPath> path = New<NavMeshPath>();
  ASSERT_TRUE(agent->CalculatePath({18, 0, 10}, *path));
  // A straight way has two corners, its start and its end. A third means that the path bends
  // around the hole.
  EXPECT_GE(path->Corners().size(), 3u);

  // Moved less than its threshold, the hole stays; moved farther, it follows.
  pillar->GetTransform().SetPosition({10.05f, 0, 10});
  Frames();
  ASSERT_TRUE(agent->CalculatePath({18, 0, 10}, *path));
  EXPECT_GE(path->Corners().size(), 3u);
  pillar->GetTransform().SetPosition({10, 0, 16});
  Frames();
  ASSERT_TRUE(agent->CalculatePath({18, 0, 10}, *path));
  // At z = 16 the pillar is 6 away from the line the path follows, so the way is straight again,
  // which also shows that the old hole was closed.
  EXPECT_EQ(path->Corners().size(), 2u);

  // Without carving it is a body that agents steer around.
  pillar->GetTransform().SetPosition({10, 0, 10});
  pillar->SetCarving(false);
  pillar->radius = 0.5f;
  EXPECT_FALSE(pillar->IsCarved());
  agent->SetDestination({18, 0, 10});
  float nearest = kInfinity;
  for (int frame = 0; frame < 60 * 10 && agent->HasPath(); ++frame) {
    Frames();
    nearest = std::min(nearest, Flat(agent->GetTransform().Position(), {10, 0, 10}));
  }
  EXPECT_GT(nearest, 0.7f);
  EXPECT_LT(Flat(pillar->GetTransform().Position(), {10, 0, 10}), 1e-4f) << "nothing pushes it";
}

/// A soldier that stops is an obstacle, and one that walks is an agent, as the squad battle uses them.
TEST_F(NavAgents, ASoldierTakesTurnsAsAgentAndAsObstacle) {
  SurfaceOn(Ground().Floor({0, 0}, {20, 20}));
  const auto soldier = AgentAt({10, 0, 10}, "Soldier");
  const auto obstacle = soldier->GetSceneObject().AddComponent<NavMeshObstacle>();
  obstacle->radius = 0.16f;
  // The agent is switched off before the obstacle carves, so that it does not stand in its own
  // hole.
  soldier->SetEnabled(false);
  obstacle->SetCarving(true);
  Frames();
  const auto other = AgentAt({10, 0, 2}, "Other");
  const Ref<NavMeshPath> path = New<NavMeshPath>();
  ASSERT_TRUE(other->CalculatePath({10, 0, 18}, *path));
  EXPECT_GE(path->Corners().size(), 3u) << "the path goes around the standing soldier";

  // The order matters: the obstacle goes first, then a frame lets the hole close, and then the
  // agent comes back. Enabled sooner, it would find no mesh under its feet and could be set down
  // at the edge of the hole.
  obstacle->SetEnabled(false);
  Frames();
  soldier->SetEnabled(true);
  ASSERT_TRUE(soldier->IsOnNavMesh());
  EXPECT_LT(Flat(soldier->GetTransform().Position(), {10, 0, 10}), 0.05f) << "its own hole is mended";
  ASSERT_TRUE(soldier->SetDestination({15, 0, 10}));
  EXPECT_TRUE(UntilArrived({soldier.Get()}));
}

TEST_F(NavAgents, ScriptsSendAgentsAcrossASurface) {
  // The corners are listed in the same order as in Ground's floors, clockwise from above. The walk
  // is sqrt(49 + 25), about 8.6 long, hence more than 8 left after two frames. At speed 5 the 300
  // frames would cover 25, ample to arrive within the stopping distance of 0.1.
  Lua(R"(
    local v = function(x, z) return {x = x, y = 0, z = z} end
    local surface = Native.SceneObject("Ground"):AddComponent(Native.NavMeshSurface)
    surface.NavMesh = Native.NavMesh.Build({v(0, 0), v(0, 10), v(10, 10), v(10, 0)}, {0, 1, 2, 0, 2, 3})
    local body = Native.SceneObject("Walker")
    body.Transform.Position = v(1, 1)
    local agent = body:AddComponent(Native.NavMeshAgent)
    agent.Speed, agent.StoppingDistance = 5, 0.1
    agent.ObstacleAvoidanceType = Native.ObstacleAvoidanceType.LowQualityObstacleAvoidance
    assert(agent.IsOnNavMesh and surface.AgentCount == 1)
    assert(agent:SetDestination(v(8, 6)))
    frames(2)
    assert(agent.HasPath and agent.RemainingDistance > 8 and agent.Velocity.x > 0)
    frames(300)
    local at = body.Transform.Position
    assert(not agent.HasPath and math.abs(at.x - 8) < 0.15 and math.abs(at.z - 6) < 0.15, at.x .. " " .. at.z)
    local path = Native.NavMeshPath()
    assert(agent:CalculatePath(v(1, 9), path) and path.Status == Native.NavMeshPathStatus.PathComplete)
    local stone = Native.SceneObject("Stone"):AddComponent(Native.NavMeshObstacle)
    stone.Carving = true
    assert(stone.IsCarved)
  )");
}

TEST_F(NavAgents, ScriptsAreRefusedABodyTooLargeOrFastToStepAndTheLargestAllowedStillSteps) {
  // Each setting refuses values below 0 or over its limit, infinity among them, and names itself
  // and the limit in the error. The first agent then keeps the largest values, apart from the
  // priority, and steps for half a second among two ordinary ones. Lua's pairs gives no fixed
  // order, so the settings must not depend on each other's.
  Lua(R"(
    local v = function(x, z) return {x = x, y = 0, z = z} end
    local surface = Native.SceneObject("Ground"):AddComponent(Native.NavMeshSurface)
    surface.NavMesh = Native.NavMesh.Build({v(0, 0), v(0, 40), v(40, 40), v(40, 0)}, {0, 1, 2, 0, 2, 3})
    local agents = {}
    for i = 1, 3 do
      local body = Native.SceneObject("Walker")
      body.Transform.Position = v(10 * i, 10)
      agents[i] = body:AddComponent(Native.NavMeshAgent)
    end
    local agent = agents[1]
    for name, most in pairs({Radius = 10, Height = 100, Speed = 100, Acceleration = 1000, StoppingDistance = 1000,
                             AngularSpeed = 3600, AvoidancePriority = 99}) do
      for _, wrong in ipairs({-1, most + 1, 46341, math.huge}) do
        local ok, error = pcall(function() agent[name] = wrong end)
        assert(not ok and tostring(error):find(name .. " must lie from 0 to " .. most, 1, true), name .. ": " .. tostring(error))
      end
      agent[name] = most
      assert(agent[name] == most, name)
    end
    agent.AvoidancePriority = 50
    for _, other in ipairs(agents) do assert(other:SetDestination(v(20, 30))) end
    frames(30)
  )");
}

TEST_F(NavAgents, AMeshIsBuiltFromABoundedNumberOfTriangles) {
  // 3 * 65536 + 3 = 196611 indices are one triangle too many. Each of them points at the one
  // vertex there is, so nothing but their number can be refused.
  Lua(R"(
    local vertices, indices = {{x = 0, y = 0, z = 0}}, {}
    for i = 1, 3 * (1 << 16) + 3 do indices[i] = 0 end
    local ok, error = pcall(Native.NavMesh.Build, vertices, indices)
    assert(not ok and tostring(error):find("indices must hold at most 196608 entries, got 196611", 1, true), error)
  )");
  // The same limit holds for callers in C++, who get BadNavMesh.
  NavMeshGeometry many{{Vector3()}, std::vector<int>(3 * (NavMeshGeometry::kMostTriangles + 1), 0), {}};
  EXPECT_THROW(NavMesh::Build(many), BadNavMesh);
}

TEST_F(NavAgents, ACrowdWalksTheSameWhateverTheWorkersDo) {
  const auto alone = CrowdWalk(30, [] {});
  EXPECT_GT(Flat(alone[0], {1.5f, 0, 1.5f}), 8) << "they made their way";
  int answered = 0;
  // The extra searches run on a mesh of their own, so they can disturb the crowd through shared
  // workers but not through its mesh.
  const Ref<NavMesh> busy = NavMesh::Build(Ground::Serpentine(30, 3).Geometry());
  const auto beside = CrowdWalk(30, [&] {
    // Eight searches a frame are started and not waited for. The callbacks write to a local
    // variable, so they must all have run before the test returns.
    for (int i = 0; i < 8; ++i) busy->FindPathAsync({1, 0, 1}, {29, 0, 29}, {}, [&](const NavPath&) { ++answered; });
  });
  EXPECT_GT(answered, 0);
  // The positions are compared exactly, without tolerance, so any influence of timing on the steps
  // shows up.
  EXPECT_TRUE(alone == beside);
  // 8 * 240 = 1920 answers are due, and some may still be outstanding when the walk ends.
  ASSERT_TRUE(RunUntil([&] { return answered == 8 * 240; }));
}

}  // namespace
}  // namespace dusk
