#pragma once
// Turns the hit points that a unit dealt or healed into soldiers, for the statistics of a battle.

#include <memory>

#include "battle/core/vocabulary.h"

namespace dusk::battle {

/// How many hit points make a unit's whole troop. It outlives the unit, so that earlier waves still count.
struct TroopScale {
  Weak<HeroBase> hero;
  int max_unit_count = 0;
  int max_hp = 0;
};

class OutPutRecorder final : public Object {
 public:
  void AddOutput(HeroBase& hero, int hit_points);
  /// In soldiers, by each unit's maximum hit points of this moment.
  int Value() const;

 private:
  struct Output {
    std::shared_ptr<const TroopScale> target;
    int64_t hit_points;
  };

  std::vector<Output> outputs_;
};

}  // namespace dusk::battle
