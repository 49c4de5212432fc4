/*
 * Brings up SDL video, a window, its OpenGL ES 3 context and a `GlDevice`, in that order, and
 * keeps them in one `State`. On screen, the device's frame-end callback copies the finished
 * picture to the window and swaps buffers; offscreen no callback is set, so nothing is presented.
 * If a step throws, the members already built release what they own. Sizes and refresh rate are
 * asked of SDL at each call, so a resize needs no bookkeeping.
 */
#include "host/gl/gl_window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/text.h"
#include "host/gl/gl_device.h"

#if __has_feature(address_sanitizer)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace dusk {
namespace {

constexpr int kSmallestSide = 160;

[[noreturn]] void Fail(std::string_view what) { throw std::runtime_error(Format("{0}: {1}", what, SDL_GetError())); }

#if __has_feature(address_sanitizer)
/// Keeps the graphics driver out of the leak report. It never frees what it allocates while it starts, and unloading
/// it would orphan what its globals hold.
class DriverStartup : __lsan::ScopedDisabler {
 public:
  // Runs when the `GlWindow` constructor ends, with the driver loaded. The base class is destroyed
  // after this body, so leak tracking is still off here.
  ~DriverStartup() {
    std::vector<std::string> libraries;
    const auto list = [](dl_phdr_info* library, size_t, void* names) {
      static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
      return 0;
    };
    dl_iterate_phdr(list, &libraries);
    // `RTLD_NOLOAD` loads nothing new; the call only marks libraries already in memory as never to
    // be unloaded.
    for (const std::string& name : libraries) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
};
#else
class DriverStartup {};
#endif

class Video {
 public:
  explicit Video(bool offscreen) {
    if (offscreen) {
      // Override priority beats an `SDL_VIDEODRIVER` set in the environment.
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("There is no display");
    // SDL falls back on its invisible driver, where a player would wait for a window in vain.
    if (!offscreen && !SDL_getenv("SDL_VIDEODRIVER") && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
      // A constructor that throws gets no destructor call, so SDL is shut down by hand.
      SDL_Quit();
      throw std::runtime_error("There is no display");
    }
  }
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
  ~Video() { SDL_Quit(); }
};

// Only ever shrinks: 720x1280 on a usable 1280x800 gives min(1.6, 0.5625, 1), so about 405x720.
Vector2Int FitToDisplay(Vector2Int size) {
  constexpr float kLargestShare = 0.9f;
  SDL_Rect room;
  if (SDL_GetDisplayUsableBounds(0, &room) != 0) return size;
  const Vector2 fit = Vector2(room.w, room.h) * kLargestShare / Vector2(size);
  return Vector2Int(Vector2(size) * std::min({fit.x, fit.y, 1.0f}));
}

SDL_Window* OpenWindow(const GlWindow::Options& options) {
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const Vector2Int size = options.offscreen ? Vector2Int(kSmallestSide) : FitToDisplay(options.size);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                        size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) Fail("The window cannot be opened");
  SDL_SetWindowMinimumSize(window, kSmallestSide, kSmallestSide);
  return window;
}

}  // namespace

// Members are destroyed in reverse order: the device while its context exists, the context before
// its window, and SDL last.
struct GlWindow::State {
  Video video;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, &SDL_DestroyWindow};
  std::unique_ptr<void, void (*)(void*)> context{nullptr, &SDL_GL_DeleteContext};
  std::unique_ptr<GlDevice> device;

  explicit State(bool offscreen) : video(offscreen) {}
};

GlWindow::GlWindow(const Options& options) {
  [[maybe_unused]] const DriverStartup startup;
  state_ = std::make_unique<State>(options.offscreen);
  state_->window.reset(OpenWindow(options));
  state_->context.reset(SDL_GL_CreateContext(state_->window.get()));
  if (!state_->context) Fail("OpenGL ES 3 is not available");
  state_->device = std::make_unique<GlDevice>();
  if (options.offscreen) return;
  SDL_GL_SetSwapInterval(1);
  // Capturing `this` holds because the window can't be copied or moved and owns the device.
  state_->device->on_frame_end = [this] {
    state_->device->CopyScreenToWindow(PixelSize());
    SDL_GL_SwapWindow(state_->window.get());
  };
}

GlWindow::~GlWindow() = default;

GraphicsDevice& GlWindow::Device() { return *state_->device; }

GlDevice& GlWindow::Gl() { return *state_->device; }

Vector2Int GlWindow::PixelSize() const {
  Vector2Int size;
  SDL_GL_GetDrawableSize(state_->window.get(), &size.x, &size.y);
  return size;
}

Vector2Int GlWindow::PointSize() const {
  Vector2Int size;
  SDL_GetWindowSize(state_->window.get(), &size.x, &size.y);
  return size;
}

int GlWindow::RefreshRate() const {
  constexpr int kUsualRate = 60;
  // Zeroed so that a failed query, like a display with no stated rate, ends in the usual 60.
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(state_->window.get()), &mode);
  return mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRate;
}

}  // namespace dusk
