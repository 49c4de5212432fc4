#pragma once
// A list of handlers that are called in the order in which they were added.

#include <vector>

#include "engine/core/callback.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace dusk {

/// Names one subscription, for `Event::Remove`.
enum class HandlerId : uint64_t { None = 0 };

/// The part of an event that does not depend on its arguments.
class EventBase {
 public:
  void Remove(HandlerId id);
  /// Removes every handler of this owner.
  void Remove(const Object& owner);
  /// Removes the newest handler that was added under this key, such as the identity of a script function.
  void RemoveKeyed(const void* key);
  void Clear() { handlers_.reset(); }

  bool Has(const Object& owner) const;
  bool IsEmpty() const;

 protected:
  struct Handler {
    HandlerId id;
    Weak<Object> owner;
    bool has_owner;
    const void* key;
    std::shared_ptr<void> callback;
    /// Removed while a raise was calling the list: the raises begun before this mark still call it.
    uint64_t dropped_at = 0;

    bool IsCurrent() const { return !has_owner || owner; }
    bool IsStanding() const { return callback && dropped_at == 0; }
  };

  HandlerId Append(const Object* owner, const void* key, std::shared_ptr<void> callback);
  /// Calls `visit` with each callback of a snapshot whose owner is still there when its turn comes.
  void ForEach(void* context, void (*visit)(void* context, void* callback)) const;

 private:
  std::shared_ptr<std::vector<Handler>> handlers_;
};

/// Raising calls a snapshot of the handlers, so a handler may add and remove: the change holds from the next raise.
/// A handler with an owner is dropped when that owner ends, so it may capture the owner's `this`.
template <class... Args>
class Event : public EventBase {
 public:
  using Function = Callback<void(Args...)>;

  HandlerId Add(const Object& owner, Function handler) { return Append(&owner, nullptr, Share(std::move(handler))); }
  template <class T, class Base, class... Params>
  HandlerId Add(T& owner, void (Base::*method)(Params...)) {
    return Add(owner, [&owner, method](Args... args) { (owner.*method)(args...); });
  }
  /// For handlers that capture nothing which could go before the event does.
  HandlerId Add(Function handler) { return AddKeyed(nullptr, std::move(handler)); }
  HandlerId AddKeyed(const void* key, Function handler) { return Append(nullptr, key, Share(std::move(handler))); }

  /// An error in a handler skips the rest and reaches the caller.
  void operator()(Args... args) const {
    Visit([&](const Function& handler) { handler(args...); });
  }
  /// An error in a handler is logged, and the rest still run.
  void RaiseGuarded(Args... args) const {
    Visit([&](const Function& handler) { Guarded([&] { handler(args...); }); });
  }

 private:
  static std::shared_ptr<void> Share(Function handler) { return std::make_shared<Function>(std::move(handler)); }

  template <class F>
  void Visit(F visit) const {
    ForEach(&visit,
            [](void* context, void* handler) { (*static_cast<F*>(context))(*static_cast<Function*>(handler)); });
  }
};

}  // namespace dusk
