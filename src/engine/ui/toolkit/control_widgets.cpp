/*
 * Gives buttons, progress bars, sliders and lists their behaviour by joining a component on their
 * own object to children with agreed names. Constructors add the components, and OnBuilt links the
 * bar and the grip once they can be looked up. Presses and clicks come in through OnPressChanged
 * and OnClicked, and results go out as events such as "Changed".
 */
#include "engine/ui/toolkit/control_widgets.h"

#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/widget_package.h"

namespace dusk {
namespace {

/// The rectangle of the child "bar", stretched across its parent so that its anchors can shorten it.
Ref<UiRect> StretchedBar(const ComponentWidget& owner) {
  const Ref<Widget> bar = owner.GetChild("bar");
  if (!bar) return nullptr;
  UiRect& rect = bar->GetRect();
  // Sideways the anchors now span the whole parent, from 0 to 1; the vertical ones keep their
  // values.
  rect.Reanchor({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  return rect;
}

}  // namespace

void ButtonWidget::SetSelected(bool selected) {
  // Setting the state that it already has ends here, without a new page or a walk over the
  // siblings.
  if (std::exchange(selected_, selected) == selected) return;
  ShowState();
  // Deselecting stops here too, so the calls that the loop makes on siblings do not spread back
  // through the group.
  if (mode != Mode::Radio || !selected || Parent().IsEmpty()) return;
  const Ref<ComponentWidget> parent = Parent().As<ComponentWidget>();
  // Both branches of the conditional become one temporary vector, so this walks a copy of the
  // children and a change to the parent's list does not disturb it.
  for (const Ref<Widget>& sibling : parent ? parent->Children() : std::vector<Ref<Widget>>()) {
    const Ref<ButtonWidget> other = sibling.As<ButtonWidget>();
    if (other && other != this && other->mode == Mode::Radio) other->SetSelected(false);
  }
}

void ButtonWidget::Click() {
  if (OnClicked({})) Bubble("Click");
}

void ButtonWidget::SetState(const std::string& state) {
  const Ref<WidgetController> controller = GetController("button");
  if (!controller) return;
  controller->SetSelectedPage(controller->HasPage(state) ? state : controller->HasPage("up") ? "up" : "");
}

void ButtonWidget::OnPressChanged(bool pressed) {
  // A value in `scale_at_rest_` marks the button as pressed. A second press before the release is
  // ignored, as it would store the shrunken scale as the one to return to. From 1 with a press
  // scale of 0.95 it goes to 0.95, and back to 1 on release.
  if (pressed && !scale_at_rest_ && UiGroup::AllowsInteraction(GetTransform())) {
    scale_at_rest_ = Scale();
    SetScale(Scale() * press_scale);
  } else if (!pressed && scale_at_rest_) {
    // Whoever has scaled it meanwhile has the last word.
    if (Scale() == *scale_at_rest_ * press_scale) SetScale(*scale_at_rest_);
    // Must come before ShowState, which reads it to tell "down" from "up".
    scale_at_rest_.reset();
  }
  ShowState();
}

bool ButtonWidget::OnClicked(const PointerEvent&) {
  if (!UiGroup::AllowsInteraction(GetTransform())) return false;
  // The hook runs before the selection changes, so it still sees the state from before the click.
  Guarded([this] { WorldLocal<WidgetHooks>().on_button_click(*this); });
  // A click on a radio button that is already selected dispatches no "Changed" but still counts as
  // a click. SetSelected itself dispatches nothing, so changes made from code are silent.
  if (mode == Mode::Check || (mode == Mode::Radio && !selected_)) {
    SetSelected(!selected_);
    Dispatch("Changed");
  }
  return true;
}

// Selected goes before pressed: a selected button shrinks under a press but stays on its
// "selected" page.
void ButtonWidget::ShowState() { SetState(selected_ ? "selected" : scale_at_rest_ ? "down" : "up"); }

ProgressWidget::ProgressWidget() : bar_(GetSceneObject().AddComponent<UiProgressBar>()) { bar_->max_value = 100; }

void ProgressWidget::SetValue(float value) {
  bar_->value = value;
  Show();
}

void ProgressWidget::SetMax(float max) {
  bar_->max_value = max;
  Show();
}

void ProgressWidget::SetTitleFormat(std::string format) {
  title_format_ = std::move(format);
  Show();
}

void ProgressWidget::OnBuilt() {
  if (!bar_->fill_rect) bar_->fill_rect = StretchedBar(*this);
  Show();
}

void ProgressWidget::Show() {
  bar_->Arrange();
  if (title_format_.empty() || !GetChild("title")) return;
  // Rounds down, so 99.9 of 100 shows as 99 and not as full. The small addition makes up for float
  // error: a product of 28.9999 still gives 29.
  const int percent = FloorToInt(InverseLerp(0, Max(), GetValue()) * 100 + 0.001f);
  SetText(Format(title_format_, RoundToInt<int64_t>(GetValue()), RoundToInt<int64_t>(Max()), percent));
}

SliderWidget::SliderWidget() : slider_(GetSceneObject().AddComponent<UiSlider>()) {
  slider_->SetMaxValue(100);
  slider_->on_value_changed.Add(*this, [this](float) { Dispatch("Changed"); });
}

void SliderWidget::OnBuilt() {
  if (!slider_->fill_rect) slider_->fill_rect = StretchedBar(*this);
  if (const Ref<Widget> grip = GetChild("grip")) {
    slider_->handle_rect = grip->GetRect();
    grip->GetRect().SetAnchoredPosition({0, grip->GetRect().AnchoredPosition().y});
  }
  slider_->Arrange();
}

ListWidget::ListWidget()
    : scroll_(GetSceneObject().AddComponent<UiScroll>()),
      content_(UiRect::Of(*SceneObject::Create("Items", GetTransform()))) {
  content_->GetSceneObject().SetLayer(GetSceneObject().Layer());
  scroll_->content = content_;
  scroll_->on_scrolled.Add(*this, [this](Vector2) { Dispatch("Scroll"); });
  // Stack works on Content, which here returns `content_`, so this cannot come before that member
  // is set.
  Stack().align = UiStack::Alignment::Stretch;
  Stack().fit_content = true;
  SetLayout(UiStack::Direction::Column);
}

void ListWidget::SetNumItems(int count) {
  if (count < 0 || count > kMaxItems) throw BadValue(Format("a count from 0 to {0}", kMaxItems), count);
  // Surplus items go from the end, so the others keep their indexes: from 5 to 3, items 4 and 3
  // are disposed. The number of rounds is fixed beforehand, whatever a disposal does to the list.
  for (int surplus = NumChildren() - count; surplus > 0 && !Inner().empty(); --surplus) {
    Ref<Widget>(Inner().back())->Dispose();
  }
  for (int missing = count - NumChildren(); missing > 0; --missing) AddItem();
  // The bound is read anew in each round, because a renderer may remove items and GetChildAt
  // throws past the end.
  for (int i = 0; i < std::min(count, NumChildren()); ++i) item_renderer(i, GetChildAt(i));
  // A renderer may also have disposed the list itself.
  if (IsDisposed()) return;
  Stack().Arrange();
  scroll_->SetOffset(scroll_->Offset());
}

Widget& ListWidget::AddItem() {
  const WidgetPackage::Item* found = WidgetPackage::Resolve(item, PackageName());
  const Ref<Widget> made = found ? WidgetPackage::CreateObject(found->package, found->name) : nullptr;
  if (!made) {
    throw BadValue::Must("the object", "name an item that it can make",
                         Format("the list \"{0}\" with the item \"{1}\"", Name(), item));
  }
  return AddChild(*made);
}

void ListWidget::ScrollToView(int index) {
  // Arranged first, so that the item is revealed at its current place and not at the one from
  // before the last change.
  Stack().Arrange();
  scroll_->Reveal(GetChildAt(index).GetRect());
}

void ListWidget::SetLayout(UiStack::Direction direction) {
  ComponentWidget::SetLayout(direction);
  const bool sideways = direction == UiStack::Direction::Row;
  scroll_->horizontal = sideways;
  scroll_->vertical = !sideways;
  content_->Stretch();
  // A row is anchored to the left edge at full height, anything else to the edge at y = 1 at full
  // width. That leaves the size along the scrolling direction to the content.
  content_->Reanchor(sideways ? Vector2(0, 0) : Vector2(0, 1), sideways ? Vector2(0, 1) : Vector2(1, 1));
  scroll_->SetOffset({});
}

bool ListWidget::OnClicked(const PointerEvent& event) {
  if (!event.target) return true;
  for (const Ref<Widget>& child : Inner()) {
    // The target may lie deep inside an item, so the item is found by ancestry. A click beside the
    // items dispatches nothing.
    if (!event.target->GetTransform().IsChildOf(child->GetTransform())) continue;
    Dispatch("ClickItem", child);
    // The loop has to end here, since a handler of "ClickItem" may have changed the list that it
    // walks.
    break;
  }
  return true;
}

void ListWidget::OnDispose() {
  ComponentWidget::OnDispose();
  // Lets go of whatever the callback has captured.
  item_renderer = {};
}

}  // namespace dusk
