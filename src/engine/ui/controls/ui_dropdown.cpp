#include "engine/ui/controls/ui_dropdown.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_shape.h"
#include "engine/ui/layer/ui_text.h"

namespace dusk {

void UiDropdown::ClearOptions() {
  Hide();
  options_.clear();
  value_ = -1;
  ShowCaption();
}

void UiDropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  if (value_ < 0 && !options_.empty()) value_ = 0;
  ShowCaption();
}

void UiDropdown::SetValue(int value) {
  const int before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) on_value_changed.RaiseGuarded(value_);
}

void UiDropdown::SetValueWithoutNotify(int value) {
  value_ = options_.empty() ? -1 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  ShowCaption();
}

void UiDropdown::ShowCaption() {
  const Ref<UiText> caption = caption_text ? Ref<UiText>(caption_text) : GetComponentInChildren<UiText>(true);
  if (caption) caption->SetText(value_ < 0 ? "" : options_[static_cast<size_t>(value_)]);
}

void UiDropdown::OnPointerClick(PointerEvent&) {
  if (!IsInteractable()) return;
  IsExpanded() ? Hide() : Show();
}

void UiDropdown::Show() {
  Hide();
  // The list goes on the outermost canvas, last, so that it is drawn over whatever lies below the control.
  const auto canvases = GetComponentsInParent<UiCanvas>(true);
  if (canvases.empty() || options_.empty()) return;
  UiRect& own = GetRect();
  const float row = item_height > 0 ? item_height : own.Size().y;
  const Rect place = own.WorldRect();
  list_ = SceneObject::Create(GetSceneObject().Name() + " List", canvases.back()->GetTransform());
  UiRect& frame = UiRect::Of(*list_);
  frame.SetAnchorMin({0, 0});
  frame.SetAnchorMax({0, 0});
  frame.SetPivot({0, 1});
  frame.SetSizeDelta({own.Size().x, row * static_cast<float>(options_.size())});
  list_->GetTransform().SetPosition({place.x, place.y, GetTransform().Position().z});
  list_->AddComponent<UiShape>()->color = list_color;
  for (size_t index = 0; index < options_.size(); ++index) {
    const Ref<SceneObject> item = SceneObject::Create("Option " + std::to_string(index), list_->GetTransform());
    UiRect& rect = UiRect::Of(*item);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-16, row});
    rect.SetAnchoredPosition({0, -row * static_cast<float>(index)});
    const Ref<UiText> label = item->AddComponent<UiText>();
    label->SetText(options_[index]);
    label->color = static_cast<int>(index) == value_ ? Color(1, 0.82f, 0.4f, 1) : item_text_color;
    label->vertical_align = TextVerticalAlign::Middle;
    label->catches_pointer = true;
    const Ref<UiButton> button = item->AddComponent<UiButton>();
    button->on_click.Add(*this, [this, index] { Choose(static_cast<int>(index)); });
  }
}

void UiDropdown::Choose(int index) {
  Hide();
  SetValue(index);
}

void UiDropdown::Hide() {
  if (const Ref<SceneObject> list = std::exchange(list_, nullptr)) list->Destroy();
}

void UiDropdown::OnDisable() {
  UiControl::OnDisable();
  Hide();
}

}  // namespace dusk
