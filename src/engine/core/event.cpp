#include "engine/core/event.h"

#include <algorithm>

namespace dusk {

template <class Predicate>
void EventBase::RemoveIf(Predicate removed) {
  if (!handlers_) return;
  if (handlers_.use_count() > 1) handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
  std::erase_if(*handlers_, [&](const Handler& handler) { return !handler.IsCurrent() || removed(handler); });
}

void EventBase::Remove(HandlerId id) {
  RemoveIf([id](const Handler& handler) { return handler.id == id; });
}

void EventBase::Remove(const Object& owner) {
  RemoveIf([&owner](const Handler& handler) { return handler.owner == &owner; });
}

void EventBase::RemoveKeyed(const void* key) {
  if (!handlers_ || !key) return;
  const auto newest = std::find_if(handlers_->rbegin(), handlers_->rend(),
                                   [key](const Handler& handler) { return handler.key == key; });
  if (newest != handlers_->rend()) Remove(newest->id);
}

bool EventBase::Has(const Object& owner) const {
  return handlers_ && std::ranges::any_of(*handlers_, [&](const Handler& handler) { return handler.owner == &owner; });
}

bool EventBase::IsEmpty() const { return !handlers_ || std::ranges::none_of(*handlers_, &Handler::IsCurrent); }

HandlerId EventBase::Append(const Object* owner, const void* key, std::shared_ptr<void> callback) {
  static uint64_t last_id = 0;
  if (!handlers_) handlers_ = std::make_shared<std::vector<Handler>>();
  // Handlers whose owners have gone are swept whenever the list has to be copied or to grow anyway.
  if (handlers_.use_count() > 1 || handlers_->size() == handlers_->capacity()) Remove(HandlerId::None);
  const auto id = static_cast<HandlerId>(++last_id);
  handlers_->push_back(
      {.id = id, .owner = AsObject(owner), .has_owner = owner != nullptr, .key = key, .callback = std::move(callback)});
  return id;
}

void EventBase::ForEach(void* context, void (*visit)(void*, void*)) const {
  const auto snapshot = handlers_;
  if (!snapshot) return;
  for (const Handler& handler : *snapshot) {
    if (handler.IsCurrent()) visit(context, handler.callback.get());
  }
}

}  // namespace dusk
