/*
 * Keeps what the kit knows about the screen, one state for each world. EndLaunch starts a
 * coroutine that compares size and safe area in each frame and publishes a change; until it runs,
 * the getters return defaults.
 */
#include "kit/launch/app.h"

#include "engine/device/device.h"
#include "engine/scene/loop/world.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

constexpr float kTabletPixels = 800;
constexpr float kTabletInches = 6.5f;

struct AppState {
  Event<> on_screen_resize;
  Insets safe_offset;
  bool is_tablet = false;
  bool is_game_launched = false;
};

AppState& TheApp() { return WorldLocal<AppState>(); }

// The density check comes before the division. 2048 by 1536 pixels at 264 dpi is a diagonal of
// 2560, or about 9.7 inches: a tablet.
bool LooksLikeTablet(Vector2 screen, const Device& device) {
  return std::max(screen.x, screen.y) >= kTabletPixels && device.IsMobile() && device.Dpi() > 0 &&
         glm::length(screen) / device.Dpi() >= kTabletInches;
}

Routine WatchScreen() {
  TheApp().is_tablet = LooksLikeTablet(Vector2(World::Current().ScreenSize()), Device::Current());
  Vector2 known_size;
  Rect known_area;
  for (;; co_yield {}) {
    const Vector2 size(World::Current().ScreenSize());
    // Turning a phone over keeps the size, but moves the notch.
    const Rect area = Device::Current().SafeArea();
    if (size == known_size && area == known_area) continue;
    known_size = size;
    known_area = area;
    // Stored before the event, so listeners read the new insets. A 1000 by 2000 screen with a safe
    // area from (0, 50) to (1000, 1900) gives 0, 100, 0, 50.
    TheApp().safe_offset = {area.x, size.y - area.Max().y, size.x - area.Max().x, area.y};
    TheApp().on_screen_resize.RaiseGuarded();
  }
}

}  // namespace

Event<>& App::OnScreenResize() { return TheApp().on_screen_resize; }
Insets App::SafeOffset() { return TheApp().safe_offset; }
bool App::IsTablet() { return TheApp().is_tablet; }
bool App::IsGameLaunched() { return TheApp().is_game_launched; }

void App::EndLaunch() { GlobalCoroutine::Run(WatchScreen()); }
void App::GameLaunched() { TheApp().is_game_launched = true; }

}  // namespace dusk::kit
