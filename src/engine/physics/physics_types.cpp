/*
 * Describes the colliders, the hit records and the static queries, both solid and flat, to the
 * type registry. Base colliders come before the shapes derived from them, which add only their own
 * size or radius. Members are bound directly in most places; the ray casts go through lambdas that
 * take the greatest distance as `Unbounded` and pass it on.
 */
#include "engine/core/types/describe.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/loop/world.h"

namespace dusk {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Include(RegisterSceneTypes);

  // `Bounds` is bound to the virtual `WorldBounds`, so reading it on any collider runs the
  // override of its actual shape.
  types.Class<Collider, Component>("Engine.Collider")
      .Field("Center", &Collider::center)
      .Field("IsTrigger", &Collider::is_trigger)
      .Property("Bounds", &Collider::WorldBounds)
      .Method("Raycast", [](Collider& self, const Ray& ray, Unbounded most) { return self.Raycast(ray, most); })
      .Defaults(kInfinity);
  types.Class<BoxCollider, Collider>("Engine.BoxCollider").Field("Size", &BoxCollider::size);
  types.Class<SphereCollider, Collider>("Engine.SphereCollider").Field("Radius", &SphereCollider::radius);

  types.Record<RaycastHit>("Engine.RaycastHit")
      .Field("Collider", &RaycastHit::collider)
      .Field("Point", &RaycastHit::point)
      .Field("Normal", &RaycastHit::normal)
      .Field("Distance", &RaycastHit::distance);
  // The defaults line up with the last parameters: two values for the ray casts, one for
  // `OverlapBox`. They repeat those in the header, since neither lambdas nor function pointers
  // carry them.
  types.Statics("Engine.Physics")
      .Static("Raycast",
              [](const Ray& ray, Unbounded most, LayerMask layers) { return Physics::Raycast(ray, most, layers); })
      .Defaults(kInfinity, Physics::kDefaultRaycastLayers)
      .Static("RaycastAll",
              [](const Ray& ray, Unbounded most, LayerMask layers) { return Physics::RaycastAll(ray, most, layers); })
      .Defaults(kInfinity, Physics::kDefaultRaycastLayers)
      .Static("OverlapBox", &Physics::OverlapBox)
      .Defaults(Physics::kDefaultRaycastLayers);

  // Origin and direction are separate arguments here, as the flat casts take no `Ray`.
  types.Class<Collider2D, Component>("Engine.Collider2D")
      .Field("Offset", &Collider2D::offset)
      .Method("Raycast", [](Collider2D& self, Vector2 origin, Vector2 direction,
                            Unbounded most) { return self.Raycast(origin, direction, most); })
      .Defaults(kInfinity);
  types.Class<BoxCollider2D, Collider2D>("Engine.BoxCollider2D").Field("Size", &BoxCollider2D::size);
  types.Class<CircleCollider2D, Collider2D>("Engine.CircleCollider2D").Field("Radius", &CircleCollider2D::radius);
  types.Record<RaycastHit2D>("Engine.RaycastHit2D")
      .Field("Collider", &RaycastHit2D::collider)
      .Field("Point", &RaycastHit2D::point)
      .Field("Normal", &RaycastHit2D::normal)
      .Field("Distance", &RaycastHit2D::distance);
  // The default mask leaves out the `kIgnoreRaycast` layer; a caller who wants it must pass a
  // mask.
  types.Statics("Engine.Physics2D")
      .Static("Raycast", [](Vector2 origin, Vector2 direction, Unbounded most,
                            LayerMask layers) { return Physics2D::Raycast(origin, direction, most, layers); })
      .Defaults(kInfinity, Physics2D::kDefaultRaycastLayers);
}

}  // namespace dusk
