/*
 * Turns the index given by a clip's event into the method calls listed under it in emit, finding
 * each method by name.
 */
#include "match3/content/effects/animation_event.h"

#include "match3/content/design/level_content.h"

namespace dusk::match3 {

void AnimationEvent::EmitAnimationEvent(int index) {
  // A call that leads back here while a list is running is ignored, so lists cannot nest.
  if (index < 0 || index >= std::ssize(emit) || std::exchange(emitting_, true)) return;
  const ScopeExit done([this] { emitting_ = false; });
  // Walks a copy, so that a call may change emit.
  for (const Call& call : std::vector(emit[static_cast<size_t>(index)])) {
    if (!call.target) continue;
    const MethodInfo* method = call.target->Type().FindMethod(call.method);
    if (!method) {
      LogError(Format("The animation event of \"{0}\" names no method: \"{1}\"", Name(), call.method));
      continue;
    }
    // A nil argument is passed as a count of 0, any other as 1.
    Guarded([&] { method->Invoke(call.target.Get(), {&call.argument, call.argument.IsNil() ? 0u : 1u}); });
  }
}

void AnimationEvent::Vibrate(float power) const { LevelContent::VibrateWithPower(power); }

}  // namespace dusk::match3
