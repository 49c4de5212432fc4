/*
 * Steps unfinished operations in each load phase and drops the finished ones after `OnDone`.
 * `Schedule` puts an operation on the current world's loop. `Step` serves both that loop and
 * `WaitForAsyncComplete`, and turns an exception from `Update` into a logged failure.
 */
#include "engine/assets/asset_operation.h"

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"

namespace dusk {

class OperationLoop final : public Object {
 public:
  OperationLoop() {
    World::Current().On(World::Phase::Load).Add(*this, &OperationLoop::StepAll);
    World::Current().on_closing.Add(*this, &OperationLoop::AbandonAll);
  }

  void Add(AssetOperation& operation) { running_.emplace_back(operation); }

  void AbandonAll() {
    // Emptying the list first keeps the iteration valid if a callback starts another operation.
    for (const auto& operation : std::exchange(running_, {})) {
      operation->Abandon("The asset manager was destroyed.");
      operation->OnDone();
    }
  }

 private:
  void StepAll() {
    if (running_.empty()) return;
    // Steps a copy, because an `Update` may start operations and so grow `running_`; those get
    // their first step in the next pass.
    for (const auto& operation : std::vector(running_)) operation->Step(false);
    std::erase_if(running_, [](const Ref<AssetOperation>& operation) {
      if (operation->IsDone()) operation->OnDone();
      return operation->IsDone();
    });
  }

  std::vector<Ref<AssetOperation>> running_;
};

void AssetOperation::AbandonAll() { WorldLocal<OperationLoop>().AbandonAll(); }

OperationStatus AssetOperation::Status() const {
  if (!IsDone()) return OperationStatus::None;
  return Succeeded() ? OperationStatus::Succeeded : OperationStatus::Failed;
}

void AssetOperation::Schedule() { WorldLocal<OperationLoop>().Add(*this); }

void AssetOperation::Step(bool blocking) {
  // An operation that waits for itself from inside its own `Update` returns here instead of
  // recursing.
  if (IsDone() || std::exchange(stepping_, true)) return;
  const ScopeExit leave([this] { stepping_ = false; });
  try {
    Update(blocking);
  } catch (const std::exception& error) {
    // A location that names nothing is the handle's: the log names the member, as a script's refusal does.
    const std::string_view text = error.what();
    LogError(text.starts_with("location ") ? Format("{0}.Location: {1}", Type().ShortName(), text) : std::string(text));
    Finish(error.what());
  }
}

}  // namespace dusk
