#pragma once
// The service that runs the kit's `App` phase once the asset packages are up.

#include "engine/container/framework.h"

namespace dusk::kit {

class IMatchThreeSystem {
 public:
  virtual ~IMatchThreeSystem() = default;
  /// From now on each initialisation of the packages reloads the content catalogue and runs the phase.
  virtual void LaunchApp() = 0;
};

class MatchThreeSystem final : public Service, public IMatchThreeSystem {
 public:
  void LaunchApp() override;

  /// Raised when the application ends, as for a restart, before every space is destroyed. Whoever is about to open a
  /// space must give that up: its content goes with the application.
  static Event<>& OnRelease();

 private:
  static Routine LaunchingApp();
};

class MatchThreeServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<IMatchThreeSystem>(); }
};

}  // namespace dusk::kit
