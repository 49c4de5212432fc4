#pragma once
// Everything that runs: the frame loop, and the state that lasts as long as it does.

#include <any>
#include <string>

#include "engine/core/event.h"
#include "engine/core/maths/math.h"

namespace dusk {

class ThreadPool;

/// There is one at a time. Closing it destroys every scene object and every `WorldLocal`.
class World {
 public:
  struct Options {
    /// Where the game may write.
    std::string data_folder;
    /// The content that ships with the game.
    std::string package_folder;
    Vector2Int screen_size{720, 1280};
    /// A frame first waits for all `RunInBackground` work, so that results arrive on the same frame in every run.
    bool repeatable = false;
  };

  /// Where other modules join the frame, in the order in which they run.
  enum class Phase {
    Input,
    Load,  ///< After what was posted; the components start next.
    FixedUpdate,
    Update,  ///< After the components' updates; routines follow.
    Tweens,
    Animation,
    LateUpdate,
    Draw,
    EndOfFrame,  ///< After the end-of-frame routines; destruction and freeing follow.
  };

  explicit World(Options options);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  /// Throws when there is none.
  static World& Current();
  static bool Exists();

  /// An error in any callback is logged, and the frame goes on.
  void RunFrame(float seconds);
  Event<>& On(Phase phase);

  /// Any thread may post. The action runs on the main thread, early in the next frame.
  void Post(Action action);
  /// Runs `work` on a worker, then `done` with its result on the main thread in a later frame. Only `done` may hold
  /// objects. When `work` throws, that is logged and `done` is dropped.
  template <class Work, class Done>
  void RunInBackground(Work work, Done done) {
    StartJob([work = std::move(work)]() mutable { return std::any(work()); },
             [done = std::move(done)](std::any& result) mutable {
               done(std::move(*std::any_cast<std::invoke_result_t<Work&>>(&result)));
             });
  }
  ThreadPool& Workers();

  /// The platform's notices. Components hear each of the first two before the event is raised.
  void SetPaused(bool paused);
  void Quit();
  void NotifyLowMemory() { on_low_memory.RaiseGuarded(); }
  /// Asks whoever runs the frames to `Quit` after this one.
  void RequestQuit() { quit_requested_ = true; }
  bool IsQuitRequested() const { return quit_requested_; }

  const std::string& DataFolder() const { return options_.data_folder; }
  const std::string& PackageFolder() const { return options_.package_folder; }
  /// In pixels, each at least 1.
  Vector2Int ScreenSize() const { return options_.screen_size; }
  void SetScreenSize(Vector2Int size);

  Event<bool> on_pause;
  Event<> on_quit;
  Event<> on_low_memory;
  Event<> on_screen_resized;
  /// Raised by the destructor, once the scene objects are gone: the last chance to break a cycle.
  Event<> on_closing;

  /// Wishes for the platform. A rate of 0 or less follows the display.
  int target_frame_rate = -1;
  bool screen_may_sleep = true;

 private:
  template <class T>
  friend T& WorldLocal();
  struct State;

  static size_t NewLocalSlot();
  void* Local(size_t slot, std::shared_ptr<void> (*make)());
  void StartJob(Callback<std::any()> work, Callback<void(std::any&)> done);
  void RunPosted();
  void Raise(Phase phase) { On(phase).RaiseGuarded(); }

  Options options_;
  std::unique_ptr<State> state_;
  bool quit_requested_ = false;
};

/// The current world's one `T`, made on first use and destroyed with the world, newest first. Whatever would be a
/// mutable static or a singleton lives here, so that no state passes from one world, or one test, to the next.
/// Main thread only.
template <class T>
T& WorldLocal() {
  using Held = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T>;
  static const size_t slot = World::NewLocalSlot();
  Held& held = *static_cast<Held*>(World::Current().Local(slot, []() -> std::shared_ptr<void> {
    if constexpr (std::is_base_of_v<Object, T>) {
      return std::make_shared<Held>(New<T>());
    } else {
      return std::make_shared<Held>();
    }
  }));
  if constexpr (std::is_base_of_v<Object, T>) {
    return *held;
  } else {
    return held;
  }
}

void RegisterSceneTypes(TypeRegistry& types);

}  // namespace dusk
