/*
 * Types a line into a label, waits for the player if asked to, and fades the box in and out around
 * it. Say fills the box and starts the writer, whose state then goes from writing to waiting or
 * straight to idle. Clicks are kept by the input until LateUpdate, and the dialog reads the
 * writer's state to choose the direction of its fade.
 */
#include "engine/flowchart/say_dialog.h"

#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_canvas.h"

namespace dusk {
namespace {

struct WriterHooks {
  Action input_click;
};

}  // namespace

Action& DialogWriter::InputClick() { return WorldLocal<WriterHooks>().input_click; }

void DialogWriter::Write(const std::string& line, bool wait_for_input) {
  wait_for_input_ = wait_for_input;
  typed_ = 0;
  if (label) {
    label->SetText(line);
    label->visible_characters = 0;
  }
  Enter(State::Writing);
  // The negated comparison also catches NaN, which would otherwise never finish the line.
  if (!label || !(characters_per_second > 0)) FinishWriting();
}

void DialogWriter::Click() {
  if (!IsBusy()) return;
  IsWriting() ? FinishWriting() : Enter(State::Idle);
  // Raised after the change of state, so handlers already see the line completed or ended.
  InputClick()();
}

void DialogWriter::OnNextLineEvent() {
  if (IsWriting()) FinishWriting();
  Enter(State::Idle);
}

void DialogWriter::Update() {
  if (IsWaitingForInput() && waiting_frames_ < INT32_MAX) ++waiting_frames_;
  if (!IsWriting()) return;
  typed_ += characters_per_second * Time::DeltaTime();
  // At 40 characters a second and frames of 0.05 s, two characters appear per frame, and a line of
  // five is finished in the third.
  if (!label || !(typed_ < label->Layout().characters.size())) return FinishWriting();
  label->visible_characters = Truncate(typed_);
}

void DialogWriter::FinishWriting() {
  if (label) label->visible_characters = INT32_MAX;
  Enter(wait_for_input_ ? State::Waiting : State::Idle);
}

void DialogWriter::Enter(State state) {
  state_ = state;
  waiting_frames_ = 0;
  if (continue_mark) continue_mark->SetActive(IsWaitingForInput());
}

void DialogInput::LateUpdate() {
  if (!std::exchange(clicked_, false)) return;
  if (const auto writer = GetComponent<DialogWriter>()) writer->Click();
}

void SayDialog::Say(const std::string& speaker, const Ref<Sprite>& face, const std::string& line, bool wait_for_input) {
  GetSceneObject().SetActive(true);
  if (name_label) name_label->SetText(speaker);
  if (portrait) {
    portrait->sprite = face;
    portrait->GetSceneObject().SetActive(static_cast<bool>(face));
  }
  Writer().Write(line, wait_for_input);
}

void SayDialog::Start() {
  Input();
  GetSceneObject().GetOrAddComponent<UiGroup>()->alpha = 0;
}

void SayDialog::LateUpdate() {
  const Ref<UiGroup> group = GetComponent<UiGroup>();
  if (!group) return;
  const bool speaking = Writer().IsBusy();
  const float step = fade_seconds > 0 ? Time::DeltaTime() / fade_seconds : 1;
  // The frame between two lines must not make it flicker.
  if (speaking || !group->blocks_pointer) group->alpha = MoveTowards(group->alpha, speaking ? 1 : 0, step);
  // Also remembers this frame for the next one: the fade out begins only in the second idle frame
  // in a row.
  group->blocks_pointer = speaking;
}

}  // namespace dusk
