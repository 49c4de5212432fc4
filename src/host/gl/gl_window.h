#pragma once
// An SDL window with an OpenGL ES 3 context, and the graphics device that draws into it.

#include <memory>
#include <string>

#include "engine/render/graphics.h"

namespace dusk {

class GlDevice;

/// There is one at a time. Hand its `Device` to `Graphics::SetDevice`.
class GlWindow {
 public:
  struct Options {
    std::string title;
    /// It opens smaller, in the same shape, where the display has no room for this.
    Vector2Int size{720, 1280};
    /// Needs no display and shows nothing: frames are only there to be read back.
    bool offscreen = false;
  };

  /// Throws an error that says what is missing.
  explicit GlWindow(const Options& options);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  GraphicsDevice& Device();
  /// The same, with what only this device tells.
  GlDevice& Gl();
  /// In pixels, and in the units of SDL's mouse events.
  Vector2Int PixelSize() const;
  Vector2Int PointSize() const;
  /// Frames a second.
  int RefreshRate() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace dusk
