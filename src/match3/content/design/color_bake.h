#pragma once
// Settles the open colours of a level design from its seed, before the board is built from it.

#include "match3/content/design/item_color.h"

namespace dusk::match3 {

/// A kind of bake is a rule for the candidates of a cell. All colours are design ids until the very end.
class ColorBake : public Object {
 public:
  enum class GenerationType { AllUnkonwn = 0, EvenSlots = 1, OddSlots = 2, EvenFinal = 3 };

  /// The colours around a cell; `None` where there is no matchable one.
  struct Neighbours {
    ItemColorInfo operator[](Side side) const { return colors[Sides::GetDirectionIndex(side)]; }
    std::array<ItemColorInfo, 8> colors;
  };

  /// Changes the `Level` of the context in place, by the context's `LevelColorSettings`.
  void Bake(const LiveContext& context);
  /// The candidates among `colors` or, for `EvenSlots` and `OddSlots`, the one that is chosen.
  virtual std::vector<int> ColorGeneration(const std::vector<int>& colors, const Neighbours& neighbours,
                                           GenerationType generation) = 0;

  Ref<QRandom> random;

 protected:
  static std::vector<int> UnlikeStraightNeighbours(const std::vector<int>& colors, const Neighbours& neighbours);

 private:
  void BakeCells(const Level& level, const std::vector<int>& keys);
};

/// Leaves no ready line on the board, where the colours allow that.
class MatchThreeColorBake final : public ColorBake {
 public:
  std::vector<int> ColorGeneration(const std::vector<int>& colors, const Neighbours& neighbours,
                                   GenerationType generation) override;
};

/// Lets groups of one colour form.
class LazyColorBake final : public ColorBake {
 public:
  std::vector<int> ColorGeneration(const std::vector<int>& colors, const Neighbours& neighbours,
                                   GenerationType generation) override;
};

}  // namespace dusk::match3
