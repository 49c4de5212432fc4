#pragma once
// The kit's button, which shows and sounds its presses through the clips "PressDown" and "Click".

#include "engine/ui/layer/ui_pointer.h"
#include "kit/runtime/presentation/content_animator.h"
#include "kit/runtime/presentation/content_sound.h"

namespace dusk::kit {

/// Its object, or one under it, needs something that catches the pointer, such as an image.
class Button final : public UIBehaviour, public IPointerHandler {
 public:
  enum class State { None = 0, PressDown = 1, PressUp = 2, Escaped = 3 };
  static constexpr std::string_view kPressDownClip = "PressDown";
  static constexpr std::string_view kClickClip = "Click";

  /// Replaces all listeners.
  void SetAction(Action action);
  void NoAction() { on_click.Clear(); }
  /// What a tap on it does. Nothing while it is not interactable.
  void Click();
  State GetState() const { return state_; }

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerClick(PointerEvent& event) override;

  Event<> on_click;
  /// Those of its own object, unless others are given.
  Weak<ContentAnimator> animator;
  Weak<ContentSound> sound;
  /// An event of the audio service that each click posts.
  std::string event_name;
  bool interactable = true;

 private:
  void Awake() override;
  void OnDisable() override { Release(State::None); }
  void Present(std::string_view clip);
  /// Takes the pressed look back.
  void Release(State next);

  State state_ = State::None;
};

}  // namespace dusk::kit
