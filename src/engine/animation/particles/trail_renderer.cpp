/*
 * Records where the object has been and draws the record as one strip whose width and colour
 * follow each point's age. `LateUpdate` drops points at the back and adds them at the front, and
 * `Submit` only reads them.
 */
#include "engine/animation/particles/trail_renderer.h"

#include "engine/scene/loop/time.h"

namespace dusk {

void TrailRenderer::LateUpdate() {
  // Room is made before a point is added, so the count stays within `kMostPoints`.
  const float now = Time::Now();
  while (!points_.empty() && (points_.size() >= kMostPoints || now - points_.back().left_at > time)) points_.pop_back();
  const Vector3 position = GetTransform().Position();
  if (points_.empty() || glm::distance(points_.front().position, position) > min_distance) {
    points_.push_front({position, now});
  }
}

void TrailRenderer::OnDisable() {
  Renderer::OnDisable();
  Clear();
}

void TrailRenderer::Submit(DrawList& list) {
  if (points_.size() < 2) return;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indexes;
  for (uint32_t i = 0; i < points_.size(); ++i) {
    const Point& point = points_[i];
    // The direction between both neighbours, with the point itself standing in at either end.
    const Vector3 way = points_[i == 0 ? 0 : i - 1].position - points_[i + 1 < points_.size() ? i + 1 : i].position;
    const float age = InverseLerp(0, time, Time::Now() - point.left_at);
    const Vector3 across = Normalized(Vector3(-way.y, way.x, 0)) * (Lerp(start_width, end_width, age) / 2);
    const Pixel color = Lerp(start_color, end_color, age).Bytes();
    vertices.push_back({point.position - across, {age, 0}, color});
    vertices.push_back({point.position + across, {age, 1}, color});
    // Joins this pair of vertices to the one before: point 1 adds the triangles 0, 1, 2 and 1, 3,
    // 2.
    if (i > 0) indexes.insert(indexes.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i - 1, 2 * i + 1, 2 * i});
  }
  list.SetTransform({});
  for (const Material* material : MaterialsToDraw(list)) list.AddTriangles({nullptr, material}, vertices, indexes);
}

}  // namespace dusk
