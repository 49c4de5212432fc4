/*
 * Extends the framework's start and shutdown: it adds the game's bootstraps, logs the debug level
 * and its changes, and tears down once on quitting. Quit sets the flags that OnDestroy later
 * reads.
 */
#include "app/base/main.h"

#include <algorithm>

#include "app/base/logger.h"
#include "app/base/startup.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::app {

// The qualified name is needed, as a plain Restart would mean this method.
void Main::Restart() { SceneObject::Create("restarting")->AddComponent<app::Restart>(); }

void Main::SetEnableLog(bool enabled) {
  enable_log_ = enabled;
  SetLogEnabled(enabled);
}

void Main::OnBeforeDestroy() {
  // The framework's own part runs before the subscribers are told.
  Framework::OnBeforeDestroy();
  on_before_destroy();
}

std::vector<Ref<IBootstrap>> Main::GetBootstraps() {
  std::vector<Ref<IBootstrap>> bootstraps = Framework::GetBootstraps();
  std::ranges::copy(Bootstraps::GetBootstraps(*this), std::back_inserter(bootstraps));
  return bootstraps;
}

void Main::OnStartCompleted(Container& container) {
  TessalLogger::Log("Welcome to Duskreach. Debug Level: " + EnumName(container.ValueOr(debug_level)));
  container.Watch<DebugLevel>(*this,
                              [](DebugLevel level) { TessalLogger::Log("Change debug level: " + EnumName(level)); });
  World::Current().screen_may_sleep = false;
}

void Main::Awake() {
  // The world's event comes after every component's notice, so the scripts hear of the quit before they go inert.
  World::Current().on_quit.Add(*this, &Main::Quit);
  Framework::Awake();
}

void Main::OnDestroy() {
  // After Quit, which has already run OnBeforeDestroy, the framework's handling is skipped.
  if (!is_appication_quit_) Framework::OnDestroy();
}

void Main::Quit() {
  is_in_game = false;
  is_appication_quit_ = true;
  OnBeforeDestroy();
}

void BootstrapProviderRegister::Bootstrap(Container& container) {
  const auto child_index = [this](const Ref<IServiceProvider>& provider) {
    const Transform& transform = provider.As<Component>()->GetTransform();
    // Providers on the object itself or deeper than its direct children get -1 and so come before
    // child 0. The stable sort keeps their found order: grandchild, child 1, child 0 becomes
    // grandchild, child 0, child 1.
    return transform.Parent() == &component_->GetTransform() ? transform.SiblingIndex() : -1;
  };
  auto found = component_->GetComponentsInChildren<IServiceProvider>();
  std::ranges::stable_sort(found, {}, child_index);
  for (const auto& provider : found) container.Register(provider);
  for (const auto& provider : providers_) container.Register(provider);
}

}  // namespace dusk::app
