/*
 * Waking creates the container and runs the bootstraps on it, starting initialises it, updates
 * step the added services, and destruction terminates it.
 */
#include "engine/container/framework.h"

#include <algorithm>

#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk {
namespace {

struct CurrentFramework {
  Weak<Framework> framework;
};

}  // namespace

Ref<Framework> Framework::Instance() { return WorldLocal<CurrentFramework>().framework; }

void Framework::AddUpdate(const Ref<IUpdate>& service) {
  // A service already listed keeps its place, so adding it twice still steps it once a frame.
  if (std::ranges::count(updates_, service) == 0) updates_.push_back(service);
}

std::vector<Ref<IBootstrap>> Framework::GetBootstraps() { return GetComponents<IBootstrap>(); }

void Framework::Awake() {
  WorldLocal<CurrentFramework>().framework = this;
  GetSceneObject().KeepAcrossScenes();
  container_ = New<Container>(debug_level);
  // Listening comes before the bootstraps and `Init`, so start completed cannot be missed.
  container_->Listen(Container::kStartCompleted, *this, [this] { OnStartCompleted(*container_); });
  for (const auto& bootstrap : GetBootstraps()) bootstrap->Bootstrap(*container_);
}

void Framework::Start() { container_->Init(); }

void Framework::Update() {
  // By index: a service may add another, or empty the list.
  for (size_t i = 0; i < updates_.size(); ++i) {
    if (IUpdate* service = updates_[i].Live()) Guarded([service] { service->OnUpdate(); });
  }
}

void Framework::OnDestroy() {
  // Guarded, so that an error in an overridden hook does not keep the container from terminating.
  Guarded([this] { OnBeforeDestroy(); });
  if (container_) container_->Terminate();
}

}  // namespace dusk
