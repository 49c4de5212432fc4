#pragma once
// A routine as a script holds it. Include this in a `*_types.cpp` to describe a method that returns a `Routine`.

#include "engine/core/types/convert.h"
#include "engine/scene/component.h"

namespace dusk {

class ScriptRoutine final : public Object {
 public:
  explicit ScriptRoutine(Routine routine) : levels_{std::move(routine)} {}

  const Routine& Root() const { return levels_.front(); }
  bool IsDone() const { return Root().IsDone(); }
  /// Hands it to the frame loop, which honours its waits. Only once.
  void StartOn(Component& component) {
    if (!IsDone() && !Root().IsScheduled()) component.StartRoutine(Root());
  }
  /// One step by hand, of the routine or of the one that it has nested; any wait counts as one step. False once it
  /// has ended.
  bool Step() {
    if (Root().IsScheduled()) return !IsDone();
    while (levels_.size() > 1 && (IsDone() || levels_.back().IsDone())) levels_.pop_back();
    const Routine level = levels_.back();
    if (!level.IsScheduled() && level.Step() && level.Current().Nested()) levels_.push_back(level.Current().Nested());
    return !IsDone();
  }
  void Stop() { Root().Stop(); }

 private:
  std::vector<Routine> levels_;
};

template <>
struct Convert<Routine> {
  static bool Accepts(const Value& value) { return Convert<ScriptRoutine*>::Accepts(value); }
  static Routine From(const Value& value) { return value.IsNil() ? Routine() : value.As<ScriptRoutine>().Root(); }
  static Value To(const Routine& routine) { return routine ? Value(New<ScriptRoutine>(routine)) : Value(); }
};

}  // namespace dusk
