#pragma once
// Lining up the children of a rectangle in a column, a row or a grid.

#include "engine/ui/layer/ui_rect.h"

namespace dusk {

/// What an object asks of the `UiStack` above it. A negative value asks for nothing.
class UiLayoutElement final : public UiElement {
 public:
  float preferred_width = -1;
  float preferred_height = -1;
  /// Its share of the room that the others leave.
  float flexible_width = -1;
  float flexible_height = -1;
  /// The stack leaves it where it is.
  bool ignore_layout = false;
};

/// Places its active children one after another, from the upper left corner.
class UiStack final : public UiElement {
 public:
  /// A grid fills each row before it starts the next.
  enum class Direction { Column = 0, Row = 1, Grid = 2 };
  enum class Alignment { Start = 0, Center = 1, End = 2, Stretch = 3 };

  std::optional<Vector2> Measure(float width) override;
  void Arrange() override;

  Direction direction = Direction::Column;
  Vector2 spacing;
  Insets padding;
  /// Across a column or a row; for a grid, of each row.
  Alignment align = Alignment::Stretch;
  /// Along a column or a row, when there is room left.
  Alignment justify = Alignment::Start;
  /// Makes itself as long as its children need.
  bool fit_content = false;
  /// Whether a text or another stack gets the size that it asks for, in place of the one that it has.
  bool measure_children = true;

 private:
  struct Slot {
    UiRect* rect;
    Vector2 position;
    Vector2 size;
    float flexible;
  };

  int MainAxis() const { return direction == Direction::Row ? 0 : 1; }
  std::vector<Slot> Slots(float inner_width) const;
  /// These give the size that the children take.
  Vector2 PlaceInLine(std::vector<Slot>& slots, Vector2 room) const;
  Vector2 PlaceInGrid(std::vector<Slot>& slots, float width) const;
};

}  // namespace dusk
