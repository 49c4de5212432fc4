#pragma once
// A function passed down a call and not kept: unlike `Callback` it neither copies nor allocates.

#include <memory>
#include <type_traits>
#include <utility>

namespace dusk {

template <class Signature>
class FunctionRef;

/// Refers to a callable that must outlive the call it is passed to.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the constraint keeps copies to the copy constructor
  FunctionRef(F&& function) noexcept
      : target_(const_cast<void*>(static_cast<const void*>(std::addressof(function)))),
        call_([](void* target, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(target))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

 private:
  void* target_;
  R (*call_)(void*, Args...);
};

}  // namespace dusk
