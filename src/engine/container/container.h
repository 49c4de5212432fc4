#pragma once
// The service container: providers bind services to interfaces, and anyone resolves them by interface.

#include <any>
#include <map>
#include <typeinfo>

#include "engine/core/event.h"
#include "engine/core/types/value.h"

namespace dusk {

class Container;

enum class DebugLevel { Production = 0, Staging = 1, Development = 2 };

/// What the container makes. It ends when the container has released all of its services.
class Service : public Object {
  friend class Container;
};

class IServiceProvider {
 public:
  virtual ~IServiceProvider() = default;
  /// Binds; nothing may be resolved yet.
  virtual void Register(Container& container) = 0;
  /// Resolves, once every provider has registered.
  virtual void Init(Container& container) = 0;
};

namespace detail {
struct Binding {
  const std::type_info* interface;
  Callback<Ref<Service>()> make;
  Event<Service&> on_resolved;
  Event<Service&> on_released;
  Ref<Service> instance;
  bool resolving = false;
};
}  // namespace detail

/// Adds hooks to a singleton. They run in the order added.
template <class T>
class ServiceHooks {
 public:
  explicit ServiceHooks(detail::Binding& binding) : binding_(binding) {}

  ServiceHooks& OnAfterResolving(Callback<void(T&)> hook) { return Add(binding_.on_resolved, std::move(hook)); }
  ServiceHooks& OnRelease(Callback<void(T&)> hook) { return Add(binding_.on_released, std::move(hook)); }

 private:
  ServiceHooks& Add(Event<Service&>& event, Callback<void(T&)> hook) {
    event.Add([hook = std::move(hook)](Service& service) { hook(static_cast<T&>(service)); });
    return *this;
  }

  detail::Binding& binding_;
};

class Container final : public Object {
 public:
  /// Listeners get a sender and an argument.
  using ApplicationEvent = Event<const Value&, const Value&>;
  static constexpr std::string_view kStartCompleted = "StartCompleted";
  static constexpr std::string_view kBeforeTerminate = "BeforeTerminate";

  /// Becomes the current container.
  explicit Container(DebugLevel level = DebugLevel::Production);
  /// The newest container; it tests false once that has terminated.
  static Ref<Container> Current();

  /// Does nothing for a provider that is registered already. After `Init` it also initialises the provider.
  void Register(const Ref<IServiceProvider>& provider);
  bool IsRegistered(const Ref<IServiceProvider>& provider) const;
  /// Initialises the providers in the order of registration, then raises start completed.
  void Init();
  /// Raises before terminate, waits for the workers, and releases the services, the last resolved first.
  void Terminate();
  /// Ends it and its services without running any hook, as when the process quits.
  void Abandon();

  /// Binds `Interface` to one `T`, which `make` gives when it is first resolved.
  template <class Interface, std::derived_from<Service> T>
  ServiceHooks<T> Singleton(Callback<Ref<T>()> make = [] { return New<T>(); }) {
    static_assert(std::is_base_of_v<Interface, T>);
    return ServiceHooks<T>(Bind(typeid(Interface), std::move(make)));
  }
  /// Empty when the interface is not bound.
  template <class Interface>
  Ref<Interface> Resolve() {
    return dynamic_cast<Interface*>(Resolve(typeid(Interface)));
  }
  template <class T>
  bool CanResolve() const {
    return FindBinding(typeid(T)) || FindValue(typeid(T));
  }

  /// Binds a plain value by its type. Binding it again tells those who watch.
  template <class T>
  void BindValue(T value) {
    SetValue(typeid(T), std::move(value));
  }
  template <class T>
  T ValueOr(T otherwise) const {
    const std::any* value = FindValue(typeid(T));
    return value ? std::any_cast<T>(*value) : otherwise;
  }
  template <class T>
  void Watch(const Object& owner, Callback<void(T)> changed) {
    values_[typeid(T).name()].on_changed.Add(owner, [changed](const std::any& now) { changed(std::any_cast<T>(now)); });
  }

  /// `listener` takes a sender and an argument, or nothing. It goes with its owner.
  void Listen(std::string_view event, const Object& owner, ApplicationEvent::Function listener);
  void Listen(std::string_view event, const Object& owner, Action listener);
  /// Calls the listeners in the order added. An error in one is logged.
  void Raise(std::string_view event, const Value& sender = {}, const Value& argument = {});

 private:
  struct BoundValue {
    std::any value;
    Event<const std::any&> on_changed;
  };

  detail::Binding& Bind(const std::type_info& interface, Callback<Ref<Service>()> make);
  detail::Binding* FindBinding(const std::type_info& interface) const;
  Object* Resolve(const std::type_info& interface);
  const std::any* FindValue(const std::type_info& type) const;
  void SetValue(const std::type_info& type, const std::any& value);

  std::vector<Ref<IServiceProvider>> providers_;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  /// In the order in which their resolving began.
  std::vector<detail::Binding*> resolved_;
  std::map<std::string_view, BoundValue> values_;
  std::map<std::string, ApplicationEvent, std::less<>> events_;
  bool initialised_ = false;
  bool terminating_ = false;
};

/// The static way to a service: `Facade<ITimerSystem>::That()->Register(...)`.
template <class Interface>
struct Facade {
  /// Resolves on first use. Empty while there is no container, or it does not have the service.
  static Ref<Interface> That() {
    const Ref<Container> container = Container::Current();
    return container ? container->Resolve<Interface>() : nullptr;
  }
};

void RegisterContainerTypes(TypeRegistry& types);

}  // namespace dusk
