#pragma once
// The pool in which killed behaviours wait, inactive, to be emitted again.

#include "engine/core/function_ref.h"
#include "kit/runtime/content/behaviour.h"

namespace dusk::kit {

class Reserve {
 public:
  using Condition = Callback<bool(ContextedBehaviour&)>;

  /// Throws for anything but a `ContextedBehaviour`. One that is pooled already is left alone.
  static void Put(IReserved& item);

  /// The first pooled `L` that fits, active and at the top of its scene; initialised in `context` when one is given.
  template <class L>
  static Ref<L> Take(const Condition& condition, const Ref<LiveContext>& context = {}) {
    return TakeFitting<L>(condition, context);
  }
  template <class L>
  static Ref<L> Take(std::string_view name, const Ref<LiveContext>& context = {}) {
    return TakeFitting<L>([name](ContextedBehaviour& pooled) { return pooled.Name() == name; }, context);
  }
  /// One that was made from the same template as `reference`.
  template <std::derived_from<ContextedBehaviour> L>
  static Ref<L> Take(const L& reference, const Ref<LiveContext>& context = {}) {
    return TakeFitting<L>([&](ContextedBehaviour& pooled) { return pooled.Original() == reference.Original(); },
                          context);
  }

  /// The pooled copies of a template.
  static std::vector<Ref<ContextedBehaviour>> AllByReference(const ContextedBehaviour& prefab);
  /// Fills the pool up to `count` copies of a reservable template, in slices of 1/30 s a frame.
  static void Prepare(ContextedBehaviour& prefab, int count);

 private:
  /// A take looks through the pool and keeps nothing of its test, so that a take by name allocates nothing.
  using Test = FunctionRef<bool(ContextedBehaviour&)>;
  template <class L, class F>
  static Ref<L> TakeFitting(const F& test, const Ref<LiveContext>& context) {
    const auto fits = [&](ContextedBehaviour& pooled) { return test(pooled) && dynamic_cast<L*>(&pooled); };
    return TakeFirst(fits, context).template As<L>();
  }
  static Ref<ContextedBehaviour> TakeFirst(Test condition, const Ref<LiveContext>& context);
  static Routine PrepareLogic();
};

}  // namespace dusk::kit
