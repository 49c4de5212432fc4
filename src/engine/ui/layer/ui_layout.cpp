/*
 * Lines up children in two steps: Slots collects what each active child wants, then PlaceInLine or
 * PlaceInGrid gives out positions and returns the size used. Measure runs both without moving
 * anything, which lets an outer stack ask an inner one for its size. Arrange runs them again and
 * writes the frames, adding the padding only at the end.
 */
#include "engine/ui/layer/ui_layout.h"

#include <algorithm>

namespace dusk {
namespace {

// Stretch counts as zero, the same as Start.
float Share(UiStack::Alignment alignment) {
  return alignment == UiStack::Alignment::Center ? 0.5f : alignment == UiStack::Alignment::End ? 1.0f : 0.0f;
}

// The first enabled element that answers decides; if none does, the rectangle keeps its present
// size.
Vector2 ContentSize(UiRect& rect, float width) {
  for (const Ref<UiElement>& element : rect.GetComponents<UiElement>()) {
    if (const auto wish = element->Enabled() ? element->Measure(width) : std::nullopt) return *wish;
  }
  return rect.Size();
}

}  // namespace

std::optional<Vector2> UiStack::Measure(float width) {
  const float inner_width = width - padding.Total().x;
  std::vector<Slot> slots = Slots(inner_width);
  // Without room nothing is spare, so the result is the bare sum of what the children want.
  return padding.Total() + (direction == Direction::Grid ? PlaceInGrid(slots, inner_width) : PlaceInLine(slots, {}));
}

void UiStack::Arrange() {
  UiRect& rect = GetRect();
  const int main = MainAxis();
  Vector2 room = rect.Size() - padding.Total();
  std::vector<Slot> slots = Slots(room.x);
  // Done after Slots has used the real width. With no room along the main axis, flexible children
  // gain nothing and the length comes from the contents alone.
  if (fit_content) room[main] = 0;
  const Vector2 used = direction == Direction::Grid ? PlaceInGrid(slots, room.x) : PlaceInLine(slots, room);
  if (fit_content) {
    Vector2 size = rect.Size();
    size[main] = used[main] + padding.Total()[main];
    rect.SetSize(size);
  }
  for (const Slot& slot : slots) {
    slot.rect->SetFrame({slot.position.x + padding.left, slot.position.y + padding.top, slot.size.x, slot.size.y});
  }
}

std::vector<UiStack::Slot> UiStack::Slots(float inner_width) const {
  const int main = MainAxis();
  std::vector<Slot> slots;
  for (const Ref<Transform>& child : GetTransform().ChildrenView()) {
    const Ref<UiRect> rect = child->GetComponent<UiRect>();
    const Ref<UiLayoutElement> wish = child->GetComponent<UiLayoutElement>();
    if (!rect || !child->GetSceneObject().ActiveSelf() || (wish && wish->ignore_layout)) continue;

    const Vector2 preferred = wish ? Vector2(wish->preferred_width, wish->preferred_height) : Vector2(-1);
    const float flexible = !wish ? 0 : std::max(main == 0 ? wish->flexible_width : wish->flexible_height, 0.0f);
    const bool spans = direction == Direction::Column && align == Alignment::Stretch;
    // In a stretching column the child ends up at the full width whatever it prefers, so its
    // height is measured at that width.
    const float width = preferred.x >= 0 && !spans ? preferred.x : inner_width;
    Vector2 size = measure_children ? ContentSize(*rect, width) : rect->Size();
    // What it was given last time must not count as what it needs.
    if (flexible > 0 && direction != Direction::Grid) size[main] = 0;
    // A preferred size beats the measured one, and also the zero of a flexible child, which then
    // grows from there.
    for (int axis : {0, 1}) size[axis] = preferred[axis] >= 0 ? preferred[axis] : size[axis];
    slots.push_back({rect.Get(), {}, size, flexible});
  }
  return slots;
}

Vector2 UiStack::PlaceInLine(std::vector<Slot>& slots, Vector2 room) const {
  const int main = MainAxis();
  const int cross = 1 - main;
  Vector2 used;
  float flexible = 0;
  for (const Slot& slot : slots) {
    // Spacing goes before each slot but the first.
    used[main] += slot.size[main] + (&slot == slots.data() ? 0 : spacing[main]);
    used[cross] = std::max(used[cross], slot.size[cross]);
    flexible += slot.flexible;
  }
  const float spare = std::max(room[main] - used[main], 0.0f);
  float along = flexible > 0 ? 0 : spare * Share(justify);
  for (Slot& slot : slots) {
    // With room for 100, a spacing of 10, one slot of 20 and one flexible slot of 0, 30 is used
    // and the spare 70 goes to the flexible one. Without flexible slots, the spare room moves the
    // whole line according to justify.
    if (flexible > 0) slot.size[main] += spare * slot.flexible / flexible;
    if (align == Alignment::Stretch) slot.size[cross] = room[cross];
    slot.position[main] = along;
    slot.position[cross] = (room[cross] - slot.size[cross]) * Share(align);
    along += slot.size[main] + spacing[main];
  }
  return used;
}

Vector2 UiStack::PlaceInGrid(std::vector<Slot>& slots, float width) const {
  constexpr float kTolerance = 0.01f;
  Vector2 used;
  for (size_t first = 0, end = 0; first < slots.size(); first = end) {
    const float top = first == 0 ? 0 : used.y + spacing.y;
    // Starts one spacing to the left, so that the first slot of a row lands at 0.
    float right = -spacing.x;
    // A row takes at least one slot, however wide, or the outer loop would never advance. Slots of
    // 30 in a width of 100 with a spacing of 10 sit at 0 and 40; a third would end at 110 and
    // starts a new row.
    for (; end < slots.size() && (end == first || right + spacing.x + slots[end].size.x <= width + kTolerance); ++end) {
      slots[end].position = {right + spacing.x, top};
      right += spacing.x + slots[end].size.x;
      used = {std::max(used.x, right), std::max(used.y, top + slots[end].size.y)};
    }
    // Centred, that row ends at 70 and so moves by (100 - 70) / 2 = 15.
    for (size_t i = first; i < end; ++i) slots[i].position.x += (width - right) * Share(align);
  }
  return used;
}

}  // namespace dusk
