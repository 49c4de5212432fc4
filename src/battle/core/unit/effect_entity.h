#pragma once
// Something that an effect sends out to hit later. It has no body: what the player sees fly is the view's own.

#include "app/pool/spawner.h"
#include "battle/core/vocabulary.h"

namespace dusk::battle {

/// Pooled. The unit that launched it steps it once an engine frame.
class EffectEntity : public Object, public app::IFromSpawner {
 public:
  virtual void Update() = 0;
  /// Clears it and gives it back to its pool.
  virtual void Dispose() = 0;

  /// Done: its unit disposes of it at the next step.
  bool is_executed = false;
};

/// Remembers whom something that moves has touched, so that it touches each unit once.
class Sweep {
 public:
  void Restart() { hurt_hero_list_.clear(); }
  /// True the first time it is asked about a living `unit` that is `within` its reach.
  bool Touches(const HeroBase& unit, bool within);

 private:
  /// Battle ids.
  std::vector<int> hurt_hero_list_;
};

}  // namespace dusk::battle
