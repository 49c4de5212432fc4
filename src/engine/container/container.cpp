/*
 * Holds services, values and events for one running application. Providers register bindings,
 * `Init` starts the providers, and a service is made when it is first resolved. `Terminate` raises
 * its event, waits for the workers, runs the release hooks and then empties everything through
 * `Abandon`; a closing world calls `Abandon` directly, without the hooks.
 */
#include "engine/container/container.h"

#include <algorithm>

#include "engine/core/system/thread_pool.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

struct CurrentContainer {
  Weak<Container> container;
};

}  // namespace

Container::Container(DebugLevel level) {
  WorldLocal<CurrentContainer>().container = this;
  World::Current().on_closing.Add(*this, &Container::Abandon);
  BindValue(level);
}

// The world is checked first, as the current container is kept in it.
Ref<Container> Container::Current() { return World::Exists() ? WorldLocal<CurrentContainer>().container : nullptr; }

void Container::Register(const Ref<IServiceProvider>& provider) {
  if (!provider || IsRegistered(provider)) return;
  provider->Register(*this);
  // Added only after its `Register` returns, so one that throws is not listed, and providers it
  // registers in turn come before it.
  providers_.push_back(provider);
  if (initialised_) provider->Init(*this);
}

bool Container::IsRegistered(const Ref<IServiceProvider>& provider) const {
  return std::ranges::count(providers_, provider) > 0;
}

void Container::Init() {
  if (std::exchange(initialised_, true)) return;
  // Runs over a copy, because a provider's `Init` may register more. Those are started by
  // `Register` itself, as `initialised_` is already set, and so are not started twice.
  for (const auto& provider : std::vector(providers_)) {
    if (!IsEnded()) Guarded([&] { provider->Init(*this); });
  }
  Raise(kStartCompleted, Ref<Container>(this));
}

void Container::Terminate() {
  // The flag also stops `Resolve` from making new services from here on, while those already made
  // can still be had.
  if (IsEnded() || std::exchange(terminating_, true)) return;
  Raise(kBeforeTerminate, Ref<Container>(this));
  World::Current().Workers().WaitIdle();
  // Every service stays within reach until the last hook has run.
  while (!resolved_.empty()) {
    // Goes from the back, and takes each entry off before its hook runs. A binding is listed
    // before its service is made, so a service that resolved another for the first time while
    // being made is released after it.
    const detail::Binding& binding = *resolved_.back();
    resolved_.pop_back();
    if (binding.instance) binding.on_released.RaiseGuarded(*binding.instance);
  }
  Abandon();
}

void Container::Abandon() {
  // Comes first, so that `Resolve` gives null while the rest is taken apart.
  MarkEnded();
  // The bindings and values themselves stay, for a call that is still under way in one of them.
  for (const auto& binding : bindings_) {
    if (binding->instance) binding->instance->MarkEnded();
    *binding = {.interface = binding->interface};
  }
  for (auto& [type, bound] : values_) bound = {};
  resolved_.clear();
  providers_.clear();
  events_.clear();
}

detail::Binding& Container::Bind(const std::type_info& interface, Callback<Ref<Service>()> make) {
  if (FindBinding(interface)) throw std::logic_error(Format("the service {0} is bound twice", interface.name()));
  // Each binding has its own allocation, so the reference returned here and the pointers in
  // `resolved_` stay valid as the list grows.
  return *bindings_.emplace_back(std::make_unique<detail::Binding>(&interface, std::move(make)));
}

detail::Binding* Container::FindBinding(const std::type_info& interface) const {
  for (const auto& binding : bindings_) {
    if (*binding->interface == interface) return binding.get();
  }
  return nullptr;
}

Object* Container::Resolve(const std::type_info& interface) {
  detail::Binding* binding = IsEnded() ? nullptr : FindBinding(interface);
  if (!binding) return nullptr;
  if (binding->instance || terminating_) return binding->instance.Get();
  // If making A resolves B and B resolves A, the second request for A lands here and throws
  // instead of recursing without end.
  if (std::exchange(binding->resolving, true)) {
    throw std::logic_error(Format("the service {0} needs itself", interface.name()));
  }
  // Runs after a throw as well, so a service whose making failed can be tried again.
  const ScopeExit end([binding] { binding->resolving = false; });
  // Removes the entry left by a failed attempt, so a binding is listed once.
  std::erase(resolved_, binding);
  resolved_.push_back(binding);
  // Stored before the hook runs, so a hook that resolves the same service gets this instance. The
  // local reference holds it even if the hook ends the container.
  const Ref<Service> instance = binding->instance = binding->make();
  binding->on_resolved(*instance);
  return instance.Get();
}

const std::any* Container::FindValue(const std::type_info& type) const {
  const auto found = values_.find(type.name());
  return found != values_.end() && found->second.value.has_value() ? &found->second.value : nullptr;
}

void Container::SetValue(const std::type_info& type, const std::any& value) {
  BoundValue& bound = values_[type.name()];
  // The first value is set silently; later ones are announced, even when equal, once they are in
  // place.
  if (std::exchange(bound.value, value).has_value()) bound.on_changed.RaiseGuarded(value);
}

void Container::Listen(std::string_view event, const Object& owner, ApplicationEvent::Function listener) {
  events_[std::string(event)].Add(owner, std::move(listener));
}

void Container::Listen(std::string_view event, const Object& owner, Action listener) {
  Listen(event, owner, [listener = std::move(listener)](const Value&, const Value&) { listener(); });
}

void Container::Raise(std::string_view event, const Value& sender, const Value& argument) {
  if (const auto found = events_.find(event); found != events_.end()) found->second.RaiseGuarded(sender, argument);
}

}  // namespace dusk
