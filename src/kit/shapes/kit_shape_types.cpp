/*
 * Registers the shape and repaint types, with their fields and methods, in the type registry. The
 * strings are the names that the registry knows them by, and they need not match the C++ names, as
 * `m_Material` for `material` shows. Renaming a C++ member therefore leaves its registered name
 * alone, while editing a string changes it. Base classes are registered ahead of the classes that
 * derive from them.
 */
#include "engine/core/types/describe.h"
#include "kit/runtime/kit_runtime.h"
#include "kit/shapes/repaint.h"
#include "kit/shapes/shapes.h"

namespace dusk::kit {

void RegisterKitShapeTypes(TypeRegistry& types) {
  // `BaseBehaviour`, the base of the shapes and of `Repaint`, belongs to the kit runtime.
  types.Include(RegisterKitRuntimeTypes);

  types.Enum<UVGenerator>(
      "Quenor.Shapes.MeshBuilderBase+UVGenerator",
      {{"None", UVGenerator::None}, {"Zero", UVGenerator::Zero}, {"Stretch", UVGenerator::Stretch}});
  // Registered as flags because the values are separate bits, 2 and 4, and may be combined: both
  // together are 6.
  types.Flags<MeshOptimization>(
      "Quenor.Shapes.MeshBuilderBase+MeshOptimization",
      {{"OptimizeVertices", MeshOptimization::OptimizeVertices}, {"Antialising", MeshOptimization::Antialising}});
  types.Record<SortingLayerAndOrder>("Quenor.SortingLayerAndOrder")
      .Field("layerID", &SortingLayerAndOrder::layer_id)
      .Field("order", &SortingLayerAndOrder::order);
  types.Class<Shape2DBehaviour, BaseBehaviour>("Quenor.Shapes.Shape2DBehaviour")
      .Field("m_Material", &Shape2DBehaviour::material)
      .Field("sorting", &Shape2DBehaviour::sorting)
      .Property("InstanceMaterial", &Shape2DBehaviour::InstanceMaterial)
      .Method("SetDirty", &Shape2DBehaviour::SetDirty)
      .Method("RebuildImmediate", &Shape2DBehaviour::RebuildImmediate)
      .Method("Clear", &Shape2DBehaviour::Clear);
  // The colour is read and written through its accessors, not through a member pointer like the
  // other fields.
  types.Class<ColoredShape2D, Shape2DBehaviour>("Quenor.Shapes.ColoredShape2D")
      .Field("color", &ColoredShape2D::GetColor, &ColoredShape2D::SetColor);
  types.Class<Mesh2D, ColoredShape2D>("Quenor.Shapes.Mesh2D")
      .Field("vertices", &Mesh2D::vertices)
      .Field("triangles", &Mesh2D::triangles)
      .Field("optimization", &Mesh2D::optimization)
      .Field("uvGenerator", &Mesh2D::uv_generator);
  types.Class<QSquircle2D, ColoredShape2D>("Quenor.Shapes.QSquircle2D")
      .Field("size", &QSquircle2D::size)
      .Field("corner", &QSquircle2D::corner);
  types.Record<QLine>("Quenor.Shapes.QLine").Field("points", &QLine::points).Field("thickness", &QLine::thickness);
  types.Class<QLine2D, ColoredShape2D>("Quenor.Shapes.QLine2D")
      .Field("line", &QLine2D::line)
      .Method("AddPoint", &QLine2D::AddPoint);

  types.Interface<IRepaintSetColor>("Quenor.Colors.IRepaintSetColor").Method("SetColor", &IRepaintSetColor::SetColor);
  types.Class<Repaint, BaseBehaviour>("Quenor.Colors.Repaint");
  // The interface is listed beside the base class, since `Repaint` itself does not implement it.
  types.Class<TintRepaint, Repaint, IRepaintSetColor>("Quenor.Colors.TintRepaint")
      .Field("multiplier", &TintRepaint::multiplier);
}

}  // namespace dusk::kit
