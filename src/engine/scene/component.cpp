/*
 * Carries a component through its life. `Sync` compares what should run with what runs and calls
 * the hooks for the difference, so changes of state end in a call to it. Routines are held by weak
 * links, which stop with the component.
 */
#include "engine/scene/component.h"

#include "engine/core/text.h"
#include "engine/scene/loop/component_loop.h"
#include "engine/scene/loop/routine_runner.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk {

SceneObject& Component::GetSceneObject() const { return *object_; }
Transform& Component::GetTransform() const { return object_->GetTransform(); }
const std::string& Component::Name() const { return object_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled && object_) Sync();
}

Routine Component::StartRoutine(const Routine& routine) {
  if (dying_ || !object_->ActiveInHierarchy()) {
    LogError(Format("A routine cannot start on \"{0}\", which is inactive", Name()));
    return {};
  }
  if (routine.IsDone() || routine.IsScheduled()) return routine;
  std::erase_if(tasks_, [](const auto& task) { return task.expired(); });
  const auto task = WorldLocal<RoutineRunner>().Add(routine);
  // Linked before its first step, so that the routine can already be stopped from within that
  // step.
  tasks_.push_back(task);
  task->Advance();
  return task->Root();
}

void Component::StopRoutine(const Routine& routine) {
  for (const auto& link : tasks_) {
    if (const auto task = link.lock(); task && task->Root() == routine) return task->Stop();
  }
}

void Component::StopAllRoutines() {
  // The list is emptied first, so that code run by a stop cannot change the list being walked.
  for (const auto& link : std::exchange(tasks_, {})) {
    if (const auto task = link.lock()) task->Stop();
  }
}

void Component::Destroy(float delay) {
  if (!dying_) WorldLocal<ComponentLoop>().DestroyLater(*this, delay);
}

void Component::DestroyImmediate() {
  if (dying_ || !object_) return;
  if (&GetTransform() == this) return LogError(Format("The transform of \"{0}\" goes only with its object", Name()));
  // The hooks run while the component is still attached and can reach its object.
  NotifyDestroy();
  object_->Detach(*this);
  End();
}

void Component::FixedUpdate() { WorldLocal<ComponentLoop>().Exempt(*this, UpdateKind::Fixed); }
void Component::Update() { WorldLocal<ComponentLoop>().Exempt(*this, UpdateKind::Frame); }
void Component::LateUpdate() { WorldLocal<ComponentLoop>().Exempt(*this, UpdateKind::Late); }

// The flags are set before the hooks run, so a nested call does not repeat them. Activity is asked
// again after `Awake`, which may have changed it. A disabled component on an active object still
// wakes.
void Component::Sync() {
  const auto is_active = [this] { return !dying_ && object_ && object_->ActiveInHierarchy(); };
  if (is_active() && !std::exchange(awake_, true)) Guarded([this] { Awake(); });

  const bool should_run = enabled_ && is_active();
  if (std::exchange(running_, should_run) == should_run) return;
  if (should_run) {
    WorldLocal<ComponentLoop>().Enlist(*this);
    Guarded([this] { OnEnable(); });
  } else {
    WorldLocal<ComponentLoop>().Delist(*this);
    Guarded([this] { OnDisable(); });
  }
}

void Component::NotifyDestroy() {
  // With `dying_` set, `Sync` sees an inactive component, so `OnDisable` comes before `OnDestroy`.
  if (std::exchange(dying_, true)) return;
  StopAllRoutines();
  Sync();
  if (awake_) Guarded([this] { OnDestroy(); });
}

void Component::End() {
  // A destroyed object keeps its transform, so the transform must let go of the object.
  if (&GetTransform() == this) kept_object_ = nullptr;
  MarkEnded();
}

}  // namespace dusk
