/*
 * Tests cars that follow a spline and the lights that hold them, by building a small scene,
 * letting frames or seconds pass and reading the components' fields. The fixture lays one road,
 * and its helpers place cars by their distance along it and lights by their z. Cars notice lights
 * and each other through box colliders, so box sizes and start distances decide when something
 * happens. The bounds test assigns the fields through Lua instead, because it checks the error
 * text that a refused value gives.
 */
#include "world/map/traffic/spline_cars.h"

#include <cmath>

#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk::world {
namespace {

/// A straight road along +z, with cars and lights on it.
class SplineCars : public WorldTest {
 protected:
  SplineCars() : WorldTest({RegisterTrafficTypes}) {
    road_ = Spawn<SplinePath>("Road");
    // The path starts at the origin and runs 100 along z, so a car's distance along it is also its
    // z, and cars and lights can be placed on one scale.
    road_->points = {{0, 0, 0}, {0, 0, 100}};
  }

  Ref<TrafficCar> Car(float distance, float max_speed = 3, float max_force = 0.05f) {
    const Ref<SceneObject> object = SceneObject::Create("Car");
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    box->is_trigger = true;
    // Nothing here assigns car->animator: the car gets it from this child, and the red light test
    // reads the "status" it sets there.
    SceneObject::Create("Body", object->GetTransform())->AddComponent<Animator>();
    const Ref<TrafficCar> car = object->AddComponent<TrafficCar>();
    car->spline_path = road_;
    car->distance_travelled = distance;
    car->max_speed = max_speed;
    car->max_force = max_force;
    // A fixed interval lets a test tell by when a waiting car must have looked again.
    car->check_time = 0.5f;
    car->SetForce(max_force);
    return car;
  }

  /// A light whose trigger covers z from `z` − 2 to `z` + 2 while red.
  Ref<TrafficLight> Light(float z, float red, float green) {
    const Ref<SceneObject> object = SceneObject::Create("Light");
    object->GetTransform().SetPosition({0, 0, z});
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    box->size = {4, 4, 4};
    const Ref<TrafficLight> light = object->AddComponent<TrafficLight>();
    light->red = red;
    light->green = green;
    light->red_light = SceneObject::Create("Red", object->GetTransform());
    light->green_light = SceneObject::Create("Green", object->GetTransform());
    return light;
  }

  static bool Shown(const Weak<SceneObject>& object) { return Ref<SceneObject>(object)->ActiveInHierarchy(); }

