/*
 * Each renderer turns its component state into calls on the `DrawList` given to `Submit`, once for
 * each material that `MaterialsToDraw` yields. Sprites and meshes first check that they have
 * something to draw, and `LocalBounds` falls back to default bounds when they don't. Lines instead
 * build a camera-facing strip, in member buffers that are refilled on each call.
 */
#include "engine/render/renderers.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/text.h"
#include "engine/render/camera.h"

namespace dusk {

// Needs a sprite, which both callers check first. A sliced size of (4, 2) with its pivot at (0.5,
// 0.5) runs from (-2, -1) to (2, 1). Mirroring swaps which corner is larger, so `LocalBounds`
// takes the absolute size.
Rect SpriteRenderer::Area() const {
  const Rect area = draw_mode == SpriteDrawMode::Sliced
                        ? Rect::FromCorners(-sprite->pivot * size, (1.0f - sprite->pivot) * size)
                        : sprite->LocalArea();
  const Vector2 mirror(flip_x ? -1 : 1, flip_y ? -1 : 1);
  return Rect::FromCorners(area.Min() * mirror, area.Max() * mirror);
}

void SpriteRenderer::Submit(DrawList& list) {
  if (!sprite) return;
  const bool is_sliced = draw_mode == SpriteDrawMode::Sliced && sprite->pixels_per_unit > 0;
  for (const Material* material : MaterialsToDraw(list)) {
    list.AddSprite(*sprite, Area(), color, material, is_sliced ? 1 / sprite->pixels_per_unit : 0);
  }
}

std::optional<Bounds> SpriteRenderer::LocalBounds() const {
  if (!sprite) return Bounds();
  const Rect area = Area();
  return Bounds{{area.Center(), 0}, {glm::abs(area.Size()), 0}};
}

const Mesh* MeshRenderer::FindMesh() const {
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->mesh.Live() : nullptr;
}

void MeshRenderer::Submit(DrawList& list) {
  const Mesh* mesh = FindMesh();
  if (!mesh) return;
  for (const Material* material : MaterialsToDraw(list)) list.AddMesh({.material = material}, *mesh);
}

std::optional<Bounds> MeshRenderer::LocalBounds() const {
  const Mesh* mesh = FindMesh();
  return mesh ? mesh->GetBounds() : Bounds();
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0 || count > kMaxPositions) {
    throw BadValue::Must("count", Format("lie from 0 to {0}", kMaxPositions), ToText(count));
  }
  positions.resize(static_cast<size_t>(count));
}

void LineRenderer::FindWorldPoints() {
  points_.assign(positions.begin(), positions.end());
  if (loop && !positions.empty()) points_.push_back(positions.front());
  if (!use_world_space) {
    for (Vector3& point : points_) point = GetTransform().TransformPoint(point);
  }
  // Neighbouring equal points would give a segment without direction for `across`, and a line of
  // no length would make `Submit` divide by zero.
  points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
}

void LineRenderer::Submit(DrawList& list) {
  constexpr float kLongestMitre = 2;
  FindWorldPoints();
  const std::vector<Vector3>& points = points_;
  if (points.size() < 2) return;
  const size_t last = points.size() - 1;
  along_.assign(points.size(), 0);
  for (size_t i = 1; i <= last; ++i) along_[i] = along_[i - 1] + glm::distance(points[i - 1], points[i]);

  const Vector3 view = list.GetCamera() ? list.GetCamera()->GetTransform().Forward() : kForward;
  const auto across = [&](size_t from) { return Normalized(glm::cross(view, points[from + 1] - points[from])); };
  vertices_.clear();
  indexes_.clear();
  for (uint32_t i = 0; i <= last; ++i) {
    // In a loop the last point repeats the first, so both ends blend the closing and opening
    // segments and the seam meets. Open ends use their only segment.
    const Vector3 before = across(i > 0 ? i - 1 : loop ? last - 1 : 0);
    const Vector3 mitre = Normalized(before + across(i < last ? i : loop ? 0 : last - 1));
    const float t = along_[i] / along_[last];
    // Dividing by the cosine of half the turn keeps the width even through a corner: at width 1, a
    // right angle reaches 0.5 / 0.707 = 0.707. The floor of 0.5 stops sharp turns from growing
    // long spikes.
    const float reach = Lerp(start_width, end_width, t) / 2 / std::fmax(glm::dot(mitre, before), 1 / kLongestMitre);
    const float u = tile_texture ? along_[i] : t;
    const Pixel color = Lerp(start_color, end_color, t).Bytes();
    vertices_.push_back({points[i] - mitre * reach, {u, 0}, color});
    vertices_.push_back({points[i] + mitre * reach, {u, 1}, color});
    // Point i owns vertices 2i and 2i + 1, so the first segment gives triangles 0, 1, 3 and 0, 3,
    // 2.
    if (i < last) indexes_.insert(indexes_.end(), {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2});
  }
  list.SetTransform({});
  for (const Material* material : MaterialsToDraw(list)) list.AddTriangles({.material = material}, vertices_, indexes_);
}

}  // namespace dusk
