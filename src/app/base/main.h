#pragma once
// The application object, and how it finds its service providers.

#include "engine/container/framework.h"

namespace dusk::app {

/// It survives scene loads, and runs the services' routines.
class Main final : public Framework {
 public:
  static Ref<Main> Instance() { return Framework::Instance().As<Main>(); }
  static void Describe(TypeRegistry& types);

  /// Takes the application down and boots a fresh one, over the next frames.
  void Restart();

  /// Writing also switches the engine's log.
  bool EnableLog() const { return enable_log_; }
  void SetEnableLog(bool enabled);

  void OnBeforeDestroy() override;

  Action on_before_destroy;

 private:
  std::vector<Ref<IBootstrap>> GetBootstraps() override;
  void OnStartCompleted(Container& container) override;
  void Awake() override;
  void OnDestroy() override;
  void Quit();

  bool is_appication_quit_ = false;
  bool enable_log_ = false;
};

/// Registers the provider components under a component's object, in the order of its children, and then those given.
class BootstrapProviderRegister final : public Object, public IBootstrap {
 public:
  BootstrapProviderRegister(Component& component, std::vector<Ref<IServiceProvider>> providers)
      : component_(component), providers_(std::move(providers)) {}

  void Bootstrap(Container& container) override;

 private:
  Weak<Component> component_;
  std::vector<Ref<IServiceProvider>> providers_;
};

/// Where a game adds providers and bootstraps from code.
struct Providers {
  static std::vector<Ref<IServiceProvider>> ServiceProviders() { return {}; }
};
struct Bootstraps {
  static std::vector<Ref<IBootstrap>> GetBootstraps(Component& component) {
    return {New<BootstrapProviderRegister>(component, Providers::ServiceProviders())};
  }
};

void RegisterAppBaseTypes(TypeRegistry& types);

}  // namespace dusk::app