  Ref<SplinePath> road_;
};

TEST_F(SplineCars, SpeedChangesByOneForceAFrameWhateverTheFrameTime) {
  // The limit is no multiple of the force 0.05, so the third step has to be cut short: 0.05, 0.1,
  // then 0.12 instead of 0.15.
  const auto car = Car(0, 0.12f);
  Frames(2, 0.5f);
  EXPECT_FLOAT_EQ(car->speed, 0.1f);
  // The speed rises before the car moves, so the first frame already covers 0.05 × 0.5 and the sum
  // is 0.075.
  EXPECT_FLOAT_EQ(car->distance_travelled, 0.05f * 0.5f + 0.1f * 0.5f);
  EXPECT_NEAR(car->GetTransform().Position().z, car->distance_travelled, 1e-5f);
  Frames(3, 0.001f);
  EXPECT_FLOAT_EQ(car->speed, 0.12f) << "never past the limit";

  car->Brake();
  // Braking pulls with twice max_force. The limit on force holds only upwards, so the whole −0.1
  // takes effect and 0.12 falls to 0.02 in one frame.
  EXPECT_FLOAT_EQ(car->force, -0.1f);
  Frames();
  EXPECT_FLOAT_EQ(car->speed, 0.02f);
  Frames();
  EXPECT_FLOAT_EQ(car->speed, 0) << "never below 0";

  car->force = 5;  // a force beyond the limit still adds only `maxForce`
  Frames();
  EXPECT_FLOAT_EQ(car->speed, 0.05f);
}

TEST_F(SplineCars, ACarWithoutAPathDoesNothing) {
  const auto car = Car(0);
  car->spline_path = {};
  car->Brake();
  // A place off the road shows up a car that still writes its position from a spline.
  car->GetTransform().SetPosition({1, 2, 3});
  Frames(60);
  EXPECT_EQ(car->speed, 0);
  EXPECT_EQ(car->stop_time, 0) << "not even its checks";
  EXPECT_EQ(car->GetTransform().Position(), Vector3(1, 2, 3));
}

TEST_F(SplineCars, ALightAlternatesItsPhasesAndItsTrigger) {
  const auto light = Light(50, 1, 2);
  const Ref<BoxCollider> box = light->Collider();
  Seconds(0.5f);
  EXPECT_TRUE(box->is_trigger);
  EXPECT_FALSE(light->IsPassing());
  EXPECT_TRUE(Shown(light->red_light));
  EXPECT_FALSE(Shown(light->green_light));

  Seconds(1);
  EXPECT_TRUE(light->IsPassing());
  EXPECT_FALSE(box->is_trigger);
  // Green clears the trigger flag and also lifts the box by 10. With a height of 4 it then spans y
  // from 8 to 12, above cars on the road.
  EXPECT_EQ(box->center, Vector3(0, 10, 0));
  EXPECT_FALSE(Shown(light->red_light));
  EXPECT_TRUE(Shown(light->green_light));

  // In all 0.5 + 1 + 1.6 = 3.1 s have passed, so the light is about 0.1 s into its second red and
  // elapse_time has started again.
  Seconds(1.6f);  // past the period of 3 s
  EXPECT_TRUE(box->is_trigger);
  EXPECT_EQ(box->center, light->OldCenter());
  EXPECT_LT(light->elapse_time, 0.2f);
}

TEST_F(SplineCars, ARedLightHoldsACarUntilItTurnsGreenAndTheCarsNextCheck) {
  // The trigger spans z from 8 to 12 and the car starts short of it at 6, so it must drive in and
  // come to rest before the far edge.
  const auto light = Light(10, 4, 4);
  const auto car = Car(6);
  Seconds(2);
  EXPECT_TRUE(car->stopped);
  EXPECT_EQ(car->speed, 0);
  const float held_at = car->distance_travelled;
  EXPECT_LT(held_at, 12);
  const Ref<Animator> body = car->animator;
  EXPECT_EQ(body->GetInteger("status"), 1) << "braking";

  Seconds(2.2f);  // green begins at 4 s: the trigger leaves, but the car waits for its check
  EXPECT_FALSE(car->stopped);
  EXPECT_EQ(car->distance_travelled, held_at);
  // This is longer than the check interval of 0.5 s, so one check surely falls within it.
  Seconds(0.6f);
  EXPECT_GT(car->distance_travelled, held_at);
  EXPECT_EQ(body->GetInteger("status"), 0);
}

TEST_F(SplineCars, ACarEnteringALightExactlyAtTheEndOfRedStops) {
  const auto light = Light(10, 1, 1);
  light->SetEnabled(false);  // frozen at the last instant of red
  light->Collider()->is_trigger = true;
  // The elapsed time equals the red time, so the car stops only if that instant still counts as
  // red.
  light->elapse_time = 1;
  // The front of the car's box is at 8.1, already inside the trigger that begins at 8.
  const auto car = Car(7.6f);
  Frames(2);
  EXPECT_TRUE(car->stopped);
}

TEST_F(SplineCars, CarsBrakeForACarAheadUnlessItIsBrakingOrTheyAreHeld) {
  struct Case {
    const char* what;
    bool ahead_braking;
    bool held;
    bool brakes;
  };
  for (const Case& test :
       {Case{"a driving car ahead", false, false, true}, Case{"a braking car ahead", true, false, false},
        Case{"held by a light", false, true, false}}) {
    const auto ahead = Car(20.6f, 0);  // stands still: its box reaches back to 20.1
    if (test.ahead_braking) ahead->stop_time = 0.1f;
    // Puts the next check of the car ahead far beyond the 60 frames, so that its state stays as
    // the case set it.
    ahead->check_time = 100;
    // The front of this car is at 19.5, which leaves a gap of 0.6 to close.
    const auto behind = Car(19);
    behind->stopped = test.held;
    Frames(60);  // the boxes meet after some 37 frames
    EXPECT_EQ(behind->force < 0, test.brakes) << test.what;
    ahead->GetSceneObject().Destroy();
    behind->GetSceneObject().Destroy();
    // Lets the destroyed cars go before the next case puts two new ones at the same distances.
    Frames();
  }
}

TEST_F(SplineCars, ARandomPathPutsTheCarOnOneOfItsPathsAtADistanceInRange) {
  // The highest possible draw must pick the last path and the upper end of the range.
  Random::Replace([] { return ~0U; });
  const auto other = Spawn<SplinePath>("Other");
  const Ref<SceneObject> object = SceneObject::Create("Car");
  // The path and distance are chosen on activation, so the object stays inactive until paths and
  // range are filled in.
  object->SetActive(false);
  const auto car = object->AddComponent<TrafficCar>();
  const auto random = object->AddComponent<TrafficPathRandom>();
  random->paths = {road_, other};
  random->range = {3, 8};
  object->SetActive(true);
  EXPECT_EQ(Ref<SplinePath>(car->spline_path), other);
  EXPECT_NEAR(car->distance_travelled, 8, 1e-3f);
  EXPECT_EQ(random->Car(), car);
  EXPECT_GE(car->check_time, 0.5f);
  EXPECT_LE(car->check_time, 1.8f);
}

TEST_F(SplineCars, SpeedsForcesAndTimesAreBoundedSoThatACarStaysOnItsRoad) {
  const auto car = Car(0);
  Scripts().Globals().Set("car", car);
  struct Case {
    const char* member;
    const char* value;
    const char* refusal;  // none for a value that is taken
  };
  // Both ends of a range are accepted. Since braking uses twice maxForce, a maxForce of 1000 needs
  // a force down to −2000, while upwards force ends at 1000.
  const Case cases[] = {
      {"maxSpeed", "1000", nullptr},
      {"maxSpeed", "1000.5", "maxSpeed must lie from 0 to 1000, got 1000.5"},
      {"maxSpeed", "3.4e38", "maxSpeed must lie from 0 to 1000"},
      {"maxSpeed", "-1", "maxSpeed must lie from 0 to 1000, got -1"},
      {"maxForce", "1000", nullptr},
      {"maxForce", "3.4e38", "maxForce must lie from 0 to 1000"},
      {"force", "-2000", nullptr},
      {"force", "-2001", "force must lie from -2000 to 1000, got -2001"},
      {"speed", "1e30", "speed must lie from 0 to 1000"},
      {"checkTime", "-0.5", "checkTime must lie from 0 to 86400, got -0.5"},
      {"distanceTravelled", "math.huge", "distanceTravelled must lie from"},
  };
  for (const Case& test : cases) {
    const std::string error = LuaError(Format("car.{0} = {1}", test.member, test.value));
    if (test.refusal) {
      EXPECT_THAT(error, testing::HasSubstr(test.refusal)) << test.member << " = " << test.value;
    } else {
      EXPECT_EQ(error, "") << test.member << " = " << test.value;
    }
  }
  EXPECT_THAT(LuaError("car:SetForce(1e38)"), testing::HasSubstr("force must lie from -2000 to 1000"));

  // At the largest speed and force the car drives, brakes and loops round its road, and stays a point on it.
  car->end_of_path_instruction = EndOfPathInstruction::Loop;
  Lua("car.maxSpeed, car.maxForce, car.force = 1000, 1000, 1000");
  // At speed 1000 a frame of 0.5 s covers 500, five times the length of the road, so one step has
  // to wrap more than once.
  Frames(600, 0.5f);
  Lua("car:SetForce(-2000)");
  Frames(2);
  const Vector3 at = car->GetTransform().Position();
  EXPECT_TRUE(std::isfinite(car->distance_travelled) && std::isfinite(at.z) && at.z >= 0 && at.z <= 100) << at.z;
}

}  // namespace
}  // namespace dusk::world
