/*
 * Enters the classes of the level map in the type registry, each under a full dotted name and with
 * the class it derives from. DescribeMap is the way in: it runs the two helpers of the unnamed
 * namespace, then describes the buttons, the map, its space and the show button itself. Fields and
 * methods are bound by member pointer, but the quoted names are independent of the C++ ones, so
 * renaming a member leaves its entry as it was.
 */
#include "engine/core/types/describe.h"
#include "match3/content/map/level_map_space.h"

namespace dusk::match3 {
namespace {

// The private camera link is left out, and so is Initialize with the interface that it comes from.
void DescribeParallax(TypeRegistry& types) {
  using Parallax = ParallaxTweenAnimator;
  types.Class<Parallax, kit::BaseBehaviour>("QMatchThree.Core.ParallaxTweenAnimator")
      .Field("pivot", &Parallax::pivot)
      .Field("top", &Parallax::top)
      .Field("bottom", &Parallax::bottom)
      .Field("clamped", &Parallax::clamped)
      .Field("easing", &Parallax::easing)
      .Field("position", &Parallax::position)
      .Field("topPosition", &Parallax::top_position)
      .Field("bottomPosition", &Parallax::bottom_position)
      .Field("rotation", &Parallax::rotation)
      .Field("topRotation", &Parallax::top_rotation)
      .Field("bottomRotation", &Parallax::bottom_rotation)
      .Field("scale", &Parallax::scale)
      .Field("topScale", &Parallax::top_scale)
      .Field("bottomScale", &Parallax::bottom_scale)
      .Field("color", &Parallax::color)
      .Field("topColor", &Parallax::top_color)
      .Field("bottomColor", &Parallax::bottom_color)
      .Method("ApplyTop", &Parallax::ApplyTop)
      .Method("ApplyBottom", &Parallax::ApplyBottom)
      .Method("SetTopFromCurrent", &Parallax::SetTopFromCurrent)
      .Method("SetBottomFromCurrent", &Parallax::SetBottomFromCurrent)
      .Method("Inverse", &Parallax::Inverse);
}

void DescribeLocations(TypeRegistry& types) {
  // The field holds places in the object's own space, while GetPoint answers in the world, so
  // values of the two must not be mixed without TransformPoint or its inverse.
  types.Class<LevelMapPointsProvider, kit::UIBehaviour>("QMatchThree.Core.LevelMapPointsProvider")
      .Field("points", &LevelMapPointsProvider::points)
      .Method("GetPoint", &LevelMapPointsProvider::GetPoint)
      .Method("GetPoints", &LevelMapPointsProvider::GetPoints)
      .Method("TransformPoint", &LevelMapPointsProvider::TransformPoint)
      .Method("InverseTransformPoint", &LevelMapPointsProvider::InverseTransformPoint);
  // The three properties have no setter and are computed from the fields at each read. With top 5,
  // bottom 0, a top offset of 2 and a bottom offset of -1, Edges is 0 to 5, VisibleEdges 0 to 7
  // and Length 5.
  types.Class<LevelMapLocationBody, SpaceObject>("QMatchThree.Core.LevelMapLocationBody")
      .Field("pointsProvider", &LevelMapLocationBody::points_provider)
      .Field("top", &LevelMapLocationBody::top)
      .Field("bottom", &LevelMapLocationBody::bottom)
      .Field("visibilityOffsetTop", &LevelMapLocationBody::visibility_offset_top)
      .Field("visibilityOffsetBottom", &LevelMapLocationBody::visibility_offset_bottom)
      .Field("Width", &LevelMapLocationBody::width)
      .Property("Edges", &LevelMapLocationBody::Edges)
      .Property("VisibleEdges", &LevelMapLocationBody::VisibleEdges)
      .Property("Length", &LevelMapLocationBody::Length);
  types.Class<LevelMapLocation, kit::SpacePhysicalItem>("QMatchThree.Core.LevelMapLocation");
}

}  // namespace

void DescribeMap(TypeRegistry& types) {
  DescribeParallax(types);
  DescribeLocations(types);
  types.Class<LevelButtonBody, SpaceObject>("QMatchThree.Core.LevelButtonBody")
      .Field("stars", &LevelButtonBody::stars)
      .Method("SetText", &LevelButtonBody::SetText)
      .Method("SetStars", &LevelButtonBody::SetStars);
  types.Class<LevelButton, kit::SpacePhysicalItem>("QMatchThree.Core.LevelButton");

  // CurrentOrder belongs to the class and not to one map, and it can be written as well as read.
  types.Class<LevelMap, kit::GameEntity>("QMatchThree.Seasons.LevelMap")
      .StaticProperty("CurrentOrder", &LevelMap::CurrentOrder, &LevelMap::SetCurrentOrder);
  types.Class<LevelMapSpace, Space>("QMatchThree.Core.LevelMapSpace")
      .Static("SetLevels", &LevelMapSpace::SetLevels)
      .Static("Open", &LevelMapSpace::Open)
      .Static("Close", &LevelMapSpace::Close);
  // Two functions share the name Show: a member without arguments and a static one that takes a
  // string. Overload picks each by its parameters, as the bare name would be ambiguous.
  types.Class<LevelMapShowButton, kit::Behaviour>("QMatchThree.Core.LevelMapShowButton")
      .Field("levelMapID", &LevelMapShowButton::level_map_id)
      .Method("Show", Overload<>(&LevelMapShowButton::Show))
      .Static("Show", Overload<std::string>(&LevelMapShowButton::Show));
}

}  // namespace dusk::match3
