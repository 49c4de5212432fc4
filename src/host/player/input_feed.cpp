/*
 * Sorts SDL events by type and turns them into calls on `Input`, with positions in window pixels
 * counted from the bottom left. The left mouse button acts as a finger: while it is held, motion
 * goes out as a touch under `kMouseFinger`, otherwise as a bare pointer. `mouse_down_` and
 * `fingers_` carry state from one event to the next, so events must be fed in the order they came.
 */
#include "host/player/input_feed.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"

namespace dusk {
namespace {

// Keypad Enter takes the main key's name, so both arrive as "return".
std::string KeyName(SDL_Keycode key) { return ToLower(SDL_GetKeyName(key == SDLK_KP_ENTER ? SDLK_RETURN : key)); }

class SdlClipboard final : public Clipboard::System {
 public:
  std::string Text() const override {
    // SDL answers an empty text when the clipboard holds none or cannot be read.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? std::string(text.get()) : std::string();
  }
  void SetText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

}  // namespace

InputFeed::InputFeed(const GlWindow& window) : window_(window) {
  Clipboard::UseSystem(std::make_unique<SdlClipboard>());
}

InputFeed::~InputFeed() { Clipboard::UseSystem(nullptr); }

void InputFeed::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: return FeedMotion(event.motion);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return FeedButton(event.button);
    case SDL_MOUSEWHEEL: return Input::FeedWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return FeedFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Input::FeedKey(KeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT: return Input::FeedText(event.text.text);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus();
      return;
    default: return;
  }
}

void InputFeed::FeedMotion(const SDL_MouseMotionEvent& motion) {
  // SDL reports the first finger as a mouse too.
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  const Vector2 position = MouseToScreen(motion.x, motion.y);
  mouse_down_ ? Input::FeedTouch(Input::kMouseFinger, position, true) : Input::FeedPointer(position);
}

void InputFeed::FeedButton(const SDL_MouseButtonEvent& button) {
  if (button.which == SDL_TOUCH_MOUSEID) return;
  const bool down = button.state == SDL_PRESSED;
  if (button.button == SDL_BUTTON_RIGHT) Input::FeedKey("mouse1", down);
  if (button.button != SDL_BUTTON_LEFT) return;
  mouse_down_ = down;
  Input::FeedKey("mouse0", down);
  Input::FeedTouch(Input::kMouseFinger, MouseToScreen(button.x, button.y), down);
}

void InputFeed::FeedFinger(const SDL_TouchFingerEvent& finger) {
  // Trackpads report places on the pad, not in the window, so only touch screens count.
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  const std::pair key(finger.touchId, finger.fingerId);
  if (finger.type == SDL_FINGERDOWN) fingers_.emplace(key, FreeFingerId());
  const auto known = fingers_.find(key);
  // A finger whose press was not seen, or was forgotten when focus was lost, is ignored until it
  // is pressed again.
  if (known == fingers_.end()) return;
  Input::FeedTouch(known->second, ToScreen({finger.x, finger.y}), finger.type != SDL_FINGERUP);
  if (finger.type == SDL_FINGERUP) fingers_.erase(known);
}

int InputFeed::FreeFingerId() const {
  // With the mouse up and ids 0 and 1 taken, the next finger gets 2; once 0 lifts, the next gets
  // 0.
  int id = mouse_down_ ? Input::kMouseFinger + 1 : 0;
  while (std::ranges::any_of(fingers_, [&](const auto& finger) { return finger.second == id; })) ++id;
  return id;
}

void InputFeed::LoseFocus() {
  fingers_.clear();
  mouse_down_ = false;
  Input::FeedFocusLost();
}

Vector2 InputFeed::ToScreen(Vector2 share) const {
  // SDL counts y downwards, so it is flipped: (0.25, 0.25) in 720x1280 becomes (180, 960).
  return Vector2(share.x, 1 - share.y) * Vector2(window_.PixelSize());
}

Vector2 InputFeed::MouseToScreen(int x, int y) const {
  // The half aims at the middle of a point. With 360x640 points over 720x1280 pixels, (0, 0)
  // becomes (1, 1279).
  return ToScreen((Vector2(x, y) + 0.5f) / Vector2(window_.PointSize()));
}

}  // namespace dusk
