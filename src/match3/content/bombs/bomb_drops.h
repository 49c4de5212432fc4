#pragma once
// Turning plain chips into bombs: for the moves that a won level has left, or when a level script says so.

#include "match3/content/bombs/bomb_chip_base.h"
#include "match3/content/goals/complete_bonus.h"
#include "match3/content/script/level_script_node.h"

namespace dusk::match3 {

/// Each round spends units of the limits on bombs, and then sets off every bomb that a match or a script has made.
class BombsBonus final : public CompleteBonus {
 public:
  /// Seconds between two bombs that it sets off.
  static constexpr float kHitInterval = 0.05f;

  /// Also true after a round that found nothing to do.
  bool IsComplete() const override;
  /// One round. The bombs go off after its end, in a matching task of their own.
  Routine Logic() override;

  void OnAddToSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// The most bombs of one round.
  int count = 8;
  std::vector<std::string> bomb_ids;
  /// Where each bomb appears.
  ExplosionParameters explosion;

 private:
  void MakeBomb(Slot& cell);
  std::vector<Ref<BombChipBase>> FindBombsToHit() const;
  Routine HitBombs();

  std::vector<Ref<BombChipBase>> bombs_;
  /// Set once the limits turn out to grant units that moves do not use up.
  bool units_are_endless_ = false;
  bool idle_ = false;
};

/// Holds the turns meanwhile. Its choices follow from the seed of the level and its own ID.
class EmitBombsNode final : public ActionNode {
 public:
  /// Seconds after each bomb.
  static constexpr float kInterval = 0.1f;

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int count = 1;
  /// Unless it is empty, only cells with this tag are used.
  std::string slot_tag;
  std::vector<std::string> bomb_ids;

 private:
  Routine Logic(kit::NodeValues arguments) override;
};

}  // namespace dusk::match3
