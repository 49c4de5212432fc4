#pragma once
// The matches of the swap mode, and the rules that turn a large one into a bomb.

#include "match3/board/chips/chip.h"

namespace dusk::match3 {

class MatchThreeGameplay;

enum class SolutionType { Horizontal = 2, Vertical = 4, Cross = 6, Square = 8 };
DUSK_FLAGS(SolutionType);

/// One match, as it is seen from one of its cells.
struct Solution {
  using Condition = bool (*)(const SlotContent&);
  static bool NullCondition(const SlotContent&) { return true; }

  int Count() const { return static_cast<int>(contents.size()); }
  /// Ignores a piece that it has already.
  void Add(SlotContent& content);
  /// The cell of the piece, among those that pass, around which the match gathers. Empty when there is none.
  Ref<Slot> GetCenteredSlot(const MatchThreeGameplay& gameplay, Condition condition = NullCondition) const;

  /// The piece of the analysed cell comes first.
  std::vector<Ref<SlotContent>> contents;
  int potential = 0;
  ItemColorInfo color_info;
  /// The analysed cell.
  int2 center;
  SolutionType type{};
  // These two are chosen as the match is played. The bomb is a prototype, and may be empty.
  Ref<Chip> bomb;
  Ref<Slot> bomb_slot;
};

struct Combination {
  enum class Type { Lined = 1, Horizontal = 3, Vertical = 5, Cross = 7, SingleLine = 9, Square = 16, Any = 17 };

  bool Fits(const Solution& solution, bool squares_match) const;
  void Serialize(Writer& writer) const;
  void Deserialize(const Reader& reader);

  /// The ID of a chip of the catalogue.
  std::string bomb;
  /// The least number of pieces.
  int count = 4;
  Type type{};
};

}  // namespace dusk::match3
