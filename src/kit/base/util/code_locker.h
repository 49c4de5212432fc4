#pragma once
// A lock that any thread may release.

#include <atomic>

namespace dusk::kit {

/// Not re-entrant: a holder that may be called again uses `TryLock`.
class CodeLocker {
 public:
  /// Unlocks when it goes.
  class [[nodiscard]] Scope {
   public:
    explicit Scope(CodeLocker& locker) : locker_(locker) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { locker_.Unlock(); }

   private:
    CodeLocker& locker_;
  };

  bool Locked() const { return locked_; }
  bool TryLock() { return !locked_.exchange(true); }
  Scope Lock() {
    while (!TryLock()) locked_.wait(true);
    return Scope(*this);
  }
  void Unlock() {
    locked_ = false;
    locked_.notify_one();
  }

 private:
  std::atomic<bool> locked_ = false;
};

}  // namespace dusk::kit
