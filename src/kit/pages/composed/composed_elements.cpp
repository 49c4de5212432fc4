/*
 * Implements the elements that composed pages are built from. They are pooled, so the code is
 * split by lifetime: Initialize wires controls to the element, OnSetup prepares it for use, and
 * Rollout wipes texts and callbacks so that nothing leaks into the next page. Control events go
 * through the element to a replaceable callback, which lets the wiring outlast a page. Optional
 * parts are weak references that are tested before use.
 */
#include "kit/pages/composed/composed_elements.h"

namespace dusk::kit {
namespace {

void Write(const Weak<TextLabel>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

/// Once, however often the element comes out of the pool.
template <class... Args, class Element, class Handler>
void Listen(Event<Args...>& event, Element& element, Handler handler) {
  event.Remove(element);
  event.Add(element, handler);
}

}  // namespace

// The local placement is reset after the parent changes, so nothing remains of where the element
// was before.
void ComposedContainer::Adopt(ComposedElement& element) {
  element.GetTransform().SetParent(Root(), false);
  element.GetTransform().ResetLocal();
  elements.emplace_back(element);
}

void ComposedContainer::OnKill() {
  // The list is emptied before the first kill, so a change to it during a kill cannot disturb the
  // loop, and the container starts its next use without old entries.
  for (const Weak<ComposedElement>& element : std::exchange(elements, {})) {
    // One that was killed before may be in use elsewhere by now.
    if (element && element->GetTransform().IsChildOf(Root())) element->Kill();
  }
  // Comes after the loop, which still needs the root to tell its own children from strangers.
  ComposedElement::OnKill();
}

void ComposedButton::SetLabel(std::string text) {
  if (!label) label = GetComponentInChildren<TextLabel>(true);
  Write(label, std::move(text));
}

void ComposedButton::SetInteractable(bool interactable) {
  if (button) button->interactable = interactable;
}

void ComposedButton::Initialize() {
  ComposedElement::Initialize();
  if (!button) return;
  button->NoAction();
  // Forwards to on_click, which Rollout clears. The control itself need not be wired again for the
  // next page.
  button->on_click.Add(*this, &ComposedButton::OnClick);
}

void ComposedButton::Rollout() {
  SetInteractable(true);
  SetLabel("");
  on_click = {};
}

void ComposedTitle::SetTitle(std::string text) { Write(title_label, std::move(text)); }

void ComposedTitle::SetCloseButton(bool shown) {
  if (back) back->GetSceneObject().SetActive(shown);
}

void ComposedTitle::OnSetup() {
  if (!back) return;
  // The page is read at the time of the click, so a reused title closes the page it is on now.
  Listen(back->on_click, *this, [this] {
    if (page) page->Close();
  });
}

void ComposedTitle::Rollout() {
  SetCloseButton(true);
  SetTitle("");
}

void ComposedImage::SetSprite(const Ref<Sprite>& sprite) {
  // The sprite must be set before the colour, because SetColor looks at it: with a sprite the
  // image turns white, without one transparent. An earlier tint is lost either way.
  image->sprite = sprite;
  image->preserve_aspect = true;
  SetColor(Color::White());
}

void ComposedImage::Rollout() {
  if (image) SetSprite({});
}

void ComposedText::SetText(std::string text) {
  text_ = std::move(text);
  // An empty text hides the element, so the label and the layout are left as they were.
  if (text_.empty()) return;
  Write(text_label, text_);
  // The height depends on the text, so the stored range is applied again.
  SetHeight(height_);
}

// Without a range or a label the preferred height stays at -1. Otherwise the text is measured at
// the parent's width, or at 0 without a parent: with a range of 40 to 120, a text 150 high gets
// 120, and one 20 high gets 40.
void ComposedText::SetHeight(std::optional<FloatRange> range) {
  height_ = range;
  Layout().preferred_height = -1;
  if (!range || !text_label) return;
  const Ref<UiRect> parent = Layout().GetRect().ParentRect();
  Layout().preferred_height = range->Clamp(text_label->PreferredSize(parent ? parent->Size().x : 0).y);
}

void ComposedText::Rollout() {
  // The empty text below returns before the layout is touched. The cleared range takes effect with
  // the next text that is not empty.
  height_.reset();
  SetFlexibleHeight(-1);
  SetText("");
}

void ComposedElementTitled::SetTitle(std::string text) { Write(title, std::move(text)); }

void ComposedValueSelector::SetValue(int index) {
  if (values_.empty()) return;
  // With three values, index 7 shows the last one, 2, and -1 shows the first.
  current_id_ = Clamp(index, 0, LastIndex());
  Write(value_label, values_[static_cast<size_t>(current_id_)]);
}

void ComposedValueSelector::Select(int index) {
  // Comes before the callback, so that a handler which asks for CurrentID gets the new position.
  SetValue(index);
  on_select(index);
}

void ComposedValueSelector::Left() {
  // With three values, a step left from 0 goes to 2.
  if (!values_.empty()) Select(current_id_ > 0 ? current_id_ - 1 : LastIndex());
}

void ComposedValueSelector::Right() {
  if (!values_.empty()) Select(current_id_ < LastIndex() ? current_id_ + 1 : 0);
}

void ComposedValueSelector::OnSetup() {
  for (const auto& [button, step] :
       {std::pair(left_button, &ComposedValueSelector::Left), std::pair(right_button, &ComposedValueSelector::Right)}) {
    if (!button) continue;
    // Drops all earlier handlers, so one click is one step however often the element is set up.
    button->on_click.Clear();
    button->on_click.Add(*this, step);
  }
  Write(value_label, "");
}

void ComposedValueSelector::Rollout() {
  ComposedElementTitled::Rollout();
  values_.clear();
  on_select = {};
  current_id_ = 0;
}

void ComposedInputField::Initialize() {
  ComposedElement::Initialize();
  if (field) Listen(field->on_value_changed, *this, &ComposedInputField::OnValueChanged);
}

void ComposedInputField::Rollout() {
  // First, so that the page that is going does not hear its text being wiped.
  on_value_changed = {};
  ComposedElementTitled::Rollout();
  if (!field) return;
  SetText("");
  SetInputType(UiInputField::InputType::Standard);
}

void ComposedSlider::SetRange(IntRange range, int current) {
  Configure(true, {static_cast<float>(range.min), static_cast<float>(range.max)}, static_cast<float>(current));
}

void ComposedSlider::Configure(bool whole_numbers, FloatRange range, float current) {
  // The number mode and the bounds go in before the value, so that it is set against the new range
  // and not against one left from an earlier use.
  slider->SetWholeNumbers(whole_numbers);
  slider->SetMinValue(range.min);
  slider->SetMaxValue(range.max);
  slider->SetValue(current);
}

void ComposedSlider::Initialize() {
  ComposedElement::Initialize();
  if (slider) Listen(slider->on_value_changed, *this, &ComposedSlider::OnValueChanged);
}

void ComposedSlider::OnEnable() {
  // Raises the event without a change of value, so that listeners show the current state as soon
  // as the slider appears.
  if (slider) slider->on_value_changed(Float());
}

void ComposedToggle::SetValue(bool value, bool with_animation) {
  toggle->SetIsOn(value);
  // Comes last, so the choice between jumping and playing holds even if setting the control has
  // already started the clip.
  Animate(value, !with_animation);
}

void ComposedToggle::OnValueChanged(bool value) {
  on_value_changed(value);
  Animate(value, false);
}

void ComposedToggle::Animate(bool value, bool immediately) {
  // A template without an animator still works as a toggle, only without the clips.
  if (!animator_) return;
  const std::string_view clip = value ? "On" : "Off";
  immediately ? animator_->RewindEnd(clip) : animator_->Play(clip);
}

void ComposedToggle::Initialize() {
  ComposedElement::Initialize();
  if (toggle) Listen(toggle->on_value_changed, *this, &ComposedToggle::OnValueChanged);
  animator_ = GetComponentInChildren<ContentAnimator>(true);
}

void ComposedToggle::Rollout() {
  // Cleared before the rest, so the old page hears nothing more from a toggle that is being reset.
  on_value_changed = {};
  ComposedElementTitled::Rollout();
}

}  // namespace dusk::kit
