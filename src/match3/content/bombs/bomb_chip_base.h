#pragma once
// The base of the chips whose destruction is a blast.

#include "match3/board/chips/chip.h"
#include "match3/content/bombs/explosion_parameters.h"

namespace dusk::match3 {

/// How the player may set a bomb off in the swap mode.
enum class BombActivationType { Default = 0, SingleTap = 1, DoubleTap = 2, Swap = 4 };
DUSK_FLAGS(BombActivationType);

class BombChipBase : public Chip, public IDestroyable {
 public:
  /// One that has left its cell ends without a blast.
  Routine Destroying() override;
  virtual Routine Exploding() = 0;

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  BombActivationType activation_type = BombActivationType::Default;
};

}  // namespace dusk::match3
