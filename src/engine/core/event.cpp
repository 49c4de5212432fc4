#include "engine/core/event.h"

#include <algorithm>
#include <unordered_map>

namespace dusk {
namespace {

/// Below this many handlers a walk finds an owner's as fast as an index would.
constexpr size_t kIndexFrom = 16;

/// Counts raises and removals made during them, so that a raise tells a handler removed before it began from one
/// removed while it was under way.
uint64_t moments = 0;

/// What an event's handlers are made as: in the order added, and so in rising order of their ids. A removed handler
/// loses its callback and stays in its place until most of them are removed or the list must grow, so that removing
/// one costs the same however many there are; a raise holds the list as it stood. A removal while only raises hold it
/// marks the handler in place, and the callback goes when the last raise ends; any other change while the list is
/// held copies it first.
template <class Handler>
struct HandlerList : std::vector<Handler> {
  HandlerList() = default;
  /// A copy that no raise is calling.
  HandlerList(const HandlerList& other)
      : std::vector<Handler>(other), removed(other.removed), by_owner(other.by_owner), indexed(other.indexed) {}
  HandlerList& operator=(const HandlerList&) = delete;

  /// Handlers removed and not yet dropped.
  size_t removed = 0;
  /// Raises under way that call this list, and whether one of its handlers was marked removed meanwhile.
  int raising = 0;
  bool marked = false;
  /// The ids of each owner's handlers, once there are many. An owner that has gone leaves its ids here until the list
  /// is swept, so an id is checked against its handler before it is used.
  std::unordered_multimap<const Object*, HandlerId> by_owner;
  bool indexed = false;

  static bool IsLive(const Handler& handler) { return handler.IsStanding() && handler.IsCurrent(); }

