#pragma once
// A stored function that is safe to replace or drop while it runs.

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace dusk {

template <class Signature>
class Callback;

/// Copies share one target. Calling an empty callback does nothing and gives `R{}`, or throws where there is none.
template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<F, Callback> && std::is_invocable_r_v<R, F&, Args...>)
  Callback(F function) : target_(new F(std::move(function)), &Delete<F>), call_(&Call<F>) {}

  explicit operator bool() const { return target_ != nullptr; }
  bool operator==(const Callback& other) const { return target_ == other.target_; }

  // NOLINTNEXTLINE(performance-unnecessary-value-param): the signature's own types, forwarded to the target
  R operator()(Args... args) const {
    if (!target_) return Nothing();
    const std::shared_ptr<void> running = target_;
    return call_(running.get(), std::forward<Args>(args)...);
  }

  /// The stored function when it is an `F`, otherwise null.
  template <class F>
  const F* Target() const {
    return target_ && call_ == &Call<F> ? static_cast<const F*>(target_.get()) : nullptr;
  }

 private:
  template <class F>
  static R Call(void* target, Args&&... args) {
    return static_cast<R>((*static_cast<F*>(target))(std::forward<Args>(args)...));
  }

  template <class F>
  static void Delete(void* target) {
    delete static_cast<F*>(target);
  }

  static R Nothing() {
    if constexpr (std::is_void_v<R> || std::is_default_constructible_v<R>) {
      return R();
    } else {
      detail::ThrowNullReference();
    }
  }

  std::shared_ptr<void> target_;
  R (*call_)(void*, Args&&...) = nullptr;
};

using Action = Callback<void()>;

/// Runs a function when the scope ends, however it ends. In a routine that includes being stopped.
template <class F>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(F function) : function_(std::move(function)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { function_(); }

 private:
  F function_;
};

}  // namespace dusk
