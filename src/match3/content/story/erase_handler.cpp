#include "match3/content/story/erase_handler.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::match3 {

void EraseHandler::Awake() {
  flowchart_ = GetComponentInParent<Flowchart>(true);
  erase_image_ = GetComponent<UiImage>();
  if (erase_image_) origin_ = erase_image_->GetTexture();
}

void EraseHandler::OnDestroy() {
  if (erase_texture_) erase_texture_->Destroy();
}

void EraseHandler::Init() {
  if (!erase_image_ || !origin_ || origin_->GetImage().Pixels().empty()) {
    throw BadValue::Must("the object", "have a picture to wipe", Format("\"{0}\" without one", Name()));
  }
  is_finish_ = false;
  is_init_ = true;
  first_wipe_ = false;
  erase_length_ = 0;
  if (erase_texture_) erase_texture_->Destroy();
  erase_texture_ = New<Texture>(origin_->GetImage());
  texture_length_ = static_cast<int>(
      std::ranges::count_if(origin_->GetImage().Pixels(), [](const Pixel& pixel) { return pixel[3] != 0; }));

  scale_ = DisplayScale();
  reality_size_ = {Truncate(scale_.x * origin_->Width()), Truncate(scale_.y * origin_->Height())};
  const int screen_height = World::Current().ScreenSize().y;
  if (screen_height < reality_size_.y) finish_percent = finish_percent * screen_height / reality_size_.y;

  erase_image_->SetTexture(erase_texture_);
  erase_image_->SetEnabled(true);
}

Vector2 EraseHandler::DisplayScale() const {
  Vector2 scale(1);
  for (Ref<Transform> level = GetTransform(); level; level = level->Parent()) {
    scale *= Vector2(level->LocalScale());
    if (level->Name() == WidgetStage::kRootName) break;
  }
  return scale;
}

void EraseHandler::OnPointerDown(PointerEvent& event) {
  if (is_finish_) return;
  if (!is_init_) return erase_start_event();
  is_point_down_ = true;
  last_point_ = event.position;
  Dot(event.position);
}

void EraseHandler::OnDrag(PointerEvent& event) {
  // A finger whose press only asked for `Init` has no last point yet.
  const Vector2 from = std::exchange(is_point_down_, IsWiping()) ? last_point_ : event.position;
  last_point_ = event.position;
  glm::distance(from, event.position) < draw_offset ? Dot(event.position) : Stroke(from, event.position);
}

void EraseHandler::OnPointerUp(PointerEvent& event) {
  is_point_down_ = false;
  Dot(event.position);
}

std::optional<Vector2Int> EraseHandler::PixelAt(Vector2 screen_point) const {
  if (!IsWiping()) return std::nullopt;
  const Vector2 point = screen_point - Vector2(World::Current().ScreenSize() / 2) -
                        erase_image_->GetRect().AnchoredPosition() + Vector2(reality_size_ / 2);
  if (!(point.x >= 0 && point.x < reality_size_.x && point.y >= 0 && point.y < reality_size_.y)) return std::nullopt;
  return Vector2Int(Truncate(point.x / scale_.x), Truncate(point.y / scale_.y));
}

void EraseHandler::Dot(Vector2 screen_point) {
  const std::optional<Vector2Int> centre = PixelAt(screen_point);
  if (!centre) return;
  EraseCapsule(*centre, *centre);
  if (!std::exchange(first_wipe_, true) && flowchart_) flowchart_->SetVariable("firstWipe", true);
  ReportProgress();
}

void EraseHandler::Stroke(Vector2 from, Vector2 to) {
  const std::optional<Vector2Int> start = PixelAt(from);
  const std::optional<Vector2Int> end = PixelAt(to);
  if (!start || !end) return;
  EraseCapsule(*start, *end);
  ReportProgress();
}

/// Asks each pixel for its distance: a grid that is turned along a slanted stroke would leave specks.
void EraseHandler::EraseCapsule(Vector2Int start, Vector2Int end) {
  if (brush_radius < 0) return;
  const Vector2Int size(erase_texture_->Width(), erase_texture_->Height());
  const int radius = std::min(brush_radius, size.x + size.y);
  const Vector2Int low = glm::max(glm::min(start, end) - radius, 0);
  const Vector2Int high = glm::min(glm::max(start, end) + radius, size - 1);
  const glm::dvec2 way(end - start);
  const double span = std::max(glm::dot(way, way), 1.0);
  for (int y = low.y; y <= high.y; ++y) {
    for (int x = low.x; x <= high.x; ++x) {
      const glm::dvec2 offset(x - start.x, y - start.y);
      const glm::dvec2 gap = offset - way * std::clamp(glm::dot(offset, way), 0.0, span) / span;
      if (glm::dot(gap, gap) <= 1.0 * radius * radius) Erase(x, y);
    }
  }
}

void EraseHandler::Erase(int x, int y) {
  if (erase_texture_->GetImage().At(x, y)[3] == 0) return;
  erase_texture_->SetPixel(x, y, erase_texture_->GetPixel(x, y).WithAlpha(0));
  ++erase_length_;
}

void EraseHandler::ReportProgress() {
  const float share = texture_length_ > 0 ? static_cast<float>(erase_length_) / texture_length_ : NAN;
  temp_percent_ = static_cast<float>(std::nearbyint(share * 100.0) / 100);
  erase_progress_event(temp_percent_);
  if (is_point_down_ || !(temp_percent_ >= finish_percent)) return;
  is_finish_ = true;
  is_init_ = false;
  if (erase_image_) erase_image_->SetEnabled(false);
  if (flowchart_) flowchart_->SetVariable("wipeOut", true);
}

}  // namespace dusk::match3
