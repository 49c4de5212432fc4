#pragma once
// The bombs that blast where they stand: the cells around them, or whole lines.

#include "match3/content/bombs/bomb_chip_base.h"
#include "match3/content/effects/lined_explosion.h"

namespace dusk::match3 {

/// Hits its eight neighbours at once, and shows their points and its own as one sum.
class Bomb final : public BombChipBase, public IColored {
 public:
  Routine Exploding() override;

  /// From here on its `score_reward` is 0: the blast awards it.
  void OnAddToSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  ExplosionParameters explosion;

 private:
  std::vector<Ref<Slot>> FindTargets() const;

  int score_points_ = 0;
};

/// Sends rays from its cell, whose cells are hit in waves.
class LinedBomb final : public BombChipBase, public IColored {
 public:
  static bool IsLineBreaker(const Ref<Slot>& slot);

  /// The directions of its rays.
  std::vector<Side> SelectedSides() const;
  /// The blast of a bomb with the same sides turns it by a quarter, so that the two clear a cross.
  bool CanBeHit(const Ref<HitContext>& hit) const override;
  EffectCallbacks GetDestroyingEffectCallbacks() override;
  Routine Exploding() override;

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// At each cell that it hits.
  ExplosionParameters explosion;
  /// The rays on either hand of each middle one.
  int wave_offset = 0;
  /// A set of sides.
  Side side = Side::Null;

 private:
  mutable bool rotate_ = false;
  /// Shared with its destroying effect, which starts before they are traced.
  const std::shared_ptr<std::vector<LineInfo>> line_infos_ = std::make_shared<std::vector<LineInfo>>();
};

}  // namespace dusk::match3
