#pragma once
// The one coroutine type. It does nothing until it is stepped, and whoever steps it decides what a yield means.

#include <any>
#include <coroutine>
#include <exception>
#include <span>

#include "engine/core/callback.h"
#include "engine/core/object.h"

namespace dusk {

class Operation;
class Yield;

/// A shared handle: copies are the same routine, and its frame goes with the last of them.
///
/// A routine owns all that it uses. It keeps its `this` alive, and takes every other parameter by value: references,
/// pointers, views and coroutine lambdas do not compile. Pass objects as `Ref`.
class Routine {
 public:
  class Promise;

  /// No routine: it tests false and is done.
  Routine() = default;

  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const Routine&) const = default;

  /// Runs to the next yield; false once the routine has ended. An error ends it and reaches the caller.
  /// Stepping a routine from inside itself does nothing.
  bool Step() const;
  /// What the last step yielded.
  const Yield& Current() const;
  bool IsDone() const;
  /// Ends the routine and destroys its locals; from inside itself, once the running step is over.
  void Stop() const;

  /// Set by a runner that steps this routine in its own right, so that others who yield it only wait for its end.
  void MarkScheduled() const;
  bool IsScheduled() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

/// What a routine yields: nothing (`co_yield {}`), a nested routine, an operation, a wait, or a value.
class Yield {
 public:
  Yield() = default;
  Yield(Routine nested) : nested_(std::move(nested)) {}
  template <detail::PointsAs<Operation> T>
  Yield(const Ref<T>& operation) : operation_(operation) {}
  Yield(WaitForSeconds wait) : value_(wait) {}
  Yield(WaitForSecondsRealtime wait) : value_(wait) {}
  Yield(WaitForEndOfFrame wait) : value_(wait) {}
  Yield(WaitForFixedUpdate wait) : value_(wait) {}

  static Yield Of(std::any value) {
    Yield yield;
    yield.value_ = std::move(value);
    return yield;
  }

  const Routine& Nested() const { return nested_; }
  const Ref<Operation>& AwaitedOperation() const { return operation_; }
  /// The yielded wait or value when it is a `T`, otherwise null.
  template <class T>
  const T* As() const {
    return value_.has_value() ? std::any_cast<T>(&value_) : nullptr;
  }

 private:
  Routine nested_;
  Ref<Operation> operation_;
  std::any value_;
};

class Routine::Promise {
 public:
  Promise() = default;
  template <class Self, class... Args>
    requires std::is_base_of_v<Object, Self>
  explicit Promise(Self& self, Args&...) : self_(AsObject(&self)) {}

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  std::suspend_always yield_value(Yield yield);
  void return_void() {}
  void unhandled_exception() { error_ = std::current_exception(); }
  void await_transform() = delete;

 private:
  friend class Routine;
  Ref<Object> self_;
  State* state_ = nullptr;
  std::exception_ptr error_;
};

/// Yields until the condition holds, or while it holds. Both look before their first yield.
Routine WaitUntil(Callback<bool()> condition);
Routine WaitWhile(Callback<bool()> condition);

namespace detail {
template <class T>
constexpr bool kOwnsItsData = !std::is_reference_v<T> && !std::is_pointer_v<T> && !std::ranges::enable_view<T>;
template <class T>
constexpr bool kOwnsItsData<T&> = false;
template <class T>
constexpr bool kOwnsItsData<std::initializer_list<T>> = false;

template <class... Args>
constexpr bool kSafeRoutineParameters = (kOwnsItsData<Args> && ...);
template <class Self, class... Args>
constexpr bool kSafeRoutineParameters<Self&, Args...> = std::is_base_of_v<Object, Self> && (kOwnsItsData<Args> && ...);
}  // namespace detail

}  // namespace dusk

template <class... Args>
struct std::coroutine_traits<dusk::Routine, Args...> {
  static_assert(dusk::detail::kSafeRoutineParameters<Args...>,
                "A routine is a function or a method of an Object, never a lambda, and takes its parameters by value");
  using promise_type = dusk::Routine::Promise;
};
