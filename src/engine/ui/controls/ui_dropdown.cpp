/*
 * Keeps a list of texts and the position of the chosen one, and builds the drop-down from scratch
 * each time it opens. `Show` creates a background and one button per option under the outermost
 * canvas, and each button leads to `Choose`, which closes the list and sets the value. As the list
 * is not a child of the control, `Hide` has to remove it whenever the control is disabled or
 * destroyed. `value_` is −1 exactly while there are no options, which `ShowCaption` relies on when
 * it indexes them.
 */
#include "engine/ui/controls/ui_dropdown.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_shape.h"
#include "engine/ui/layer/ui_text.h"

namespace dusk {

void UiDropdown::ClearOptions() {
  // The list goes first, since its buttons hold positions in the options about to be cleared.
  Hide();
  options_.clear();
  value_ = -1;
  ShowCaption();
}

void UiDropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  // The first options to arrive select position 0 without raising `on_value_changed`.
  if (value_ < 0 && !options_.empty()) value_ = 0;
  ShowCaption();
}

void UiDropdown::SetValue(int value) {
  const int before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) on_value_changed.RaiseGuarded(value_);
}

void UiDropdown::SetValueWithoutNotify(int value) {
  // With three options, 7 becomes 2 and −5 becomes 0. The empty case is apart because a clamp
  // needs an upper bound that is not below the lower one.
  value_ = options_.empty() ? -1 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  ShowCaption();
}

Ref<UiText> UiDropdown::Caption() {
  return caption_text ? Ref<UiText>(caption_text) : GetComponentInChildren<UiText>(true);
}

void UiDropdown::ShowCaption() {
  if (const Ref<UiText> caption = Caption()) caption->SetText(value_ < 0 ? "" : options_[static_cast<size_t>(value_)]);
}

void UiDropdown::OnPointerClick(PointerEvent&) {
  if (!IsInteractable()) return;
  IsExpanded() ? Hide() : Show();
}

void UiDropdown::Show() {
  // Opening twice thus replaces the list instead of leaving two.
  Hide();
  // The list goes on the outermost canvas, last, so that it is drawn over whatever lies below the control.
  const auto canvases = GetComponentsInParent<UiCanvas>(true);
  if (canvases.empty() || options_.empty()) return;
  UiRect& own = GetRect();
  const Vector2 local = own.Size();
  const float row = item_height > 0 ? item_height : local.y;
  const auto per_row = static_cast<size_t>(std::max(1, columns));
  // Rounded up: 7 options in rows of 3 need (7 + 2) / 3 = 3 rows.
  const size_t row_count = (options_.size() + per_row - 1) / per_row;
  const Vector2 size{list_width > 0 ? list_width : local.x, row * static_cast<float>(row_count)};
  const Rect place = own.WorldRect();
  UiCanvas& outermost = *canvases.back();
  // The canvas may be scaled: its room and the control's place are in world units, the list's size in the control's.
  const Rect room = outermost.GetRect().WorldRect();
  const Vector2 scale{local.x > 0 ? place.width / local.x : 1, local.y > 0 ? place.height / local.y : 1};
  const Vector2 extent{size.x * scale.x, size.y * scale.y};
  // With the canvas from 0 to 600, a control 30 high at 50 and a list of 120, below would end at
  // −70 and above ends at 200, so it opens above. If neither side has room it stays below.
  const bool above =
      opens_above_near_edge && place.y - extent.y < room.y && place.y + place.height + extent.y <= room.y + room.height;
  // A list wider than its control keeps within the canvas, so far as it can.
  const float left = size.x > local.x ? std::max(room.x, std::min(place.x, room.x + room.width - extent.x)) : place.x;
  list_ = SceneObject::Create(GetSceneObject().Name() + " List", outermost.GetTransform());
  UiRect& frame = UiRect::Of(*list_);
  frame.SetAnchorMin({0, 0});
  frame.SetAnchorMax({0, 0});
  // The pivot lies on the edge that touches the control: the list's lower edge when above, its
  // upper edge when below.
  frame.SetPivot({0, above ? 0.0f : 1.0f});
  frame.SetSizeDelta(size);
  list_->GetTransform().SetPosition({left, above ? place.y + place.height : place.y, GetTransform().Position().z});
  list_->AddComponent<UiShape>()->color = list_color;
  const float column_width = size.x / static_cast<float>(per_row);
  // The options are written as large as the chosen one in the control.
  const Ref<UiText> caption = Caption();
  for (size_t index = 0; index < options_.size(); ++index) {
    const Ref<SceneObject> item = SceneObject::Create("Option " + std::to_string(index), list_->GetTransform());
    UiRect& rect = UiRect::Of(*item);
    const size_t column = index % per_row;
    const size_t line = index / per_row;
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    // The width is 16 less and the start 8 further right, which leaves a margin of 8 on both
    // sides.
    rect.SetSizeDelta({column_width - 16, row});
    rect.SetAnchoredPosition({static_cast<float>(column) * column_width + 8, -row * static_cast<float>(line)});
    const Ref<UiText> label = item->AddComponent<UiText>();
    label->SetText(options_[index]);
    if (caption) label->font_size = caption->font_size;
    label->color = static_cast<int>(index) == value_ ? Color(1, 0.82f, 0.4f, 1) : item_text_color;
    label->vertical_align = TextVerticalAlign::Middle;
    label->catches_pointer = true;
    const Ref<UiButton> button = item->AddComponent<UiButton>();
    button->on_click.Add(*this, [this, index] { Choose(static_cast<int>(index)); });
  }
}

void UiDropdown::Choose(int index) {
  // Closed before the event, so that a handler which opens the list again keeps it open.
  Hide();
  SetValue(index);
}

void UiDropdown::Hide() {
  // Gone from this frame's drawing already, though destroyed only at its end.
  if (const Ref<SceneObject> list = std::exchange(list_, nullptr)) {
    list->SetActive(false);
    list->Destroy();
  }
}

void UiDropdown::OnDisable() {
  UiControl::OnDisable();
  Hide();
}

}  // namespace dusk
