#include "engine/core/maths/random.h"
#include "engine/core/system/thread_pool.h"
#include "engine/core/types/type_info.h"
#include "troops_fixture.h"

namespace dusk::world {
namespace {

constexpr float kDt = 0.1f;

struct Walker {
  VehicleProps props;
  SteerForTarget target;
  SteerForward forward;
  Vector3 position{0};
  Quaternion rotation{};
  bool moved = false, turned = false;

  Walker() {
    props.enabled = true;
    props.maxSpeed = 5;
    props.maxForce = 100;
    props.accelerationRate = 2;
    props.decelerationRate = 2;
    props.turnTime = 0;
    props.minSpeedForTurning = 0.1f;
  }
  void Step() { JobSteeringSystem::Step(props, target, forward, position, rotation, moved, turned, kDt, {1, 0, 1}); }
};

TEST(SteeringStep, AVehicleWithNoPullIsPutOnItsTarget) {
  struct Case {
    const char* what;
    Vector3 target;
    float arrival_radius;
    float weight;
  };
  for (const Case& c : {Case{"within the arrival zone: 1.9 units, against a squared radius of 4", {0, 0, 1.9f}, 4, 1},
                        {"of no weight, far away", {30, 0, 40}, 0, 0}}) {
    Walker w;
    w.props.center = {0, 0.5f, 0};
    w.props.arrivalRadius = c.arrival_radius;
    w.target.target = c.target;
    w.target.weight = c.weight;
    w.forward.enabled = false;
    w.Step();
    EXPECT_EQ(w.position, c.target) << c.what << ": exactly, without the centre";
    EXPECT_FALSE(w.props.canMove) << c.what;
    EXPECT_EQ(w.props.targetSpeed, 0) << c.what;
  }
  Walker outside;
  outside.props.arrivalRadius = 4;
  outside.target.target = {0, 0, 2.1f};
  outside.Step();
  EXPECT_TRUE(outside.props.canMove) << "2.1 units lies outside a squared radius of 4";
}

TEST(SteeringStep, SpeedEasesTowardTheLimitedPullAndMovesAlongTheFacing) {
  Walker w;
  w.target.target = {0, 0, 10};
  w.Step();
  // Pull (0, 0, 10) over mass 1: target speed 10, goal 5; from 0 by 5 × rate 2 × 0.1 = 1.
  EXPECT_FLOAT_EQ(w.props.targetSpeed, 10);
  EXPECT_FLOAT_EQ(w.props.speed, 1);
  EXPECT_FLOAT_EQ(w.position.z, 0.1f) << "the new speed along the current facing";
  EXPECT_EQ(w.props.orientationVelocity, Vector3(0, 0, 1)) << "standing still, it keeps its facing";
  w.Step();
  EXPECT_FLOAT_EQ(w.props.speed, 1 + (5 - 1) * 0.2f);

  // A limit on force / mass, and a rate whose share of a step is above 1 overshoots.
  Walker limited;
  limited.props.maxForce = 2;
  limited.props.mass = 2;
  limited.props.accelerationRate = 15;
  limited.target.target = {0, 0, 10};
  limited.Step();
  EXPECT_FLOAT_EQ(limited.props.targetSpeed, 2);
  EXPECT_FLOAT_EQ(limited.props.speed, 3) << "0 + 2 × 15 × 0.1";
}

TEST(SteeringStep, WithoutSeekingItStaysAndTurnsTowardTheWantedFacing) {
  Walker w;
  w.target.enabled = false;
  w.forward.desiredForward = {1, 0, 0};
  w.Step();
  EXPECT_EQ(w.position, Vector3(0));
  EXPECT_EQ(w.props.orientationVelocity, Vector3(0, 0, 1)) << "its speed was 0 when the step began";
  EXPECT_EQ(w.rotation * kForward, Vector3(0, 0, 1));
  EXPECT_GT(w.props.speed, 0);
  w.Step();
  EXPECT_EQ(w.position, Vector3(0)) << "it never moves";
  ASSERT_TRUE(w.turned);
  const Vector3 facing = w.rotation * kForward;
  EXPECT_NEAR(facing.x, 1, 1e-5f);

  // Seeking wins over the wanted facing.
  Walker seeking;
  seeking.target.target = {0, 0, 10};
  seeking.forward.desiredForward = {100, 0, 0};
  seeking.Step();
  EXPECT_EQ(seeking.props.desiredVelocity, Vector3(0, 0, 10));
}

class Steering : public TroopsTest {};

TEST_F(Steering, RecordsRefuseAMassOfZeroAndNegativeLimits) {
  // The summed force is divided by the mass: 0 made every position NaN.
  const TypeInfo& props = TypeOf<VehicleProps>();
  for (const auto& [field, value, refusal] : std::vector<std::tuple<std::string, double, std::string>>{
           {"mass", 0, "mass must be more than 0, got 0"},
           {"mass", -1, "mass must be more than 0, got -1"},
           {"maxSpeed", -1, "maxSpeed must be at least 0, got -1"},
           {"maxForce", -0.5, "maxForce must be at least 0, got -0.5"}}) {
    try {
      props.CheckField(field, Value(value));
      ADD_FAILURE() << field << " took " << value;
    } catch (const BadValue& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(refusal));
    }
  }
  EXPECT_NO_THROW(props.CheckField("mass", Value(0.5)));
}

TEST_F(Steering, RebuildsListEveryVehicleOfEnabledGroupsInOrder) {
  const Troop a = MakeTroop(3, 0);
  const Troop b = MakeTroop(2, 0, {10, 0, 0});
  Frames();
  ASSERT_EQ(System().VehicleCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const Ref<Vehicle>& vehicle = i < 3 ? a.soldiers[static_cast<size_t>(i)] : b.soldiers[static_cast<size_t>(i - 3)];
    EXPECT_EQ(vehicle->props.index, i);
    EXPECT_EQ(vehicle->steerForTarget.index, i);
    EXPECT_EQ(System().PropsAt(i).index, i);
    EXPECT_EQ(vehicle->VehicleGroup.Get(), (i < 3 ? a : b).formation->vehicleGroup.Get());
  }
  EXPECT_EQ(b.formation->vehicleGroup->line.index, 1);
  EXPECT_EQ(a.soldiers[0]->holdPos, Vector3(0, 0, 0));
  EXPECT_EQ(a.soldiers[2]->holdPos, Vector3(2, 0, 0));

  // A disabled group is left out at the next rebuild, which a leaving group causes.
  a.formation->vehicleGroup->SetEnabled(false);
  Frames();
  EXPECT_EQ(System().VehicleCount(), 5) << "disabling alone rebuilds nothing";
  b.formation->GetSceneObject().Destroy();
  Frames(2);
  EXPECT_EQ(System().VehicleCount(), 0);
}

TEST_F(Steering, SoldiersWalkOntoTheirPlacesOnlyWhileTheCameraIsAboveLevelZero) {
  const Troop troop = MakeTroop(8, 0, {5, 0, 5});
  const Vector3 start = troop.soldiers[5]->GetTransform().Position();
  camera->SetDxf(200);  // level 0
  Seconds(1);
  EXPECT_EQ(troop.soldiers[5]->GetTransform().Position(), start);
  camera->SetDxf(800);
  Seconds(6);
  for (size_t i = 0; i < troop.soldiers.size(); ++i) {
    const Vector3 got = troop.soldiers[i]->GetTransform().Position();
    const Vector3 place = troop.places[i]->Position();
    EXPECT_LT(glm::distance(got, place), 0.06f) << i;
    EXPECT_NEAR(troop.soldiers[i]->GetTransform().Forward().y, 0, 1e-5f) << "upright";
  }
}

TEST_F(Steering, SoldiersWhoseTemplateIsDisabledStandUntilTheyAreEnabled) {
  const auto disabled = [](Vehicle& vehicle) { vehicle.props.enabled = false; };
  const Troop listed = MakeTroop(2, 0, {5, 0, 5}, {0, 0, -3}, disabled);
  // This one's soldiers are counted before the first rebuild, as a script that sets the troop's state does.
  const Troop counted = MakeTroop(2, 0, {-5, 0, 5}, {0, 0, -3}, disabled);
  EXPECT_EQ(counted.formation->AllUnits().size(), 2u);
  const Vector3 start = listed.soldiers[1]->GetTransform().Position();
  Seconds(1);
  ASSERT_EQ(System().VehicleCount(), 4);
  for (const int slot : {1, 3})
    EXPECT_FALSE(System().PropsAt(slot).enabled) << slot << " listed as its template made it";
  EXPECT_EQ(listed.soldiers[1]->GetTransform().Position(), start);
  EXPECT_TRUE(listed.soldiers[1]->props.enabled) << "the component takes its group's state";
  for (const Troop* troop : {&listed, &counted}) troop->formation->SetVehicleEnable(true);
  Seconds(6);
  for (const Troop* troop : {&listed, &counted}) {
    EXPECT_LT(glm::distance(troop->soldiers[1]->GetTransform().Position(), troop->places[1]->Position()), 0.06f);
  }
}

TEST_F(Steering, SoldiersFollowTheirPlacesWhenThePlacesOrTheirParentMove) {
  const Troop troop = MakeTroop(8, 0, {5, 0, 5});
  Seconds(6);
  // The row of places moves as a whole, and one place moves alone: the steps see both.
  troop.places[0]->Parent()->SetLocalPosition({4, 0, -3});
  troop.places[3]->SetLocalPosition({-2, 0, 6});
  Seconds(8);
  for (size_t i = 0; i < troop.soldiers.size(); ++i) {
    EXPECT_LT(glm::distance(troop.soldiers[i]->GetTransform().Position(), troop.places[i]->Position()), 0.06f) << i;
  }
}

TEST_F(Steering, QueuedRecordsGoToTheirVehiclesCurrentSlots) {
  const Troop a = MakeTroop(2, 0);
  const Troop b = MakeTroop(2, 0, {10, 0, 0});
  Frames();
  ASSERT_EQ(b.soldiers[1]->props.index, 3);

  // The script's record names slot 3, that is b's second soldier; then a leaves, and the rebuild comes before the
  // records apply. Of two records for one vehicle and kind, the later one wins; a record for a slot past the arrays,
  // or with -1, is dropped.
  System().RemoveVehicleGroup(*a.formation->vehicleGroup);
  VehicleProps fast = b.soldiers[1]->props;
  fast.maxSpeed = 7;
  System().SetVehicleProps(fast);
  fast.maxSpeed = 9;
  System().SetVehicleProps(fast);
  VehicleProps nowhere = fast;
  nowhere.index = 40;
  System().SetVehicleProps(nowhere);
  nowhere.index = -1;
  System().SetVehicleProps(nowhere);
  b.soldiers[0]->props.mass = 4;
  b.soldiers[0]->UpdateProps();
  Frames();  // the rebuild moves b to slots 0 and 1, then the records apply
  ASSERT_EQ(System().VehicleCount(), 2);
  EXPECT_EQ(System().PropsAt(1).maxSpeed, 9);
  EXPECT_EQ(System().PropsAt(1).index, 1);
  EXPECT_EQ(System().PropsAt(0).mass, 4) << "a rebuild stages each vehicle's own current record";

  // A vehicle that is gone takes its queued record with it.
  b.soldiers[1]->props.maxSpeed = 1;
  b.soldiers[1]->UpdateProps();
  b.soldiers[1]->DestroyImmediate();
  Frames();
  EXPECT_EQ(System().PropsAt(1).maxSpeed, 9);
}

TEST_F(Steering, AVehicleMadeWhereAGoneOneLayKeepsItsOwnQueuedRecords) {
  // While the camera is at level 0 nothing applies the queue, so a record can wait there for frames, past its
  // vehicle's end and freeing; a vehicle made later in the same memory is another vehicle all the same.
  Troop gone = MakeTroop(1, 0);
  Frames();
  camera->SetDxf(200);
  gone.soldiers[0]->props.maxSpeed = 1;
  gone.soldiers[0]->UpdateProps();
  gone.formation->GetSceneObject().Destroy();
  gone = {};
  Frames(2);

  // Objects of one size mostly take the memory freed last (a sanitizer's allocator keeps it back): either way the new
  // vehicle's record holds, and the gone one's is dropped.
  const Troop made = MakeTroop(1, 0);
  System().ScheduleJobs(kDt);  // the rebuild lists the new vehicle
  made.soldiers[0]->props.maxSpeed = 6;
  made.soldiers[0]->UpdateProps();
  System().CompleteJobs();
  ASSERT_EQ(System().VehicleCount(), 1);
  EXPECT_EQ(System().PropsAt(0).maxSpeed, 6);
}

TEST_F(Steering, StepsGiveTheSameResultsOnOneThreadAsOnEight) {
  const auto run = [this](size_t threads) {
    ThreadPool pool(threads);
    const Ref<JobSteeringSystem> system = New<JobSteeringSystem>(Vector3(1, 0, 1));
    system->SetWorkers(&pool);
    const Troop troop = MakeTroop(300, 0, {0, 0, 0}, {0.5f, 0, -2});
    manager->JobSteeringSystem()->RemoveVehicleGroup(*troop.formation->vehicleGroup);
    system->AddVehicleGroup(*troop.formation->vehicleGroup);
    for (int step = 0; step < 30; ++step) {
      system->ScheduleJobs(1.0f / 30);
      system->CompleteJobs();
    }
    std::vector<std::pair<Vector3, Quaternion>> poses;
    for (const Ref<Vehicle>& soldier : troop.soldiers) {
      poses.emplace_back(soldier->GetTransform().Position(), soldier->GetTransform().Rotation());
    }
    system->ReleaseJobs();
    troop.formation->GetSceneObject().Destroy();
    return poses;
  };
  const auto one = run(1);
  const auto eight = run(8);
  ASSERT_EQ(one.size(), eight.size());
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].first, eight[i].first) << i;
    EXPECT_EQ(one[i].second, eight[i].second) << i;
  }
  EXPECT_NE(one[5].first, Vector3(1, 0, 1) + Vector3(0.5f, 0, -2)) << "they moved";
}

}  // namespace
}  // namespace dusk::world

