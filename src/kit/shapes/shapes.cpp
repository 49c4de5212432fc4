/*
 * Turns the fields of a shape component into a mesh and shows it through the renderer of the same
 * object. A change only marks the shape dirty; its next update, or being enabled, runs
 * RebuildImmediate, which empties the kept builder, sets up the renderer, lets the subclass add
 * its vertices in FillMesh and hands the result to the mesh filter. The round shapes share
 * OnCircle for their arcs and FillOutline for their triangles, so their outlines must be convex
 * and added one at a time.
 */
#include "kit/shapes/shapes.h"

namespace dusk::kit {
namespace {

// One step is 15 degrees, so a full circle takes 24 of them.
constexpr int kStepsPerQuarterTurn = 6;

Vector2 OnCircle(int step) {
  const float angle = kPi / 2 * static_cast<float>(step) / kStepsPerQuarterTurn;
  return {std::cos(angle), std::sin(angle)};
}

/// Fills the convex outline that the vertices from `first` on make, counter-clockwise.
void FillOutline(MeshBuilderBase& builder, int first) {
  // A fan round `first`: four vertices from 10 on give (10, 12, 11) and (10, 13, 12). It takes
  // everything up to the end of the builder, so it must run before the next outline is begun.
  // Fewer than three vertices give nothing.
  for (int i = first + 2; i < builder.CurrentVertCount(); ++i) builder.AddTriangle(first, i, i - 1);
}

}  // namespace

MeshRenderer& Shape2DBehaviour::GetMeshRenderer() {
  if (!mesh_renderer_) mesh_renderer_ = GetSceneObject().GetOrAddComponent<MeshRenderer>();
  return *mesh_renderer_;
}

Ref<Material> Shape2DBehaviour::CurrentMaterial() const {
  // The shape's own copy wins, so once InstanceMaterial was called a later change of `material` no
  // longer shows.
  if (instance_material_) return instance_material_;
  return material ? material : Ref<Material>(Material::Shared());
}

const Ref<Material>& Shape2DBehaviour::InstanceMaterial() {
  if (!instance_material_) {
    instance_material_ = CurrentMaterial()->Copy();
    GetMeshRenderer().SetSharedMaterial(instance_material_);
  }
  return instance_material_;
}

void Shape2DBehaviour::ShowBuiltMesh() {
  GetSceneObject().GetOrAddComponent<MeshFilter>()->mesh = builder_ ? builder_->Build() : Ref<Mesh>();
}

void Shape2DBehaviour::RebuildImmediate() {
  // Runs on every way out. A disabled shape drops its mark too, which is harmless because OnEnable
  // rebuilds without asking for it; a SetDirty made during FillMesh is forgotten.
  const ScopeExit clean([this] { is_dirty_ = false; });
  if (!Enabled() || IsEnded()) {
    built_ = false;
    return;
  }
  if (!builder_) builder_.emplace();
  builder_->Clear();
  MeshRenderer& renderer = GetMeshRenderer();
  renderer.SetSharedMaterial(CurrentMaterial());
  renderer.SetSortingLayerId(sorting.layer_id);
  renderer.SetSortingOrder(sorting.order);
  FillMesh(*builder_);
  ShowBuiltMesh();
  built_ = true;
}

void Shape2DBehaviour::Clear() {
  // Without the mark the next update does not bring the shape back; it takes a new SetDirty or
  // OnEnable.
  is_dirty_ = built_ = false;
  if (builder_) builder_->Clear();
  if (!IsEnded()) ShowBuiltMesh();
}

void Shape2DBehaviour::OnEnable() {
  GetMeshRenderer().SetEnabled(true);
  RebuildImmediate();
}

void Shape2DBehaviour::OnDisable() {
  // Reads the field and not GetMeshRenderer, which would add a renderer just to switch it off.
  if (mesh_renderer_) mesh_renderer_->SetEnabled(false);
}

void Shape2DBehaviour::Update() {
  if (is_dirty_) RebuildImmediate();
}

void ColoredShape2D::SetColor(Color color) {
  if (std::exchange(color_, color) != color) SetDirty();
}

void Mesh2D::FillMesh(MeshBuilder& builder) {
  for (const Vector2& position : vertices) builder.AddVert(position, GetColor());
  // `i` is the last index of each triple, so an incomplete one at the end is left out: seven
  // indexes give two triangles.
  for (size_t i = 2; i < triangles.size(); i += 3)
    builder.AddTriangle(triangles[i - 2], triangles[i - 1], triangles[i]);
  builder.GenerateUV(uv_generator);
  builder.Optimize(optimization);
}

void QSquircle2D::FillMesh(MeshBuilder& builder) {
  const Vector2 half{std::abs(size.x) / 2, std::abs(size.y) / 2};
  // With size 1 by 1, a corner of 2 becomes 0.5 and the shape a circle.
  const float radius = Clamp(corner, 0.0f, std::min(half.x, half.y));
  int step = 0;
  for (const Vector2& quadrant : {Vector2(1, 1), Vector2(-1, 1), Vector2(-1, -1), Vector2(1, -1)}) {
    // Both ends of the arc are included, seven vertices to a corner. Neighbouring corners share an
    // angle but not a centre, and the straight side runs between them. With size 1 and corner 0.25
    // the first vertex is (0.25, 0.25) + (0.25, 0) = (0.5, 0.25).
    for (int i = 0; i <= kStepsPerQuarterTurn; ++i) {
      builder.AddVert((half - radius) * quadrant + OnCircle(step + i) * radius, GetColor());
    }
    step += kStepsPerQuarterTurn;
  }
  FillOutline(builder, 0);
  builder.GenerateUV(UVGenerator::Stretch);
  builder.Optimize(MeshOptimization::OptimizeVertices | MeshOptimization::Antialising);
}

void QLine::FillMesh(MeshBuilderBase& builder, Color color) const {
  if (points.size() < 2) return;
  const float radius = thickness / 2;
  float u = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 from = points[i];
    const int joint = builder.CurrentVertCount();
    // A whole disc at each point makes both the round ends and the joints, whatever the angle
    // between the segments.
    for (int step = 0; step < 4 * kStepsPerQuarterTurn; ++step) {
      builder.AddVert(from + OnCircle(step) * radius, color, {u, 0.5f});
    }
    FillOutline(builder, joint);
    if (i + 1 == points.size()) break;

    const Vector2 to = points[i + 1];
    const Vector2 along = Normalized(to - from);
    // `along` turned a quarter counter-clockwise; the four corners below then go
    // counter-clockwise, as FillOutline expects.
    const Vector2 left = Vector2(-along.y, along.x) * radius;
    const float next_u = u + glm::distance(from, to);
    const int segment = builder.CurrentVertCount();
    builder.AddVert(from - left, color, {u, 0});
    builder.AddVert(to - left, color, {next_u, 0});
    builder.AddVert(to + left, color, {next_u, 1});
    builder.AddVert(from + left, color, {u, 1});
    FillOutline(builder, segment);
    u = next_u;
  }
}

void QLine2D::AddPoint(Vector2 point) {
  line.AddPoint(point);
  SetDirty();
}

void QLine2D::Clear() {
  line.Clear();
  // The base call shows the empty mesh at once instead of waiting for an update.
  Shape2DBehaviour::Clear();
}

}  // namespace dusk::kit
