#pragma once
// The application in a window, on the real clock.

#include <chrono>

#include "host/application.h"
#include "host/gl/gl_window.h"
#include "host/player/input_feed.h"

namespace dusk {

class Player {
 public:
  /// Throws when there is no display, or no game in the package.
  explicit Player(World::Options options);

  /// Until the window is closed or the game asks to quit. No frames run while it is minimised.
  void Run();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  void Handle(const SDL_Event& event);
  void SetPaused(bool paused);
  void RunFrame();
  void FollowWishes();
  void WaitForNextFrame();

  GlWindow window_;
  Application application_;
  World& world_ = application_.GetWorld();
  InputFeed input_{window_};
  TimePoint last_frame_;
  TimePoint next_frame_;
  bool paused_ = false;
};

}  // namespace dusk