  /// The place of the handler `id`, or the end.
  size_t Find(HandlerId id) const {
    const auto found = std::ranges::lower_bound(*this, id, {}, &Handler::id);
    return found != this->end() && found->id == id ? static_cast<size_t>(found - this->begin()) : this->size();
  }
  void Index() {
    by_owner.clear();
    for (const Handler& handler : *this) {
      if (handler.has_owner && IsLive(handler)) by_owner.emplace(handler.owner.Get(), handler.id);
    }
    indexed = true;
  }
};

/// The list of `handlers`, which every event makes as a `HandlerList`.
template <class Handler>
HandlerList<Handler>& ListOf(const std::shared_ptr<std::vector<Handler>>& handlers) {
  return static_cast<HandlerList<Handler>&>(*handlers);
}

/// The list, not shared with a snapshot that a raise holds.
template <class Handler>
HandlerList<Handler>& Own(std::shared_ptr<std::vector<Handler>>& handlers) {
  if (handlers.use_count() > 1) handlers = std::make_shared<HandlerList<Handler>>(ListOf(handlers));
  return ListOf(handlers);
}

template <class Handler>
void Sweep(std::shared_ptr<std::vector<Handler>>& handlers) {
  if (!handlers) return;
  HandlerList<Handler>& list = Own(handlers);
  std::erase_if(list, [](const Handler& handler) { return !HandlerList<Handler>::IsLive(handler); });
  list.removed = 0;
  if (list.indexed) list.Index();
}

/// Whether only the raises under way share the list with its event, so that a removal may mark it in place.
template <class Handler>
bool OnlyRaisesHold(const std::shared_ptr<std::vector<Handler>>& handlers) {
  return handlers.use_count() == 1 + ListOf(handlers).raising;
}

template <class Handler>
void Unlink(std::shared_ptr<std::vector<Handler>>& handlers, size_t index) {
  if (!(*handlers)[index].IsStanding()) return;
  HandlerList<Handler>& list = OnlyRaisesHold(handlers) ? ListOf(handlers) : Own(handlers);
  Handler& handler = list[index];
  if (list.raising > 0) {
    handler.dropped_at = ++moments;
    list.marked = true;
  } else {
    handler.callback.reset();
  }
  ++list.removed;
}

template <class Handler>
void SweepWhenMostlyRemoved(std::shared_ptr<std::vector<Handler>>& handlers) {
  // While a raise calls the list, sweeping would copy it: the next change after the raise sweeps instead.
  if (handlers && ListOf(handlers).raising == 0 && ListOf(handlers).removed > handlers->size() / 2) Sweep(handlers);
}

}  // namespace

void EventBase::Remove(HandlerId id) {
  if (!handlers_) return;
  if (id == HandlerId::None) return Sweep(handlers_);
  const size_t index = ListOf(handlers_).Find(id);
  if (index < handlers_->size()) Unlink(handlers_, index);
  SweepWhenMostlyRemoved(handlers_);
}

void EventBase::Remove(const Object& owner) {
  if (!handlers_) return;
  HandlerList<Handler>& list = ListOf(handlers_);
  if (!list.indexed) {
    for (size_t i = 0; i < handlers_->size(); ++i) {
      const Handler& handler = (*handlers_)[i];
      if (handler.IsStanding() && handler.owner == &owner) Unlink(handlers_, i);
    }
    return SweepWhenMostlyRemoved(handlers_);
  }
  const auto [first, last] = list.by_owner.equal_range(&owner);
  if (OnlyRaisesHold(handlers_)) {
    // Marking or dropping in place leaves the list where it is, and so the index.
    for (auto entry = first; entry != last; ++entry) {
      const size_t index = list.Find(entry->second);
      if (index < list.size() && list[index].owner == &owner) Unlink(handlers_, index);
    }
    list.by_owner.erase(first, last);
    return SweepWhenMostlyRemoved(handlers_);
  }
  std::vector<HandlerId> ids;
  for (auto entry = first; entry != last; ++entry) ids.push_back(entry->second);
  Own(handlers_).by_owner.erase(&owner);
  for (const HandlerId id : ids) {
    // An id may be of another object that stood at the same address before this one.
    const size_t index = ListOf(handlers_).Find(id);
    if (index < handlers_->size() && (*handlers_)[index].owner == &owner) Unlink(handlers_, index);
  }
  SweepWhenMostlyRemoved(handlers_);
}

void EventBase::RemoveKeyed(const void* key) {
  if (!handlers_ || !key) return;
  const std::vector<Handler>& handlers = *handlers_;
  const auto newest = std::find_if(handlers.rbegin(), handlers.rend(), [key](const Handler& handler) {
    return handler.IsStanding() && handler.key == key;
  });
  if (newest == handlers.rend()) return;
  Unlink(handlers_, static_cast<size_t>(handlers.rend() - newest - 1));
  SweepWhenMostlyRemoved(handlers_);
}

bool EventBase::Has(const Object& owner) const {
  return handlers_ && std::ranges::any_of(*handlers_, [&](const Handler& handler) {
           return handler.IsStanding() && handler.owner == &owner;
         });
}

bool EventBase::IsEmpty() const {
  return !handlers_ || std::ranges::none_of(*handlers_, &HandlerList<Handler>::IsLive);
}

HandlerId EventBase::Append(const Object* owner, const void* key, std::shared_ptr<void> callback) {
  static uint64_t last_id = 0;
  if (!handlers_) handlers_ = std::make_shared<HandlerList<Handler>>();
  // Handlers removed or gone with their owners are swept whenever the list has to be copied or to grow anyway.
  if (handlers_.use_count() > 1 || handlers_->size() == handlers_->capacity()) Sweep(handlers_);
  HandlerList<Handler>& list = ListOf(handlers_);
  const auto id = static_cast<HandlerId>(++last_id);
  list.push_back(
      {.id = id, .owner = AsObject(owner), .has_owner = owner != nullptr, .key = key, .callback = std::move(callback)});
  if (list.indexed && owner) {
    list.by_owner.emplace(owner, id);
  } else if (!list.indexed && list.size() > kIndexFrom) {
    list.Index();
  }
  return id;
}

void EventBase::ForEach(void* context, void (*visit)(void*, void*)) const {
  // The event may end during the raise: from here on only the list is used.
  const auto snapshot = handlers_;
  if (!snapshot) return;
  HandlerList<Handler>& list = ListOf(snapshot);
  const uint64_t began = ++moments;
  ++list.raising;
  const ScopeExit done([&list] {
    if (--list.raising > 0 || !std::exchange(list.marked, false)) return;
    for (Handler& handler : list) {
      if (handler.dropped_at != 0) handler.callback.reset();
    }
  });
  for (const Handler& handler : list) {
    const bool stood = handler.callback && (handler.dropped_at == 0 || handler.dropped_at > began);
    if (stood && handler.IsCurrent()) visit(context, handler.callback.get());
  }
}

}  // namespace dusk
