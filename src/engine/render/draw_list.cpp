/*
 * Collects the triangles, quads and meshes of one pass as draw commands and then reorders them so
 * that fewer calls draw the same picture. Begin empties the list; the Add methods then use
 * whatever transform, property block and clip are set at that moment. Plain geometry goes into one
 * shared vertex and index buffer, already in world space, while a mesh stays a pointer with its
 * model matrix. Regroup comes last, as it reads the finished commands, estimates the pixels that
 * each touches and rewrites commands and indexes together.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <glm/common.hpp>

namespace dusk {
namespace {

/// The four lines that slice a length; borders that do not fit shrink together.
std::array<float, 4> SliceLines(float start, float length, float first_border, float last_border) {
  // Borders of 8 and 12 on a length of 10 get a fit of 0.5, so the lines are 0, 4, 4 and 10 and
  // the middle slice is empty. A negative length turns the borders round with it. Without borders
  // the division is never reached.
  const float borders = first_border + last_border;
  const float fit = Sign(length) * (borders > std::abs(length) ? std::abs(length) / borders : 1);
  return {start, start + first_border * fit, start + length - last_border * fit, start + length};
}

/// The upright box that points cover on the target, in pixels; all of it once a point is behind the camera.
class TargetBox {
 public:
  TargetBox(const Matrix4& projection, Vector2Int size) : projection_(projection), size_(size), min_(size) {}

  void Add(Vector3 point) {
    const Vector4 projected = projection_ * Vector4(point, 1);
    // Dividing by a w of zero or less would mirror the point or send it to infinity, which could
    // make the box too small.
    const bool is_behind = projected.w <= 0;
    // From the range -1 to 1 to pixels: 0.5 on a target 200 wide gives (0.5 + 1) / 2 * 200 = 150.
    const Vector2 pixel = is_behind ? Vector2() : (Vector2(projected) / projected.w + 1.0f) / 2.0f * size_;
    min_ = glm::min(min_, pixel);
    max_ = glm::max(max_, is_behind ? size_ : pixel);
  }
  Rect Area() const { return Rect::FromCorners(min_, max_); }

 private:
  Matrix4 projection_;
  Vector2 size_;
  Vector2 min_;
  Vector2 max_;
};

/// Neighbours that only share an edge do not overlap.
bool Overlap(Rect a, Rect b) {
  // In pixels. Projection rounds, so tiles that touch can seem to share a sliver, which would keep
  // Regroup from moving one past the other.
  constexpr float kSlack = 0.01f;
  const Vector2 shared = glm::min(a.Max(), b.Max()) - glm::max(a.Min(), b.Min());
  return shared.x > kSlack && shared.y > kSlack;
}

// Plain geometry has a null mesh, so it never joins a mesh. Its paints must be equal, as a joined
// range is drawn with a single paint; instances of a mesh may differ in the instance value,
// because each keeps its own paint.
bool CanJoin(const DrawCommand& a, const DrawCommand& b) {
  if (a.mesh != b.mesh || a.clip != b.clip) return false;
  return a.paint == b.paint || (a.mesh && a.paint.IsAlikeBesidesInstanceValue(b.paint));
}

// A null block counts as one without values, so having no block and having an empty one are alike.
bool AreAlikeBesides(const ShaderValues* a, const ShaderValues* b, std::string_view name) {
  static const ShaderValues kNone;
  return a == b || (a ? *a : kNone).IsAlikeBut(b ? *b : kNone, name);
}

/// Drawn without blending, writing its depths, in a queue of solids: where depths are tested, the order of two such
/// draws changes nothing that is seen.
bool IsSolid(const DrawCommand& command) {
  const Material* material = command.paint.material;
  if (!command.mesh || !material || !material->GetShader()) return false;
  const ShaderSource& source = material->GetShader()->Source();
  // The material's own blend mode, when set, goes before that of its shader.
  return material->blend.value_or(source.blend) == BlendMode::Opaque && !source.covers_once &&
         material->RenderQueue() <= Material::kLastOpaqueQueue;
}

}  // namespace

bool Paint::IsAlikeBesidesInstanceValue(const Paint& other) const {
  if (texture != other.texture) return false;
  const Material* a = material;
  const Material* b = other.material;
  // Two different materials can still be alike, so pointers that differ lead to a comparison of
  // what they hold.
  if (a != b) {
    if (!a || !b || a->GetShader() != b->GetShader() || a->blend != b->blend || a->RenderQueue() != b->RenderQueue() ||
        !a->IsAlikeBut(*b, kInstanceValue)) {
      return false;
    }
  }
  return AreAlikeBesides(block, other.block, kInstanceValue);
}

void DrawList::Begin(const Camera* camera, const Matrix4& view_projection, Vector2Int target_size) {
  camera_ = camera;
  view_projection_ = view_projection;
  target_size_ = target_size;
  transform_ = {};
  block_ = nullptr;
  material_slot_ = -1;
  // Clearing keeps the capacity of these vectors for the next pass.
  clips_.clear();
  commands_.clear();
  vertices_.clear();
  indexes_.clear();
  instances_.clear();
  instance_paints_.clear();
}

void DrawList::PushClip(Rect area) {
  // All four corners are needed, since a turned rectangle may have its extremes at any of them.
  TargetBox covered(view_projection_ * transform_, target_size_);
  for (const float x : {area.x, area.Max().x}) {
    for (const float y : {area.y, area.Max().y}) covered.Add({x, y, 0});
  }
  const auto whole = [&](Vector2 pixel) {
    // On a target 100 wide, a box from -20.4 to 50.6 becomes 0 to 51. One wholly outside collapses
    // onto an edge with no width or height.
    return Vector2Int(Clamp(RoundToInt(pixel.x), 0, target_size_.x), Clamp(RoundToInt(pixel.y), 0, target_size_.y));
  };
  const Vector2Int min = whole(covered.Area().Min());
  const Vector2Int max = whole(covered.Area().Max());
  const PixelRect box{min.x, min.y, max.x - min.x, max.y - min.y};
  // Each entry is already cut by those below it, so the last one alone is the clip in force.
  clips_.push_back(clips_.empty() ? box : box.Intersection(clips_.back()));
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

std::optional<PixelRect> DrawList::Clip() const { return clips_.empty() ? std::nullopt : std::optional(clips_.back()); }

uint32_t DrawList::AppendVertices(std::span<const Vertex> vertices) {
  const auto first = static_cast<uint32_t>(vertices_.size());
  for (const Vertex& vertex : vertices) {
    // Transforming here lets geometry added under different transforms share one command.
    vertices_.push_back({MultiplyPoint(transform_, vertex.position), vertex.uv, vertex.color});
  }
  return first;
}

void DrawList::CoverNewIndexes(Paint paint, size_t first_index) {
  // Keeps commands without indexes out of the list; Footprint relies on this when it takes the
  // lowest and highest index.
  if (first_index == indexes_.size()) return;
  // The block has to be set before the comparison below, or geometry with different blocks would
  // join.
  paint.block = block_;
  const DrawCommand* last = commands_.empty() ? nullptr : &commands_.back();
  if (!last || last->mesh || last->paint != paint || last->clip != Clip()) {
    commands_.push_back({.paint = paint, .clip = Clip(), .first_index = static_cast<uint32_t>(first_index)});
  }
  // The last command's range ends at first_index, because every method that appends indexes ends
  // here, so raising the count covers exactly the new ones.
  commands_.back().index_count += static_cast<uint32_t>(indexes_.size() - first_index);
}

void DrawList::AddTriangles(Paint paint, std::span<const Vertex> vertices, std::span<const uint32_t> indexes) {
  if (IsClippedAway()) return;
  const size_t first_index = indexes_.size();
  const uint32_t base = AppendVertices(vertices);
  for (size_t i = 0; i + 3 <= indexes.size(); i += 3) {
    // Checked against the caller's own vertices before base is added; afterwards a wrong index
    // could name a vertex of other geometry.
    if (std::ranges::max(indexes.subspan(i, 3)) >= vertices.size()) continue;
    for (const uint32_t index : indexes.subspan(i, 3)) indexes_.push_back(base + index);
  }
  CoverNewIndexes(paint, first_index);
}

void DrawList::AddQuads(Paint paint, std::span<const Vertex> vertices) {
  if (IsClippedAway()) return;
  const size_t first_index = indexes_.size();
  // Six vertices appended at 8 make the size 14: the quad at 8 fits, the one at 12 would need 16,
  // and the last two vertices stay undrawn.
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
  // A material may draw without regard to the alpha.
  if (!sprite.texture || (!material && color.a <= 0)) return;
  const Paint paint{sprite.texture.Get(), material};
  const Rect uv = sprite.UvArea();
  if (border_scale <= 0 || sprite.border == Vector4()) return AddRect(paint, area, color, uv);

  const Vector4 border = sprite.border * border_scale;
  // Borders are in texture pixels: 16 on a texture 64 wide is 0.25 in uv, whatever the border
  // scale, which only changes the size on the area.
  const Vector4 uv_border = sprite.border / Vector4(sprite.texture->Size(), sprite.texture->Size());
  const auto xs = SliceLines(area.x, area.width, border.x, border.z);
  const auto ys = SliceLines(area.y, area.height, border.y, border.w);
  const auto us = SliceLines(uv.x, uv.width, uv_border.x, uv_border.z);
  const auto vs = SliceLines(uv.y, uv.height, uv_border.y, uv_border.w);
  const Pixel bytes = color.Bytes();
  const auto at = [&](int x, int y) { return Vertex{{xs[x], ys[y], 0}, {us[x], vs[y]}, bytes}; };
  for (int y = 0; y < 3; ++y) {
    // The nine quads share paint and clip, so they end up in one command.
    for (int x = 0; x < 3; ++x) AddQuads(paint, std::array{at(x, y), at(x, y + 1), at(x + 1, y + 1), at(x + 1, y)});
  }
}

void DrawList::AddMesh(Paint paint, const Mesh& mesh) {
  if (IsClippedAway() || mesh.Triangles().empty()) return;
  paint.block = block_;
  commands_.push_back({.paint = paint, .clip = Clip(), .mesh = &mesh, .model = transform_});
}

Rect DrawList::Footprint(const DrawCommand& command) const {
  if (command.mesh) {
    // A shader that places the vertices itself may put them anywhere.
    const Material* material = command.paint.material;
    const Shader* shader = material ? material->GetShader().Get() : nullptr;
    if (shader && !shader->Source().vertex.empty()) return Rect::FromCorners({}, Vector2(target_size_));
    TargetBox covered(view_projection_ * command.model, target_size_);
    const Bounds bounds = command.mesh->GetBounds();
    for (const float x : {bounds.Min().x, bounds.Max().x}) {
      for (const float y : {bounds.Min().y, bounds.Max().y}) {
        for (const float z : {bounds.Min().z, bounds.Max().z}) covered.Add({x, y, z});
      }
    }
    return covered.Area();
  }
  TargetBox covered(view_projection_, target_size_);
  // Vertices between the lowest and highest index count even if this command does not use them.
  // The box may be too large, which only prevents a join, but not too small. They are in world
  // space already, so no model is applied.
  const auto [first, last] = std::ranges::minmax(std::span(indexes_).subspan(command.first_index, command.index_count));
  for (uint32_t i = first; i <= last; ++i) covered.Add(vertices_[i].position);
  return covered.Area();
}

void DrawList::Repaint(const Material* material) {
  // Textures and blocks go as well, so commands that differed only in paint can join in Regroup
  // afterwards.
  for (DrawCommand& command : commands_) command.paint = {.material = material};
}

void DrawList::Regroup(bool depths_decide) {
  if (commands_.size() < 2) return;
  size_t group_count = 0;
  // The group that a command can move back into, or null. The search is bounded, as it would be quadratic.
  const auto find_group = [&](const Placed& moved) -> std::vector<Placed>* {
    int tests_left = 256;
    // Goes from the newest group to the oldest. With A, B, A, the second A joins the first if it
    // does not overlap B, and the order becomes A, A, B. Giving up is harmless: the command starts
    // a new last group and keeps its place.
    for (size_t i = group_count; i-- > 0;) {
      std::vector<Placed>& group = groups_[i];
      if (CanJoin(*group.front().command, *moved.command)) return &group;
      // The front speaks for its whole group, as members share mesh, shader, blending and queue.
      if (depths_decide && moved.is_solid && group.front().is_solid) {
        if (--tests_left < 0) return nullptr;
        continue;
      }
      for (const Placed& passed : group) {
        if (--tests_left < 0 || Overlap(passed.footprint, moved.footprint)) return nullptr;
      }
    }
    return nullptr;
  };
  for (const DrawCommand& command : commands_) {
    const Placed placed{&command, Footprint(command), IsSolid(command)};
    std::vector<Placed>* group = find_group(placed);
    if (!group) {
      if (group_count == groups_.size()) groups_.emplace_back();
      group = &groups_[group_count++];
      // Groups past group_count still hold pointers from earlier passes, so they are emptied
      // before use.
      group->clear();
    }
    group->push_back(placed);
  }
  if (group_count == commands_.size()) return;

  regrouped_.clear();
  regrouped_indexes_.clear();
  for (const std::vector<Placed>& group : std::span(groups_).first(group_count)) {
    DrawCommand& joined = regrouped_.emplace_back(*group.front().command);
    if (joined.mesh) {
      // A mesh on its own keeps an instance count of 0 and is placed by its model.
      if (group.size() > 1) {
        joined.first_instance = static_cast<uint32_t>(instances_.size());
        joined.instance_count = static_cast<uint32_t>(group.size());
        for (const Placed& member : group) {
          instances_.push_back(member.command->model);
          instance_paints_.push_back(member.command->paint);
          joined.values_vary = joined.values_vary || member.command->paint != joined.paint;
        }
      }
      continue;
    }
    joined.first_index = static_cast<uint32_t>(regrouped_indexes_.size());
    for (const Placed& member : group) {
      const auto first = indexes_.begin() + member.command->first_index;
      // Indexes name vertices by their place in the whole list, so they can be reordered while the
      // vertices stay. Ranges of 6 for A, B and A become one of 12 at 0 and one of 6 at 12.
      regrouped_indexes_.insert(regrouped_indexes_.end(), first, first + member.command->index_count);
    }
    joined.index_count = static_cast<uint32_t>(regrouped_indexes_.size()) - joined.first_index;
  }
  // Only now may the commands change, since the groups point into them. Swapping also keeps both
  // storages for the next pass.
  std::swap(commands_, regrouped_);
  std::swap(indexes_, regrouped_indexes_);
}

}  // namespace dusk
