#include "engine/core/types/describe.h"
#include "engine/physics/collider.h"
#include "engine/scene/loop/world.h"

namespace dusk {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Include(RegisterSceneTypes);

  types.Class<Collider, Component>("Engine.Collider")
      .Field("Center", &Collider::center)
      .Field("IsTrigger", &Collider::is_trigger)
      .Property("Bounds", &Collider::WorldBounds)
      .Method("Raycast", &Collider::Raycast)
      .Defaults(kInfinity);
  types.Class<BoxCollider, Collider>("Engine.BoxCollider").Field("Size", &BoxCollider::size);
  types.Class<SphereCollider, Collider>("Engine.SphereCollider").Field("Radius", &SphereCollider::radius);

  types.Record<RaycastHit>("Engine.RaycastHit")
      .Field("Collider", &RaycastHit::collider)
      .Field("Point", &RaycastHit::point)
      .Field("Normal", &RaycastHit::normal)
      .Field("Distance", &RaycastHit::distance);
  types.Statics("Engine.Physics")
      .Static("Raycast", &Physics::Raycast)
      .Defaults(kInfinity, Physics::kDefaultRaycastLayers)
      .Static("RaycastAll", &Physics::RaycastAll)
      .Defaults(kInfinity, Physics::kDefaultRaycastLayers)
      .Static("OverlapBox", &Physics::OverlapBox)
      .Defaults(Physics::kDefaultRaycastLayers);
}

}  // namespace dusk
