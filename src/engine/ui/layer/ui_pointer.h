#pragma once
// Fingers and the mouse as the interface sees them: presses, clicks, drags and the wheel, sent to what lies under them.

#include "engine/ui/layer/ui_rect.h"

namespace dusk {

struct PointerEvent {
  int finger = 0;
  /// Screen points, from the lower left corner.
  Vector2 position;
  Vector2 press_position;
  /// Since the last event of this finger.
  Vector2 delta;
  /// Notches of the wheel, positive away from the user.
  float scroll = 0;
  /// The frontmost object under the press.
  Weak<SceneObject> target;
  /// Through `position` into the canvas of the target; `UiRect::LocalPoint` takes it.
  Ray ray;
  /// A handler sets this to keep a press, a click or the wheel from those above it.
  bool used = false;
};

/// For a component that hears the pointer. Events rise from the object that was hit through its ancestors; whoever
/// heard a press also hears the rest of it, wherever the finger goes.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;

  virtual void OnPointerDown(PointerEvent& /*event*/) {}
  virtual void OnPointerMove(PointerEvent& /*event*/) {}
  /// The pressing finger has left the object, or has come back.
  virtual void OnPointerExit(PointerEvent& /*event*/) {}
  virtual void OnPointerEnter(PointerEvent& /*event*/) {}
  /// Also when the press is lost to another handler's drag.
  virtual void OnPointerUp(PointerEvent& /*event*/) {}
  /// After `OnPointerUp`, when the finger is still on the object and nobody took the drag.
  virtual void OnPointerClick(PointerEvent& /*event*/) {}

  /// Asked, innermost first, once the finger has moved a little. The first that says true gets the drag.
  virtual bool OnBeginDrag(PointerEvent& /*event*/) { return false; }
  virtual void OnDrag(PointerEvent& /*event*/) {}
  virtual void OnEndDrag(PointerEvent& /*event*/) {}
  virtual void OnScroll(PointerEvent& /*event*/) {}
};

class UiCanvas;

/// Follows each finger from its press to its release. The world's one feeds itself from `Input`.
class UiPointers final : public Object {
 public:
  /// In pixels.
  static constexpr float kDragThreshold = 10;

  UiPointers();

  /// The over-interface test: whether a screen point lies on anything that catches the pointer.
  static bool IsOverInterface(Vector2 screen_point);
  /// Whether a finger that is down began on the interface.
  static bool IsPressed();

  /// Raised before a press is sent, with what it hit, if anything.
  Event<SceneObject*> on_press;

 private:
  struct Receiver {
    Weak<Component> component;
    IPointerHandler* handler;
    bool inside = true;

    bool IsListening() const { return component && component->IsActiveAndEnabled(); }
  };
  struct Press {
    PointerEvent event;
    Weak<UiCanvas> canvas;
    /// Everyone from the target upwards, and those of them that heard the press.
    std::vector<Receiver> chain;
    std::vector<Receiver> pressed;
    std::optional<Receiver> dragger;
    bool drag_offered = false;
  };
  using Notice = void (IPointerHandler::*)(PointerEvent&);

  void ReadInput();
  std::optional<Press> Aim(int finger, Vector2 position) const;
  void Begin(int finger, Vector2 position);
  void Move(Press& press, Vector2 position);
  void OfferDrag(Press& press);
  void End(Press& press, bool cancelled);
  void Scroll(Vector2 position, float notches);
  static void Send(const Receiver& receiver, Notice notice, PointerEvent& event);

  std::vector<Press> presses_;
};

/// Hands the pointer events of its object to scripts.
class UiPointerListener final : public UiElement, public IPointerHandler {
 public:
  using Notice = Event<const PointerEvent&>;

  void OnPointerDown(PointerEvent& event) override { on_down(event); }
  void OnPointerUp(PointerEvent& event) override { on_up(event); }
  void OnPointerClick(PointerEvent& event) override { on_click(event); }
  bool OnBeginDrag(PointerEvent&) override { return !on_drag.IsEmpty(); }
  void OnDrag(PointerEvent& event) override { on_drag(event); }

  Notice on_down;
  Notice on_up;
  Notice on_click;
  Notice on_drag;
};

}  // namespace dusk
