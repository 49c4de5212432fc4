#pragma once
// The bomb and the mix that fly to the best rated cells of the board, and strike there.

#include "match3/content/bombs/bomb_chip_base.h"
#include "match3/content/bombs/chip_mix.h"
#include "match3/content/bombs/slot_rating.h"

namespace dusk::match3 {

/// Mixed with another bomb, it carries a copy of that to its target and sets it off there.
class JumpingBomb : public BombChipBase, public IMixableChip {
 public:
  using SlotRating = match3::SlotRating;

  Routine Exploding() override;
  int MixPriority() const override { return 0; }
  void PrepareMixWith(Chip& second) override;
  Routine MixLogic() override;

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// A template with a `TransitionEffectInfo`. Without one it strikes without a flight.
  std::string jumping_effect_name;
  // Both push where it took off: as it leaves, and once it has arrived.
  ExplosionParameters start_explosion;
  ExplosionParameters end_explosion;

 private:
  /// Empty when no cell is free.
  Ref<Slot> PickTarget();
  /// It takes the field because a mix kills the bomb first.
  Routine Jump(Ref<Field> board, Ref<Slot> target);
  void DropBody();

  Ref<SlotRating> rating_;
  Ref<BombChipBase> mixed_chip_;
};

class JumpingColoredBomb final : public JumpingBomb, public IColored {};

/// Sends several jumpers at once, each to another cell. Its effect is the flight of one.
class JumpingMix final : public ChipMix {
 public:
  void Prepare(LiveContext& context, Chip& center, Chip& second) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int count = 3;
  // Both push at the mix: as each jumper leaves, and as it arrives.
  ExplosionParameters start_explosion;
  ExplosionParameters end_explosion;

 private:
  Routine Logic() override;
  void OnCreateEffect(Effect& effect) override;
  Routine Jump(Ref<Slot> target);
  void Strike(const Ref<Slot>& target);

  Ref<SlotRating> rating_;
};

}  // namespace dusk::match3