namespace dusk::world {
namespace {

/// Seeded: troops come and go, soldiers die and are switched off, records are queued and the camera crosses level 0,
/// all while the steps run on the workers. Every slot the arrays hold still names itself.
TEST_F(Steering, TroopsComeAndGoWhileTheJobsRun) {
  Random::Seed(118);
  std::vector<Troop> troops;
  for (int frame = 0; frame < 240; ++frame) {
    const int roll = Random::Range(0, 12);
    if (roll == 0 || troops.empty()) {
      troops.push_back(MakeTroop(Random::Range(1, 40), 4, {Random::Range(-20.0f, 20.0f), 0, 0}));
      troops.back().formation->InitRand(Random::Range(1, 1000), false);
    } else if (roll == 1) {
      const size_t gone = static_cast<size_t>(Random::Range(0, static_cast<int>(troops.size())));
      troops[gone].formation->GetSceneObject().Destroy();
      troops.erase(troops.begin() + static_cast<std::ptrdiff_t>(gone));
    } else if (roll == 2) {
      Troop& troop = troops[static_cast<size_t>(Random::Range(0, static_cast<int>(troops.size())))];
      troop.soldiers[static_cast<size_t>(Random::Range(0, static_cast<int>(troop.soldiers.size())))]
          ->GetSceneObject()
          .Destroy();
    } else if (roll == 3) {
      troops.front().formation->SetVehicleEnable(Random::Range(0, 2) == 0);
    } else if (roll == 4) {
      troops.back().formation->SetHealth(Random::Value(), static_cast<float>(Random::Range(0, 2)) * 0.3f);
    } else if (roll == 5) {
      troops.back().formation->SetState(Random::Range(0, 2) == 0 ? "Shoot" : "Run", 0.1f);
    } else if (roll == 6) {
      camera->SetDxf(Random::Range(0, 3) == 0 ? 200 : 800);
    } else if (roll == 7) {
      VehicleProps props;
      props.index = Random::Range(-1, System().VehicleCount() + 5);
      props.enabled = true;
      System().SetVehicleProps(props);
    }
    Frames();
  }
  camera->SetDxf(800);
  Frames();
  EXPECT_GT(System().VehicleCount(), 0);
  for (int i = 0; i < System().VehicleCount(); ++i) EXPECT_EQ(System().PropsAt(i).index, i);
  TakeLogs();
}

}  // namespace
}  // namespace dusk::world
