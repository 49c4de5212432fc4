#pragma once
// Carries work from any thread to the main thread.

#include "app/base/lock_free_queue.h"
#include "app/base/singleton.h"

namespace dusk::app {

/// A component on the application object. Each frame it runs, in order, what was dispatched before that frame's drain.
class MainThreadDispatcher final : public MonoSingleton<MainThreadDispatcher> {
 public:
  /// What other threads hold in place of the component, which they must not touch.
  class Inbox {
   public:
    void Dispatch(Action action);

   private:
    friend class MainThreadDispatcher;
    LockFreeQueue<Action> actions_;
    std::atomic<size_t> count_ = 0;
  };

  /// Expires with the component.
  std::weak_ptr<Inbox> GetInbox() const { return inbox_; }

 private:
  void Update() override;
  void OnDestroy() override { inbox_.reset(); }

  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace dusk::app
