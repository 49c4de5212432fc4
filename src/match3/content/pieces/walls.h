#pragma once
// The walls of a level: they stand on the edges between cells, which then are no neighbours to each other.

#include "match3/content/design/level.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {

class BorderRenderer;

/// An edge is recorded on its right or upper cell: as `Horizontal` between cells that lie side by side, and as
/// `Vertical` between one above the other. They act once, on the cells that are there when they join the field.
class Walls final : public LevelSlotExtension {
 public:
  struct Wall {
    /// The edge on that side of a cell. There is none on a slanted side, or towards a coordinate without a cell.
    static Wall GetWall(int2 cell, Side side, const Slots& slots);
    static bool IsWall(int2 cell, Side side, const Slots& slots, const WallsVariable& walls);

    bool exist = false;
    /// The cell that records it.
    int2 coord = {};
    /// Whether its cells lie side by side.
    bool horiz = false;
  };

  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  void OnAddToSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Ref<WallsVariable> info = New<WallsVariable>();
  /// The template that draws them; may be empty.
  std::string border_renderer;
  /// It belongs to the field.
  Weak<BorderRenderer> renderer;

 private:
  void CutLinks(const Slots& slots) const;
  void Draw();
  std::vector<int2> CellsWith(OrientationLine flag) const;
};

}  // namespace dusk::match3
