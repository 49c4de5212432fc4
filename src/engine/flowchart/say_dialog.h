#pragma once
// The box in which a story speaks: a dialog, its typing writer and its input, all three on one scene object.

#include "engine/ui/layer/ui_pointer.h"
#include "engine/ui/layer/ui_text.h"

namespace dusk {

class IDialogInputListener {
 public:
  virtual ~IDialogInputListener() = default;
  /// Ends the line that is shown, typed out or not.
  virtual void OnNextLineEvent() = 0;
};

/// Types a line out in scaled time, then waits for the player.
class DialogWriter final : public Component, public IDialogInputListener {
 public:
  /// Called for each click that a writer takes; one for the world.
  static Action& InputClick();

  /// Takes the place of the line before it.
  void Write(const std::string& line, bool wait_for_input);
  /// The first click shows the rest of the line, and the next one ends it.
  void Click();
  void OnNextLineEvent() override;

  bool IsBusy() const { return state_ != State::Idle; }
  bool IsWriting() const { return state_ == State::Writing; }
  bool IsWaitingForInput() const { return state_ == State::Waiting; }
  /// For how many frames it has been waiting for input.
  int WaitingFrames() const { return IsWaitingForInput() ? waiting_frames_ : 0; }

  Weak<UiText> label;
  /// With 0 or less a line appears at once.
  float characters_per_second = 40;
  /// Active only while it waits for input.
  Weak<SceneObject> continue_mark;

 private:
  enum class State { Idle, Writing, Waiting };

  void Update() override;
  void OnDisable() override { state_ = State::Idle; }
  void FinishWriting();
  void Enter(State state);

  State state_ = State::Idle;
  bool wait_for_input_ = true;
  float typed_ = 0;
  int waiting_frames_ = 0;
};

/// Hands clicks on its object, and on those below it, to the writer.
class DialogInput final : public Component, public IPointerHandler {
 public:
  /// Counts as one click, at the end of this frame's updates.
  void Click() { clicked_ = true; }
  void OnPointerClick(PointerEvent&) override { Click(); }

 private:
  void LateUpdate() override;

  bool clicked_ = false;
};

/// Fades in while there is a line, and out after the last. It adds the writer, input and group that its object lacks.
class SayDialog final : public UiElement {
 public:
  DialogWriter& Writer() const { return *GetSceneObject().GetOrAddComponent<DialogWriter>(); }
  DialogInput& Input() const { return *GetSceneObject().GetOrAddComponent<DialogInput>(); }
  void Say(const std::string& speaker, const Ref<Sprite>& face, const std::string& line, bool wait_for_input);

  Weak<UiText> name_label;
  /// Inactive for a line without a portrait.
  Weak<UiImage> portrait;
  float fade_seconds = 0.2f;

 private:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace dusk
