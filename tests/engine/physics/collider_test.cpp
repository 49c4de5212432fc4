/*
 * Tests 3D colliders at three levels: rays at a single shape, casts and overlaps through Physics
 * over all that is in the world, and TriggerContacts, which compares what a collider meets now
 * with what it met at the last call. Each Track therefore builds on the one before it, and the
 * order of the steps in that test matters.
 */
#include "engine/physics/collider.h"
#include "support/world_test.h"

namespace dusk {
namespace {

class Colliders : public WorldTest {
 protected:
  Colliders() : WorldTest({RegisterPhysicsTypes}) {}
};

TEST_F(Colliders, ABoxFollowsItsTransform) {
  const auto box = Spawn<BoxCollider>();
  box->center = {1, 0, 0};
  box->size = {2, 1, 1};
  box->GetTransform().SetLocalScale({2, 1, 1});
  box->GetTransform().SetEulerAngles({0, -90, 0});
  box->GetTransform().SetPosition({0, 0, 10});
  // The size of 2 is scaled to 4 along local x and the centre moves to 2, so the box reaches from
  // 0 to 4 there. The turn of -90 about y lays local x along world z, which gives z 10 to 14.
  EXPECT_LT(glm::distance(box->WorldBounds().Max(), Vector3(0.5f, 0.5f, 14)), 1e-4);

  // The direction is 5 long, but the distance is in world units: from z 20 to the face at z 14 is
  // 6. With a reach of 5.9 the same ray falls short.
  const auto hit = box->Raycast({{0, 0, 20}, {0, 0, -5}});
  if (!hit) FAIL() << "the ray missed";
  EXPECT_NEAR(hit->distance, 6, 1e-4);
  EXPECT_NEAR(hit->normal.z, 1, 1e-4);
  EXPECT_FALSE(box->Raycast({{0, 0, 20}, {0, 0, -1}}, 5.9f));

  // In turn: past the side at x 0.5, from inside the box, pointing away from it, without a
  // direction, and with an origin that is not a number.
  const Ray misses[] = {
      {{0.6f, 0, 0}, kForward}, {{0, 0, 12}, kForward}, {{0, 0, 20}, kForward}, {{}, {}}, {{NAN, 0, 0}, kForward}};
  for (const Ray& ray : misses) EXPECT_FALSE(box->Raycast(ray)) << ray.origin.x << " " << ray.origin.z;
}

TEST_F(Colliders, AFlatBoxAndAScaledSphereAreHit) {
  const auto flat = Spawn<BoxCollider>();
  flat->size = {1, 1, 0};
  // A box without depth is still hit, at its plane z 0, exactly 3 from the start.
  EXPECT_THAT(flat->Raycast({{0.2f, 0, -3}, kForward}), testing::Optional(testing::Field(&RaycastHit::distance, 3)));

  const auto sphere = Spawn<SphereCollider>();
  // The scale of greatest size counts, without its sign, so the radius is 0.5 * 10 = 5. At x 3 the
  // surface lies at z -4, because 3, 4 and 5 make a right triangle, and that is 6 from z -10. A
  // ray that starts inside misses.
  sphere->GetTransform().SetLocalScale({1, -10, 1});
  EXPECT_THAT(sphere->Raycast({{3, 0, -10}, kForward}),
              testing::Optional(testing::Field(&RaycastHit::distance, testing::FloatEq(6))));
  EXPECT_FALSE(sphere->Raycast({{5.1f, 0, -10}, kForward}));
  EXPECT_FALSE(sphere->Raycast({{0, 0, -1}, kForward}));
}

TEST_F(Colliders, CastsTakeTheNearestEnabledColliderOfTheLayers) {
  // The spheres have a radius of 0.5, so the one at z 5 is hit at 4.5 and a reach of 4 does not
  // get there. The mask 1 << 8 leaves only layer 8, and -1 lets in every layer, so the sphere at z
  // 2 that a plain cast passes over comes first.
  Lua(R"(
    local function place(z, layer)
      local object = Native.SceneObject("at" .. z)
      object.Layer, object.Transform.Position = layer, {x = 0, y = 0, z = z}
      return object:AddComponent(Native.SphereCollider)
    end
    local far, near, ignored = place(9, 8), place(5, 0), place(2, 2)
    local ray, physics = {origin = {x = 0, y = 0, z = 0}, direction = {x = 0, y = 0, z = 1}}, Native.Physics
    assert(physics.Raycast(ray).Collider == near and physics.Raycast(ray).Point.z == 4.5)
    assert(physics.Raycast(ray, 100, 1 << 8).Collider == far and physics.Raycast(ray, 4) == nil)
    assert(physics.RaycastAll(ray, 100, -1)[1].Collider == ignored)
    near.Enabled = false
    assert(physics.Raycast(ray).Collider == far)
    far.SceneObject:DestroyImmediate()
    assert(physics.Raycast(ray) == nil))");
}

TEST_F(Colliders, ABoxFindsTheEnabledCollidersItMeets) {
  const auto near = Spawn<SphereCollider>("Near");
  near->GetTransform().SetPosition({1, 0, 0});
  const auto touching = Spawn<BoxCollider>("Touching");
  touching->GetTransform().SetPosition({0, 1.5f, 0});
  const auto far = Spawn<BoxCollider>("Far");
  far->GetTransform().SetPosition({0, 0, 5});
  const auto ignored = Spawn<BoxCollider>("Ignored");
  ignored->GetSceneObject().SetLayer(Layers::kIgnoreRaycast);
  // Joins the names in the order found, so the expectations check the order as well.
  const auto names = [](const std::vector<Ref<Collider>>& found) {
    std::string text;
    for (const Ref<Collider>& collider : found) text += collider->Name() + " ";
    return text;
  };
  // A box of size 2 about the origin ends at y 1, just where the box at y 1.5 begins, and such a
  // touch counts as a meeting.
  EXPECT_EQ(names(Physics::OverlapBox({{}, {2, 2, 2}})), "Near Touching ");
  near->SetEnabled(false);
  EXPECT_EQ(names(Physics::OverlapBox({{}, {2, 2, 2}})), "Touching ");
  EXPECT_EQ(names(Physics::OverlapBox({{}, {2, 2, 2}}, kAllLayers)), "Touching Ignored ");
}

TEST_F(Colliders, TriggerContactsTellWhatEntersAndLeavesOnlyWhereATriggerTakesPart) {
  const auto own = Spawn<BoxCollider>("Own");
  const auto trigger = Spawn<BoxCollider>("Trigger");
  trigger->is_trigger = true;
  const auto solid = Spawn<BoxCollider>("Solid");
  Spawn<BoxCollider>("Beside");
  own->GetSceneObject().AddComponent<SphereCollider>();  // its own object's colliders never count
  TriggerContacts contacts;
  const auto names = [](const std::vector<Ref<Collider>>& found) {
    std::string text;
    for (const Ref<Collider>& collider : found) text += collider->Name() + " ";
    return text;
  };

  TriggerContacts::Changes changes = contacts.Track(*own);
  EXPECT_EQ(names(changes.entered), "Trigger ") << "two solid boxes are no contact";
  EXPECT_TRUE(contacts.Track(*own).entered.empty()) << "a contact enters once";

  trigger->GetTransform().SetPosition({0, 0, 5});
  // Once the tracked collider is itself a trigger, the solid boxes it already overlapped become
  // contacts, though nothing but the trigger has moved.
  own->is_trigger = true;
  changes = contacts.Track(*own);
  EXPECT_EQ(names(changes.entered), "Solid Beside ");
  EXPECT_EQ(names(changes.exited), "Trigger ");

  // Beside is still enabled here, and leaves only because its owner is disabled.
  solid->SetEnabled(false);
  own->SetEnabled(false);
  changes = contacts.Track(*own);
  EXPECT_EQ(names(changes.exited), "Solid Beside ") << "a disabled collider leaves, and so does a disabled owner";
}

}  // namespace
}  // namespace dusk
