#pragma once
// Operations that the asset manager steps once a frame, and that a caller may force to finish instead.

#include "engine/core/operation.h"

namespace dusk {

enum class OperationStatus { None = 0, Succeeded = 1, Failed = 2 };

class AssetOperation : public Operation {
 public:
  /// Makes a `T` and puts it on the loop, which steps operations in the order started, from the next load phase on.
  template <std::derived_from<AssetOperation> T, class... Args>
  static Ref<T> Start(Args&&... arguments) {
    const Ref<T> operation = New<T>(std::forward<Args>(arguments)...);
    operation->Schedule();
    return operation;
  }
  /// Fails every unfinished operation without telling its handlers.
  static void AbandonAll();

  OperationStatus Status() const;
  /// Finishes it now. What waits for the network cannot be hurried: a load then fails, and a download goes on.
  void WaitForAsyncComplete() { Step(true); }

 protected:
  /// Makes what progress it can; when `blocking`, without waiting for another frame. An error fails the operation
  /// and is logged.
  virtual void Update(bool blocking) = 0;
  /// Stops what it had started. Runs when it leaves the loop, however it ended.
  virtual void OnDone() {}
  /// For an operation that is made with `New` and begins later.
  void Schedule();

 private:
  friend class OperationLoop;

  void Step(bool blocking);

  bool stepping_ = false;
};

}  // namespace dusk
