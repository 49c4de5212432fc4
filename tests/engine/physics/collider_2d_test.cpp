/*
 * Casts 2D rays at shapes whose hits can be worked out by hand, first at one collider alone and
 * then through Physics2D, which chooses among those in the world. Changes to a transform, a layer
 * or the enabled state count from the next cast on, with no call in between.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/collider.h"

#include "support/world_test.h"

namespace dusk {
namespace {

class Colliders2D : public WorldTest {
 protected:
  Colliders2D() : WorldTest({RegisterPhysicsTypes}) {}
};

TEST_F(Colliders2D, ABoxTurnsAndACircleScalesWithItsTransform) {
  const auto box = Spawn<BoxCollider2D>();
  box->size = {2, 1};
  box->GetTransform().SetPosition({10, 0, 5});
  // Turned a quarter about z: its long side now runs along y, its short one along x.
  box->GetTransform().SetEulerAngles({0, 0, 90});
  // The direction has a length of 4, yet the distance comes back in world units. The box has its
  // centre at x 10 and half its short side is 0.5, so the hit lies at 9.5. Half its long side is
  // 1, so a ray at y 0.9 hits and one at 1.1 misses.
  const auto hit = box->Raycast({0, 0}, {4, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 9.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
  EXPECT_TRUE(box->Raycast({0, 0.9f}, {1, 0}));
  EXPECT_FALSE(box->Raycast({0, 1.1f}, {1, 0}));

  const auto circle = Spawn<CircleCollider2D>();
  circle->offset = {0, 1};
  circle->radius = 1;
  circle->GetTransform().SetPosition({0, 4, 0});
  circle->GetTransform().SetLocalScale({3, 1, 1});
  // The larger scale, 3, applies to the radius, and the offset puts the centre at y 5, so the
  // lowest point of the circle is at y 2.
  const auto round = circle->Raycast({0, 0}, {0, 1});
  ASSERT_TRUE(round);
  EXPECT_NEAR(round->distance, 2, 1e-4f);
  EXPECT_NEAR(round->normal.y, -1, 1e-4f);

  // A ray from inside hits where it starts; one that points away, has no direction, or is too short misses.
  const auto inside = circle->Raycast({0, 5}, {1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->distance, 0);
  EXPECT_EQ(inside->point, Vector2(0, 5));
  EXPECT_FALSE(circle->Raycast({0, 0}, {0, -1}));
  EXPECT_FALSE(circle->Raycast({0, 0}, {0, 0}));
  EXPECT_FALSE(circle->Raycast({0, 0}, {0, 1}, 1.9f));
  EXPECT_FALSE(circle->Raycast({NAN, 0}, {0, 1}));
}

TEST_F(Colliders2D, TheNearestEnabledColliderOnALayerAskedForIsHit) {
  const auto near = Spawn<CircleCollider2D>();
  near->GetTransform().SetPosition({3, 0, 0});
  const auto far = Spawn<BoxCollider2D>();
  far->GetTransform().SetPosition({6, 0, 0});
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0})->collider, near);
  // This circle is still the nearer one, but a cast that names no layers passes over this layer.
  near->GetSceneObject().SetLayer(Layers::kIgnoreRaycast);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0})->collider, far);
  far->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
  Lua(R"(
    local hit = Native.Physics2D.Raycast({x = 0, y = 0}, {x = 1, y = 0})
    assert(hit == nil)
  )");
}

}  // namespace
}  // namespace dusk
