#pragma once
// What the events of a template's clips call.
//
//   {"type": "AnimationEvent", "emit": [[{"target": {"$ref": "Sparks", "component": "ParticleSystem"}, "method":
//   "Play"}]]}

#include "engine/core/types/value.h"
#include "kit/runtime/content/behaviour.h"

namespace dusk::match3 {

class AnimationEvent final : public kit::BaseBehaviour {
 public:
  /// Of a described method.
  struct Call {
    Weak<Object> target;
    std::string method;
    /// Nil for a method without parameters.
    Value argument;
  };

  /// Makes the calls of that entry. An index out of range does nothing.
  void EmitAnimationEvent(int index);
  void Vibrate(float power) const;

  std::vector<std::vector<Call>> emit;

 private:
  bool emitting_ = false;
};

}  // namespace dusk::match3
