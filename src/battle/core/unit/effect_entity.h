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

}  // namespace dusk::battle
