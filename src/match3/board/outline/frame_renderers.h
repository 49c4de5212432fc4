#pragma once
// Components that draw textured pieces along the edges of cells: a frame around the board, and walls inside it.

#include "kit/base/values/grid.h"
#include "kit/runtime/items/physical_item.h"
#include "kit/shapes/shapes.h"

namespace dusk::match3 {

/// A body with a mesh of its own. Adds the mesh filter and the renderer that its object lacks.
class MeshBody : public kit::SpaceObject {
 public:
  /// Empty before the first build.
  Ref<Mesh> mesh;
  Ref<Material> material;
  kit::SortingLayerAndOrder sorting;

 protected:
  MeshBody() = default;

  /// Empties the mesh and hands it to the filter. A new one is named after the object, with that suffix.
  Mesh& ResetMesh(std::string_view suffix);
  void SetUpRenderer(bool with_material);
};

/// The board's frame, cut from a sheet. The second set of texture coordinates holds the cut, and (-1, 0) on the cells.
class SlotRendererLegacy final : public MeshBody {
 public:
  // These three take effect in its next update.
  void AddSlot(kit::int2 cell);
  void AddSlots(const std::vector<kit::int2>& cells);
  void Rebuild(std::vector<kit::int2> cells);
  void Rebuild() { is_dirty_ = true; }
  void RebuildImmediate();
  void Clear();
  /// A shape by which to judge the settings of a template.
  void Test();

  // In cells; 0 for a side that is not straight.
  float BorderSize(kit::Side side) const;
  float EdgeOffset(kit::Side side) const;
  // These throw for a side of the wrong kind.
  Rect OuterCornerRect(kit::Side side) const;
  Rect InnerCornerRect(kit::Side side) const;
  Rect BorderRect(kit::Side side) const;

  bool rewrite_material = false;
  Color color = Color::White();
  /// How far open edges move inward, in cells.
  float offset_left = 0, offset_right = 0, offset_top = 0, offset_bottom = 0;
  /// The width of the pieces, in cells; 0 leaves that side bare.
  float size_left = 0, size_right = 0, size_top = 0, size_bottom = 0;
  /// Whether the cells themselves are drawn.
  bool inner_mesh = true;
  /// The cuts of convex corners, concave corners and edges.
  Rect o_tl, o_tr, o_bl, o_br;
  Rect i_tl, i_tr, i_bl, i_br;
  Rect b_l, b_r, b_b, b_t;

 private:
  void Update() override;

  std::vector<kit::int2> slots_;
  bool is_dirty_ = false;
};

/// The walls between cells: a quad for each segment, and a post at each open end of a run. Lengths are in cells.
class BorderRenderer final : public MeshBody, public kit::IOnAnimateHandler {
 public:
  /// A vertical segment is the left edge of its cell, and a horizontal one the bottom edge.
  void Rebuild(std::vector<kit::int2> vertical, std::vector<kit::int2> horizontal);
  void Rebuild();
  void Clear();
  void OnAnimate() override { Rebuild(); }

  std::vector<kit::int2> vertical_borders;
  std::vector<kit::int2> horizontal_borders;
  Vector2 v_border_offset;
  Vector2 v_border_scale{0.2f, 1};
  Vector2 h_border_offset;
  Vector2 h_border_scale{1, 0.2f};
  bool corners = true;
  Vector2 corner_offset;
  Vector2 corner_scale{0.2f, 0.2f};
  /// The cuts of vertical pieces, horizontal pieces and posts, with v running down.
  Rect v_b, h_b, c_r;

 private:
  std::vector<kit::int2> OpenEnds() const;
};

}  // namespace dusk::match3
