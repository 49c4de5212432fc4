#pragma once
// Draws a set of cells as one flat shape, pulled in from its outer edges and rounded at its corners.

#include <unordered_set>

#include "kit/base/values/grid.h"
#include "kit/shapes/shapes.h"

namespace dusk::match3 {

/// Lengths are in scene units. A build limits both radii to what fits into a cell.
class SlotRenderer final : public kit::ColoredShape2D {
 public:
  float Offset() const { return offset_; }
  float OuterCornerRadius() const { return outer_corner_radius_; }
  float InnerCornerRadius() const { return inner_corner_radius_; }
  /// The steps of an arc.
  int OuterCornerDetails() const { return outer_corner_details_; }
  int InnerCornerDetails() const { return inner_corner_details_; }
  void SetOffset(float offset) { Change(offset_, offset); }
  void SetOuterCornerRadius(float radius) { Change(outer_corner_radius_, radius); }
  void SetInnerCornerRadius(float radius) { Change(inner_corner_radius_, radius); }
  void SetOuterCornerDetails(int details) { Change(outer_corner_details_, details); }
  void SetInnerCornerDetails(int details) { Change(inner_corner_details_, details); }

  /// Takes effect in its next update.
  void Rebuild(std::vector<kit::int2> cells);
  void RebuildImmediate(std::vector<kit::int2> cells);
  using Shape2DBehaviour::RebuildImmediate;
  void AddPoints(const std::vector<kit::int2>& cells);
  const std::vector<kit::int2>& GetSlots() const { return points_; }

  /// As of the last build.
  bool IsThereSlot(kit::int2 cell) const { return slot_hash_.contains(cell); }
  /// The cell's lower left corner, in the object's space.
  Vector2 CoordToVector(kit::int2 cell) const;

  void OnAnimate() override { RebuildImmediate(); }

  /// Shapes by which to judge the settings of a template.
  void TestShape();
  void TestLine();

  bool from_slot_center = false;
  kit::MeshOptimization optimize_mesh{};
  /// One texture unit for each cell, where the texture would span the whole mesh.
  bool slot_base_uv = false;

 private:
  template <class T>
  void Change(T& setting, T value) {
    if (std::exchange(setting, value) != value) SetDirty();
  }
  void FillMesh(kit::MeshBuilder& builder) override;
  void GenerateUV(kit::MeshBuilder& builder) const;

  float offset_ = 0;
  float outer_corner_radius_ = 0.1f;
  float inner_corner_radius_ = 0.1f;
  int outer_corner_details_ = 5;
  int inner_corner_details_ = 5;
  std::vector<kit::int2> points_;
  std::unordered_set<kit::int2> slot_hash_;
};

}  // namespace dusk::match3
