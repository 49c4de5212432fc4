/*
 * Registers the outline components with the type registry, tying text names to C++ members,
 * getters, setters and methods. `DescribeOutline` is the entry point and calls a helper for each
 * of the three renderers, while the two small body classes are described in place. The names are
 * plain strings, so renaming a C++ member does not change the name it is registered under.
 */
#include "engine/core/types/describe.h"
#include "match3/board/outline/frame_renderers.h"
#include "match3/board/outline/slots_body.h"

namespace dusk::match3 {
namespace {

using kit::int2;
using Cells = std::vector<int2>;

// The first six fields go through setters, which request a rebuild when the value really changes.
// The last three point straight at members, so writing them requests nothing by itself, and the
// new value shows in the next build.
void DescribeSlotRenderer(TypeRegistry& types) {
  using R = SlotRenderer;
  types.Class<R, kit::ColoredShape2D>("QMatchThree.Core.SlotRenderer")
      .Field("m_Color", &R::GetColor, &R::SetColor)
      .Field("m_Offset", &R::Offset, &R::SetOffset)
      .Field("m_OuterCornerRadius", &R::OuterCornerRadius, &R::SetOuterCornerRadius)
      .Field("m_InnerCornerRadius", &R::InnerCornerRadius, &R::SetInnerCornerRadius)
      .Field("m_OuterCornerDetails", &R::OuterCornerDetails, &R::SetOuterCornerDetails)
      .Field("m_InnerCornerDetails", &R::InnerCornerDetails, &R::SetInnerCornerDetails)
      .Field("fromSlotCenter", &R::from_slot_center)
      .Field("optimizeMesh", &R::optimize_mesh)
      .Field("slotBaseUV", &R::slot_base_uv)
      .Method("Rebuild", &R::Rebuild)
      .Method("AddPoints", &R::AddPoints)
      .Method("GetSlots", &R::GetSlots)
      .Method("TestShape", &R::TestShape)
      .Method("TestLine", &R::TestLine);
}

// `Rebuild` has two overloads here, so `Overload` has to pick one. The version that takes cells is
// registered, and the one without arguments is not.
void DescribeFrame(TypeRegistry& types) {
  using R = SlotRendererLegacy;
  types.Class<R, MeshBody>("QMatchThree.Core.SlotRendererLegacy")
      .Field("rewriteMaterial", &R::rewrite_material)
      .Field("color", &R::color)
      .Field("offsetLeft", &R::offset_left)
      .Field("offsetRight", &R::offset_right)
      .Field("offsetTop", &R::offset_top)
      .Field("offsetBottom", &R::offset_bottom)
      .Field("sizeLeft", &R::size_left)
      .Field("sizeRight", &R::size_right)
      .Field("sizeTop", &R::size_top)
      .Field("sizeBottom", &R::size_bottom)
      .Field("innerMesh", &R::inner_mesh)
      .Field("oTL", &R::o_tl)
      .Field("oTR", &R::o_tr)
      .Field("oBL", &R::o_bl)
      .Field("oBR", &R::o_br)
      .Field("iTL", &R::i_tl)
      .Field("iTR", &R::i_tr)
      .Field("iBL", &R::i_bl)
      .Field("iBR", &R::i_br)
      .Field("BL", &R::b_l)
      .Field("BR", &R::b_r)
      .Field("BB", &R::b_b)
      .Field("BT", &R::b_t)
      .Method("Rebuild", Overload<Cells>(&R::Rebuild))
      .Method("Clear", &R::Clear)
      .Method("Test", &R::Test);
}

// Both overloads of `Rebuild` share one name and differ in their parameters: none, or the vertical
// and then the horizontal segments. The fields are plain members, so a changed value reaches the
// mesh with the next `Rebuild`.
void DescribeWalls(TypeRegistry& types) {
  using R = BorderRenderer;
  types.Class<R, MeshBody>("QMatchThree.Core.BorderRenderer")
      .Field("verticalBorders", &R::vertical_borders)
      .Field("horizontalBorders", &R::horizontal_borders)
      .Field("vBorderOffset", &R::v_border_offset)
      .Field("vBorderScale", &R::v_border_scale)
      .Field("hBorderOffset", &R::h_border_offset)
      .Field("hBorderScale", &R::h_border_scale)
      .Field("corners", &R::corners)
      .Field("cornerOffset", &R::corner_offset)
      .Field("cornerScale", &R::corner_scale)
      .Field("vB", &R::v_b)
      .Field("hB", &R::h_b)
      .Field("cR", &R::c_r)
      .Method("Rebuild", Overload<>(&R::Rebuild))
      .Method("Rebuild", Overload<Cells, Cells>(&R::Rebuild))
      .Method("Clear", &R::Clear);
}

}  // namespace

void DescribeOutline(TypeRegistry& types) {
  DescribeSlotRenderer(types);
  // Described before the two renderers that name it as their base. They register their own fields
  // and leave `material` and `sorting` to this entry.
  types.Class<MeshBody, kit::SpaceObject>("QMatchThree.Core.MeshBody")
      .Field("material", &MeshBody::material)
      .Field("sorting", &MeshBody::sorting);
  DescribeFrame(types);
  DescribeWalls(types);
  types.Class<SlotsBody, kit::SpaceObject>("QMatchThree.Core.SlotsBody")
      .Field("slotRenderer", &SlotsBody::slot_renderer)
      .Field("slotBackground", &SlotsBody::slot_background)
      .Field("oddSlotColor", &SlotsBody::odd_slot_color)
      .Field("evenSlotColor", &SlotsBody::even_slot_color)
      .Method("Rebuild", &SlotsBody::Rebuild);
}

}  // namespace dusk::match3
