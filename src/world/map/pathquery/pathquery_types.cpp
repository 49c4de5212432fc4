/*
 * Registers the path queries with the type registry: the static functions and constants of Recast,
 * and the components RecastProvider and RecastAreaDebug. The navigation types are included first.
 * Nothing is computed here; each entry forwards to the C++ member it names.
 */
#include "engine/assets/asset.h"
#include "engine/core/types/describe.h"
#include "engine/navigation/nav_mesh.h"
#include "world/map/pathquery/recast_provider.h"

namespace dusk::world {

void RegisterPathQueryTypes(TypeRegistry& types) {
  types.Include(RegisterNavigationTypes);
  // Where a name has several overloads, Overload picks the one for scripts. FindPath and
  // RecastGetTriangles are offered only in the form that takes a handle; the forms that take a
  // NavMeshTable stay in C++, for the workers.
  types.Statics("Recast")
      .StaticProperty("RecastDLL", [] { return std::string(Recast::RecastDLL); })
      .StaticProperty("MAX_POLYS", [] { return Recast::MAX_POLYS; })
      .StaticProperty("IsSupport", [] { return Recast::IsSupport; })
      .StaticProperty("Extents", &Recast::Extents)
      .Static("LoadMesh", Overload<const TextAsset&>(&Recast::LoadMesh))
      .Static("LoadMesh", Overload<const std::string&>(&Recast::LoadMesh))
      .Static("RecastLoadLong", &Recast::RecastLoadLong)
      .Static("RecastGetLong", &Recast::RecastGetLong)
      .Static("RecastClear", &Recast::RecastClear)
      .Static("RecastGetTriCount", &Recast::RecastGetTriCount)
      .Static("RecastGetTriangles", Overload<Recast::Handle>(&Recast::RecastGetTriangles))
      .Static("RecastFind", &Recast::RecastFind)
      .Static("RecastFindNearestPoint", &Recast::RecastFindNearestPoint)
      .Static("RecastFindRandomPointAroundCircle", &Recast::RecastFindRandomPointAroundCircle)
      .Static("RecastFindRandomPoint", &Recast::RecastFindRandomPoint)
      .Static("SetExtents", &Recast::SetExtents)
      .Static("FindPath", Overload<Recast::Handle, Vector2, Vector2>(&Recast::FindPath))
      .Static("FindPathEx", &Recast::FindPathEx)
      .Static("FindPathAsync", &Recast::FindPathAsync)
      .Static("GetTrianglesAsync", &Recast::GetTrianglesAsync);
  // FindPathAsync and GetTrianglesAsync exist on Recast too, where they also work without a
  // provider by answering at once with an empty result.
  types.Class<RecastProvider, Component>("RecastProvider")
      .StaticProperty("Instance", &RecastProvider::Instance)
      .Method("FindPathAsync", &RecastProvider::FindPathAsync)
      .Method("GetTrianglesAsync", &RecastProvider::GetTrianglesAsync)
      .Method("Clear", &RecastProvider::Clear)
      .Static("GetKey", &RecastProvider::GetKey);
  types.Class<RecastAreaDebug, Component>("RecastAreaDebug").Method("SetDebugAreaId", &RecastAreaDebug::SetDebugAreaId);
}

}  // namespace dusk::world
