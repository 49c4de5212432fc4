#include "host/player/player.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "host/openal/openal_output.h"

namespace dusk {
namespace {

using std::chrono::steady_clock;

/// After a stall the game slows down; it does not jump.
constexpr float kLongestFrameSeconds = 1.0f / 3;

World::Options WithScreen(World::Options options, Vector2Int size) {
  options.screen_size = size;
  return options;
}

/// ALSA's library writes to the console each step of opening a device that fails, whatever the sound library's own
/// log level says. The sound library loads it when it first looks for a device, so it is loaded here first, and kept,
/// to be given a handler that keeps quiet.
void Unheard(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/, ...) {
}

void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (const auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(Unheard);
  }
}

/// The sound libraries would tell the console, line after line, of each device that they try and cannot open. The
/// player says once, in its own log, when there is none; a log level that the user set is kept.
std::shared_ptr<AudioOutput> OpenQuietAudioDevice() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  QuietAlsa();
  std::shared_ptr<AudioOutput> output = OpenAudioDevice();
  if (!output) LogWarning("There is no sound device: the game plays without sound");
  return output;
}

}  // namespace

Player::Player(World::Options options)
    : window_({.title = "Duskreach", .size = options.screen_size}),
      application_(WithScreen(std::move(options), window_.PixelSize())) {
  Graphics::SetDevice(&window_.Device());
  SetAudioOutput(OpenQuietAudioDevice());
}

void Player::Run() {
  last_frame_ = next_frame_ = steady_clock::now();
  while (!world_.IsQuitRequested()) {
    if (paused_) SDL_WaitEvent(nullptr);
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    if (paused_) continue;
    RunFrame();
    FollowWishes();
    WaitForNextFrame();
  }
  world_.Quit();
}

void Player::Handle(const SDL_Event& event) {
  input_.Feed(event);
  switch (event.type) {
    case SDL_QUIT: return world_.RequestQuit();
    case SDL_APP_LOWMEMORY: return world_.NotifyLowMemory();
    case SDL_APP_WILLENTERBACKGROUND: return SetPaused(true);
    case SDL_APP_DIDENTERFOREGROUND: return SetPaused(false);
    case SDL_WINDOWEVENT: break;
    default: return;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return SetPaused(true);
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return SetPaused(false);
    case SDL_WINDOWEVENT_SIZE_CHANGED: return world_.SetScreenSize(window_.PixelSize());
    default: return;
  }
}

void Player::SetPaused(bool paused) {
  if (std::exchange(paused_, paused) == paused) return;
  world_.SetPaused(paused);
  last_frame_ = steady_clock::now();
}

void Player::RunFrame() {
  const TimePoint now = steady_clock::now();
  const std::chrono::duration<float> elapsed = now - std::exchange(last_frame_, now);
  application_.RunFrame(std::min(elapsed.count(), kLongestFrameSeconds));
}

void Player::FollowWishes() {
  world_.screen_may_sleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
  if (Input::WantsText() == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  Input::WantsText() ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Player::WaitForNextFrame() {
  // Where swapping waits for the display this is over already; where it does not, the loop must not spin.
  const int rate = world_.target_frame_rate > 0 ? world_.target_frame_rate : window_.RefreshRate() + 1;
  next_frame_ = std::max(next_frame_ + std::chrono::nanoseconds(std::chrono::seconds(1)) / rate, steady_clock::now());
  std::this_thread::sleep_until(next_frame_);
}

}  // namespace dusk
