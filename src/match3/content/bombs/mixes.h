#pragma once
// The mixes that blast rings or lines, and the one that leaves the blast to one of its two chips.

#include "match3/content/bombs/chip_mix.h"
#include "match3/content/bombs/explosion_parameters.h"
#include "match3/content/effects/lined_explosion.h"

namespace dusk::match3 {

/// Hits the square rings around its cell, one after another.
class ExplosionMix final : public ChipMix {
 public:
  /// Seconds after each ring.
  static constexpr float kRingInterval = 0.02f;

  void Prepare(LiveContext& context, Chip& center, Chip& second) override { Consume(context, center, second); }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// In rings.
  int distance = 2;
  ExplosionParameters explosion;

 private:
  Routine Logic() override;
};

/// The blast of a lined bomb, whose outer rays also take the cells beside the centre.
class LineExplosionMix final : public ChipMix {
 public:
  /// Seconds from its start to its first wave.
  static constexpr float kDelay = 0.2f;

  void Prepare(LiveContext& context, Chip& center, Chip& second) override { Consume(context, center, second); }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// The rays on either hand of each middle one.
  int wave_offset = 0;
  /// At each cell that it hits.
  ExplosionParameters explosion;
  /// A set of sides.
  Side side = Side::Null;

 private:
  Routine Logic() override;
  EffectCallbacks GetEffectCallbacks() override;

  /// Shared with its effect, which starts before they are traced.
  const std::shared_ptr<std::vector<LineInfo>> line_infos_ = std::make_shared<std::vector<LineInfo>>();
};

/// Lets the chip with the higher `MixPriority` lead; of two that are equal, the one that moved.
class MixableChipMix final : public ChipMix {
 public:
  void Prepare(LiveContext& context, Chip& center, Chip& second) override;

 private:
  Routine Logic() override;

  /// An `IMixableChip`; empty when neither chip is one.
  Ref<Chip> center_;
};

}  // namespace dusk::match3
