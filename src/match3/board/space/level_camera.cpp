/*
 * Keeps the camera framed on the board as the interface changes. Each UIAreaRect with listeners
 * measures itself in the late update and raises on_changed when its position, size or canvas size
 * differs. LevelCamera listens to the "FieldRect" areas while it is in a space, and turns the
 * field's edge and an area into a position and a vertical view size. It then jumps there, or
 * glides in MoveTo.
 */
#include "match3/board/space/level_camera.h"

#include "engine/scene/loop/time.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_graphic.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"

namespace dusk::match3 {

void UIAreaRect::OnRegister() {
  if (const auto graphic = GetComponent<UiGraphic>(); graphic && hide_image) graphic->SetEnabled(false);
}

void UIAreaRect::UpdateParameters() {
  size = UiRect::Of(GetSceneObject()).Size();
  const auto canvas = GetComponentInParent<UiCanvas>(true);
  if (!canvas) return;
  position = Vector2(canvas->GetTransform().InverseTransformPoint(GetTransform().Position())) -
             canvas->GetRect().LocalRect().Center();
  screen_size = canvas->GetRect().Size();
}

// Without listeners nothing is measured here. The new values are stored before the event is
// raised, so one change is announced once.
void UIAreaRect::LateUpdate() {
  if (on_changed.IsEmpty()) return;
  UpdateParameters();
  const std::array now = {position, size, screen_size};
  if (std::exchange(announced_, now) != now) on_changed();
}

// Clearing first leaves this camera as the area's only listener. The framing call does nothing
// until SetField has supplied a field.
void LevelCamera::OnAddToSpace(Space& joined) {
  SpaceCamera::OnAddToSpace(joined);
  ui_area_rects_ = kit::Behaviour::GetAllByID<UIAreaRect>("FieldRect");
  for (const Ref<UIAreaRect>& ui_area : ui_area_rects_) {
    ui_area->on_changed.Clear();
    ui_area->on_changed.Add(*this, &LevelCamera::OnUIRectChanged);
  }
  OnUIRectChanged();
  smooth = 0;
}

void LevelCamera::OnRemoveFromSpace(Space& left) {
  SpaceCamera::OnRemoveFromSpace(left);
  for (const Ref<UIAreaRect>& ui_area : std::exchange(ui_area_rects_, {})) ui_area->on_changed.Remove(*this);
}

void LevelCamera::SetField(const Ref<Field>& field) {
  field_ = field;
  OnUIRectChanged();
}

void LevelCamera::OnUIRectChanged() {
  if (field_) AlignToFieldEdge(GetFieldRect());
}

Rect LevelCamera::GetFieldRect() const { return field_->slots->edge; }

std::optional<LevelCamera::Framing> LevelCamera::EdgeToPositionAndSize(Rect edge, Ref<UIAreaRect> ui_area) const {
  if (!ui_area) {
    ui_area = kit::FirstOrDefaultFiltered(
        ui_area_rects_, [](const auto& one) { return one && one->IsActiveAndEnabled(); },
        [](const auto& one) { return bool(one); });
  }
  if (!ui_area) return {};
  ui_area->UpdateParameters();
  const Vector2 canvas = ui_area->screen_size;
  // Written as a negated test so that NaN fails as well as zero, since these values are divided by
  // below.
  if (!(canvas.x > 0 && canvas.y > 0 && ui_area->size.x > 0 && ui_area->size.y > 0)) return {};

  const Vector2 screen = World::Current().ScreenSize();
  // Both results are full view heights, and the larger one fits the edge both ways. For an 8 by 8
  // edge, a 1000 by 2000 canvas and screen, and an 800 by 1000 area, the width needs 8 * 1.25 * 2
  // = 20 and the height 8 * 2 = 16, so view is 10.
  const float by_width = edge.width * (canvas.x / ui_area->size.x) * (screen.y / screen.x);
  const float by_height = edge.height * (canvas.y / ui_area->size.y);
  const float view = ui_area->cam_size_range.Clamp(std::max(by_width, by_height) * 0.5f);
  // The camera moves against the area's offset. With view 10 and an area 200 above the centre of a
  // 2000 high canvas, it shifts by 0.1 * -20 = -2, and the board appears higher.
  const Vector2 shift = ui_area->position / canvas * (-2 * view);
  return Framing{Vector2(shift.x * (screen.x / screen.y), shift.y) + edge.Center(), view};
}

void LevelCamera::AlignToFieldEdge(Rect edge, const Ref<UIAreaRect>& ui_area) {
  if (const auto framing = EdgeToPositionAndSize(edge, ui_area)) Show(*framing);
}

void LevelCamera::Show(const Framing& framing) {
  SetViewSizeVertical(framing.size);
  SetPosition(framing.position);
  on_move(Position());
}

// Start and target are worked out after the wait, so a queued glide begins where the last one
// ended.
Routine LevelCamera::MoveTo(Rect edge, Ref<UIAreaRect> ui_area, float duration, kit::Easing easing) {
  while (animate_) co_yield {};
  const auto to = EdgeToPositionAndSize(edge, ui_area);
  if (!to) co_return;
  animate_ = true;
  const ScopeExit end([this] { animate_ = false; });

  const Framing from{Position(), ViewSizeVertical()};
  // A duration of 2 with frames of 0.5 shows t = 0, 0.25, 0.5 and 0.75; the call after the loop
  // then lands exactly on the target. A duration of zero or less jumps straight there.
  for (float t = 0; t < 1 && duration > 0; t += Time::DeltaTime() / duration) {
    const float eased = kit::EasingFunctions::Ease(t, easing);
    Show({Lerp(from.position, to->position, eased), Lerp(from.size, to->size, eased)});
    co_yield {};
  }
  Show(*to);
}

}  // namespace dusk::match3
