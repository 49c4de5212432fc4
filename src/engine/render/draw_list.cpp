#include "engine/render/draw_list.h"

#include <algorithm>
#include <glm/common.hpp>

namespace dusk {
namespace {

/// The four lines that slice a length; borders that do not fit shrink together.
std::array<float, 4> SliceLines(float start, float length, float first_border, float last_border) {
  const float borders = first_border + last_border;
  const float fit = Sign(length) * (borders > std::abs(length) ? std::abs(length) / borders : 1);
  return {start, start + first_border * fit, start + length - last_border * fit, start + length};
}

}  // namespace

void DrawList::Begin(const Camera* camera, const Matrix4& view_projection, Vector2Int target_size) {
  camera_ = camera;
  view_projection_ = view_projection;
  target_size_ = target_size;
  transform_ = {};
  clips_.clear();
  commands_.clear();
  vertices_.clear();
  indexes_.clear();
}

void DrawList::PushClip(Rect area) {
  const Vector2 size(target_size_);
  Vector2 min = size;
  Vector2 max;
  for (const Vector2& corner : {area.Min(), area.Max(), Vector2(area.x, area.Max().y), Vector2(area.Max().x, area.y)}) {
    const Vector4 projected = view_projection_ * transform_ * Vector4(corner, 0, 1);
    const Vector2 pixel = (Vector2(projected) / projected.w + 1.0f) / 2.0f * size;
    const bool is_behind = projected.w <= 0;
    min = is_behind ? Vector2() : glm::min(min, pixel);
    max = is_behind ? size : glm::max(max, pixel);
  }
  const auto whole = [](float pixel, int limit) { return Clamp(RoundToInt(pixel), 0, limit); };
  const int x = whole(min.x, target_size_.x);
  const int y = whole(min.y, target_size_.y);
  const PixelRect box{x, y, whole(max.x, target_size_.x) - x, whole(max.y, target_size_.y) - y};
  clips_.push_back(clips_.empty() ? box : box.Intersection(clips_.back()));
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

std::optional<PixelRect> DrawList::Clip() const { return clips_.empty() ? std::nullopt : std::optional(clips_.back()); }

uint32_t DrawList::AppendVertices(std::span<const Vertex> vertices) {
  const auto first = static_cast<uint32_t>(vertices_.size());
  for (const Vertex& vertex : vertices) {
    vertices_.push_back({MultiplyPoint(transform_, vertex.position), vertex.uv, vertex.color});
  }
  return first;
}

void DrawList::CoverNewIndexes(Paint paint, size_t first_index) {
  if (first_index == indexes_.size()) return;
  const DrawCommand* last = commands_.empty() ? nullptr : &commands_.back();
  if (!last || last->mesh || last->paint != paint || last->clip != Clip()) {
    commands_.push_back({.paint = paint, .clip = Clip(), .first_index = static_cast<uint32_t>(first_index)});
  }
  commands_.back().index_count += static_cast<uint32_t>(indexes_.size() - first_index);
}

void DrawList::AddTriangles(Paint paint, std::span<const Vertex> vertices, std::span<const uint32_t> indexes) {
  if (IsClippedAway()) return;
  const size_t first_index = indexes_.size();
  const uint32_t base = AppendVertices(vertices);
  for (size_t i = 0; i + 3 <= indexes.size(); i += 3) {
    if (std::ranges::max(indexes.subspan(i, 3)) >= vertices.size()) continue;
    for (const uint32_t index : indexes.subspan(i, 3)) indexes_.push_back(base + index);
  }
  CoverNewIndexes(paint, first_index);
}

void DrawList::AddQuads(Paint paint, std::span<const Vertex> vertices) {
  if (IsClippedAway()) return;
  const size_t first_index = indexes_.size();
  for (uint32_t quad = AppendVertices(vertices); quad + 4 <= vertices_.size(); quad += 4) {
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) indexes_.push_back(quad + corner);
  }
  CoverNewIndexes(paint, first_index);
}

void DrawList::AddRect(Paint paint, Rect area, Color color, Rect uv) {
  const Pixel bytes = color.Bytes();
  const Vertex corners[] = {{{area.Min(), 0}, uv.Min(), bytes},
                            {{area.x, area.Max().y, 0}, {uv.x, uv.Max().y}, bytes},
                            {{area.Max(), 0}, uv.Max(), bytes},
                            {{area.Max().x, area.y, 0}, {uv.Max().x, uv.y}, bytes}};
  AddQuads(paint, corners);
}

void DrawList::AddSprite(const Sprite& sprite, Rect area, Color color, const Material* material, float border_scale) {
  if (!sprite.texture) return;
  const Paint paint{sprite.texture.Get(), material};
  const Rect uv = sprite.UvArea();
  if (border_scale <= 0 || sprite.border == Vector4()) return AddRect(paint, area, color, uv);

  const Vector4 border = sprite.border * border_scale;
  const Vector4 uv_border = sprite.border / Vector4(sprite.texture->Size(), sprite.texture->Size());
  const auto xs = SliceLines(area.x, area.width, border.x, border.z);
  const auto ys = SliceLines(area.y, area.height, border.y, border.w);
  const auto us = SliceLines(uv.x, uv.width, uv_border.x, uv_border.z);
  const auto vs = SliceLines(uv.y, uv.height, uv_border.y, uv_border.w);
  const Pixel bytes = color.Bytes();
  const auto at = [&](int x, int y) { return Vertex{{xs[x], ys[y], 0}, {us[x], vs[y]}, bytes}; };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) AddQuads(paint, std::array{at(x, y), at(x, y + 1), at(x + 1, y + 1), at(x + 1, y)});
  }
}

void DrawList::AddMesh(Paint paint, const Mesh& mesh) {
  if (IsClippedAway() || mesh.Triangles().empty()) return;
  commands_.push_back({.paint = paint, .clip = Clip(), .mesh = &mesh, .model = transform_});
}

}  // namespace dusk
