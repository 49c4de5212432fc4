/*
 * Runs the kit's launch phases. PreLaunch creates the modifiers, and Launch then starts one of two
 * coroutines, chosen by the name of the active scene. Both end up in RunSteps, which gathers the
 * marked steps, sorts them and runs them one after another. The modifiers, the host and the flag
 * for a finished Init phase are kept for each world.
 */
#include "kit/launch/on_launch.h"

#include <algorithm>

#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"
#include "kit/base/util/timing.h"
#include "kit/base/util/utils.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

struct LaunchState {
  std::vector<Ref<OnLaunchModifier>> modifiers;
  Weak<SceneObject> host;
  bool after_init = false;
};

LaunchState& TheLaunch() { return WorldLocal<LaunchState>(); }

}  // namespace

OnLaunchAttribute::OnLaunchAttribute(int order, LaunchType phases, std::string name, Routine (*step)())
    : order_(order), launch_type_(phases), name_(std::move(name)), step_(step) {}

// Wraps a plain function so that it returns an empty routine. RunSteps can then treat both kinds
// alike, and has nothing to wait for here.
OnLaunchAttribute::OnLaunchAttribute(int order, LaunchType phases, std::string name, void (*step)())
    : order_(order), launch_type_(phases), name_(std::move(name)), step_([step] { return step(), Routine(); }) {}

bool OnLaunchAttribute::AfterInit() { return TheLaunch().after_init; }
Ref<SceneObject> OnLaunchAttribute::Host() { return TheLaunch().host.Live(); }
void OnLaunchAttribute::SetHost(const Ref<SceneObject>& host) { TheLaunch().host = host; }

void OnLaunchAttribute::PreLaunch() {
  std::vector<Ref<OnLaunchModifier>> modifiers;
  // Creation and the first hook are guarded one by one, so a modifier that throws does not hold up
  // the others. All are created before the first hook runs.
  for (const TypeInfo* type : Utils::FindInheritorTypes<OnLaunchModifier>(true)) {
    if (type->CanCreate()) Guarded([&] { modifiers.push_back(Utils::Emit<OnLaunchModifier>(*type)); });
  }
  TheLaunch().modifiers = modifiers;
  for (const Ref<OnLaunchModifier>& modifier : modifiers) Guarded([&] { modifier->BeforeSceneLoaded(); });
}

void OnLaunchAttribute::Launch() {
  Utils::SetMainThread();
  GlobalCoroutine::Run(SceneManager::ActiveScene().Name() == kStandAloneScene ? LaunchingStandAlone() : LaunchingApp());
}

Routine OnLaunchAttribute::LaunchingApp() {
  co_yield Launching(LaunchType::Init);
  // Set only after the routines of the Init steps have ended, since the App phase waits for this
  // flag.
  TheLaunch().after_init = true;
}

Routine OnLaunchAttribute::LaunchingStandAlone() {
  const std::vector<Ref<OnLaunchModifier>> modifiers = TheLaunch().modifiers;
  for (const Ref<OnLaunchModifier>& modifier : modifiers) co_yield modifier->PreLoad();
  // Shared, because the callback kept by RunSteps uses it too. The optional lets the reset below
  // end the timing before PostLoad, even if a copy of the callback is still alive.
  auto timer = std::make_shared<std::optional<ExecutionTimer>>(std::in_place, "Launching", &LogInfo);
  co_yield RunSteps(LaunchType::App, [timer](const std::string& name) { (*timer)->Flash(name); });
  timer->reset();
  for (const Ref<OnLaunchModifier>& modifier : modifiers) co_yield modifier->PostLoad();
}

Routine OnLaunchAttribute::RunSteps(LaunchType phases, Callback<void(const std::string&)> passed) {
  std::vector<const OnLaunchAttribute*> steps;
  for (const auto& [type, step] : Utils::GetAllMembersWithAttribute<OnLaunchAttribute>()) {
    // One common bit is enough: a step for Init and Editor (1 | 8 = 9) runs in Init (1) but not in
    // Game (4).
    if (OverlapFlag(step->launch_type_, phases)) steps.push_back(step);
  }
  // Stable, so that steps of equal order keep the order of their description.
  std::ranges::stable_sort(steps, {}, &OnLaunchAttribute::order_);
  // Marks off the time spent on finding and sorting the steps, so that it is not charged to the
  // first one.
  passed("Reflection");
  for (const OnLaunchAttribute* step : steps) {
    Routine rest;
    // If the call throws, the routine stays empty and the loop moves on to the next step.
    Guarded([&] { rest = step->step_(); });
    if (rest) co_yield rest;
    passed(step->name_);
  }
}

}  // namespace dusk::kit
