#pragma once
// Hands SDL's mouse, finger, key and text events to the engine's input, and SDL's clipboard to its `Clipboard`.

#include <SDL.h>

#include <map>

#include "host/gl/gl_window.h"

namespace dusk {

class InputFeed {
 public:
  /// The engine copies to and pastes from the system's clipboard while it lives.
  explicit InputFeed(const GlWindow& window);
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  void Feed(const SDL_Event& event);

 private:
  void FeedMotion(const SDL_MouseMotionEvent& motion);
  void FeedButton(const SDL_MouseButtonEvent& button);
  void FeedFinger(const SDL_TouchFingerEvent& finger);
  void LoseFocus();
  /// From shares of the window, counted from its top left.
  Vector2 ToScreen(Vector2 share) const;
  Vector2 MouseToScreen(int x, int y) const;
  int FreeFingerId() const;

  const GlWindow& window_;
  /// SDL's ids are arbitrary; the game's are the lowest that are free.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
  bool mouse_down_ = false;
};

}  // namespace dusk
