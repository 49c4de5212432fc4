#include "engine/core/event.h"

#include <algorithm>
#include <unordered_map>

namespace dusk {
namespace {

/// Below this many handlers a walk finds an owner's as fast as an index would.
constexpr size_t kIndexFrom = 16;

/// What an event's handlers are made as: in the order added, and so in rising order of their ids. A removed handler
/// loses its callback and stays in its place until most of them are removed or the list must grow, so that removing
/// one costs the same however many there are; a raise holds the list as it stood, and any change while one is held
/// copies it first.
template <class Handler>
struct HandlerList : std::vector<Handler> {
  /// Handlers removed and not yet dropped.
  size_t removed = 0;
  /// The ids of each owner's handlers, once there are many. An owner that has gone leaves its ids here until the list
  /// is swept, so an id is checked against its handler before it is used.
  std::unordered_multimap<const Object*, HandlerId> by_owner;
  bool indexed = false;

  static bool IsLive(const Handler& handler) { return handler.callback && handler.IsCurrent(); }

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

template <class Handler>
void Unlink(std::shared_ptr<std::vector<Handler>>& handlers, size_t index) {
  HandlerList<Handler>& list = Own(handlers);
  Handler& handler = list[index];
  if (!handler.callback) return;
  handler.callback.reset();
  ++list.removed;
}

template <class Handler>
void SweepWhenMostlyRemoved(std::shared_ptr<std::vector<Handler>>& handlers) {
  if (handlers && ListOf(handlers).removed > handlers->size() / 2) Sweep(handlers);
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
      if (handler.callback && handler.owner == &owner) Unlink(handlers_, i);
    }
    return SweepWhenMostlyRemoved(handlers_);
  }
  std::vector<HandlerId> ids;
  const auto [first, last] = list.by_owner.equal_range(&owner);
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
  const auto newest = std::find_if(handlers.rbegin(), handlers.rend(),
                                   [key](const Handler& handler) { return handler.callback && handler.key == key; });
  if (newest == handlers.rend()) return;
  Unlink(handlers_, static_cast<size_t>(handlers.rend() - newest - 1));
  SweepWhenMostlyRemoved(handlers_);
}

bool EventBase::Has(const Object& owner) const {
  return handlers_ && std::ranges::any_of(*handlers_, [&](const Handler& handler) {
           return handler.callback && handler.owner == &owner;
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
  const auto snapshot = handlers_;
  if (!snapshot) return;
  for (const Handler& handler : *snapshot) {
    if (HandlerList<Handler>::IsLive(handler)) visit(context, handler.callback.get());
  }
}

}  // namespace dusk
