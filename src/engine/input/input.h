#pragma once
// What the player does in this frame: fingers, keys and typed text. It stands still within a frame; the platform, or
// a test, feeds what the next frame will see. Points are screen pixels from the bottom left.

#include <span>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/maths/math.h"

namespace dusk {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int finger_id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  /// Since the last frame.
  Vector2 delta;
  Vector2 start_position;

  /// False in the frame in which the finger is lifted or lost.
  bool IsDown() const { return phase < TouchPhase::Ended; }
};

/// For text editing: a key that went down or repeats, or else a piece of typed text.
struct Keystroke {
  std::string key;
  std::string text;
  /// Whether Ctrl or the command key was held as the key went down: a quick Ctrl+A may let Ctrl go within the frame.
  bool command = false;
};

/// Keys have lower-case names: "a", "1", "space", "escape", "return", "backspace", "delete", "tab", "left", "right",
/// "up", "down", "home", "end", "f1", "left shift". The mouse buttons are the keys "mouse0" (left) and "mouse1".
class Input {
 public:
  /// The mouse, while its left button is held, is this finger.
  static constexpr int kMouseFinger = 0;
  static constexpr int kMaxTouches = 16;

  /// In the order in which they began. A touch is listed once more, as ended, in the frame after its last one down.
  static std::span<const Touch> Touches();
  static int TouchCount() { return static_cast<int>(Touches().size()); }
  /// Null when that finger is not listed.
  static const Touch* FindTouch(int finger_id);
  /// Where the mouse, or the finger that moved last, is or was.
  static Vector2 PointerPosition();
  /// Notches of the wheel, positive away from the player. Gestures see them as a pinch.
  static float Wheel();

  static bool IsKeyHeld(std::string_view key);
  static bool KeyWentDown(std::string_view key);
  static bool KeyWentUp(std::string_view key);
  /// Whether a key or mouse button is held, or went down in this frame (a press shorter than a frame is seen once).
  static bool IsAnyKeyHeld();
  /// Keys and text in the order in which they came.
  static std::span<const Keystroke> Keystrokes();
  static std::string TypedText();
  /// A wish for the platform: a text field has the focus, so it should show its keyboard.
  static bool WantsText();
  static void SetWantsText(bool wanted);

  /// The interface layer says which points it covers. The test goes with its owner.
  static void AddInterfaceTest(const Object& owner, Callback<bool(Vector2)> covers);
  static bool IsOverInterface(Vector2 point);
  /// Whether any listed touch is over the interface or, without touches, the pointer.
  static bool IsTouchOverInterface();

  /// A finger takes one step a frame (it begins, moves or ends), so a press and release between two frames are both
  /// seen. Lifting a finger that is not down only moves the pointer.
  static void FeedTouch(int finger_id, Vector2 position, bool down);
  static void FeedPointer(Vector2 position);
  static void FeedWheel(float notches);
  /// Pressing a key that is held is a repeat.
  static void FeedKey(std::string_view key, bool down);
  static void FeedText(std::string_view text);
  /// The window lost the focus: touches are cancelled and keys released.
  static void FeedFocusLost();
};

void RegisterInputTypes(TypeRegistry& types);

}  // namespace dusk
