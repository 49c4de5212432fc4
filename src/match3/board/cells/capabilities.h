#pragma once
// What a piece can be to the board. A piece derives from these beside its `SlotContent` base, which stores their keys.

#include "match3/names.h"

namespace dusk::match3 {

class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  /// Its own part of its destruction: an animation, or a blast.
  virtual Routine Destroying() = 0;

  int score_reward = 0;
};

/// Loses one layer to each hit, and is destroyed with the last.
class ILayered {
 public:
  virtual ~ILayered() = default;
  virtual void OnChangeLayer(int layer) = 0;

  int layers_count = 0;
  int layer = 0;
  int layer_score_reward = 0;
  std::string layer_down_effect;
};

/// Its `SlotContent::color_info` counts.
class IColored {
 public:
  virtual ~IColored() = default;
};

/// Is hit by a match in a cell straight beside it.
class INearHitDestroyable {
 public:
  virtual ~INearHitDestroyable() = default;
};

/// May stop the ray of a lined bomb; `SlotContent::BreakTheLine` says whether it does.
class ILineBreaker {
 public:
  virtual ~ILineBreaker() = default;
};

/// May be moved by a shuffle.
class IShuffled {
 public:
  virtual ~IShuffled() = default;
};

class BigShape {
 public:
  virtual ~BigShape() = default;
  /// The cells that it covers, as offsets from the piece's own.
  virtual std::vector<int2> GetCoords() const = 0;
};

class IBigSlotContent {
 public:
  virtual ~IBigSlotContent() = default;
  virtual const BigShape& GetBigShape() const = 0;
};

/// A block that keeps the chips of its cells.
class IChipContainerBlock {
 public:
  virtual ~IChipContainerBlock() = default;
};

/// Tells a designer's tool whether a new cell starts with this piece.
class IDefaultSlotContent {
 public:
  virtual ~IDefaultSlotContent() = default;
  virtual bool IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const = 0;
};

}  // namespace dusk::match3
