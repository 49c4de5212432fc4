#pragma once
// Components that draw a flat mesh made in code.

#include "engine/render/renderers.h"
#include "kit/runtime/presentation/content_animator.h"
#include "kit/shapes/mesh_builder.h"

namespace dusk::kit {

struct SortingLayerAndOrder {
  int layer_id = 0;
  int order = 0;
};

/// Adds the mesh filter and the renderer that its object lacks. Call `SetDirty` after changing a field.
class Shape2DBehaviour : public BaseBehaviour, public IOnAnimateHandler {
 public:
  /// It is rebuilt in its next update.
  virtual void SetDirty() { is_dirty_ = true; }
  /// Builds nothing while it is disabled.
  void RebuildImmediate();
  /// Shows nothing until it is rebuilt.
  virtual void Clear();
  void OnAnimate() override { SetDirty(); }

  /// Its own copy of the material, made at the first call.
  const Ref<Material>& InstanceMaterial();

  /// The plain one unless set.
  Ref<Material> material;
  SortingLayerAndOrder sorting;

 protected:
  virtual void FillMesh(MeshBuilder& builder) = 0;
  /// What it shows was built from its fields as they are.
  bool IsBuilt() const { return built_ && !is_dirty_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  MeshRenderer& GetMeshRenderer();
  Ref<Material> CurrentMaterial() const;
  void ShowBuiltMesh();

  Ref<Material> instance_material_;
  std::optional<MeshBuilder> builder_;
  Weak<MeshRenderer> mesh_renderer_;
  bool is_dirty_ = true;
  bool built_ = false;
};

/// A shape of one colour.
class ColoredShape2D : public Shape2DBehaviour {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color);

 private:
  Color color_ = Color::White();
};

class Mesh2D final : public ColoredShape2D {
 public:
  std::vector<Vector2> vertices;
  /// Three indexes to each.
  std::vector<int> triangles;
  MeshOptimization optimization{};
  UVGenerator uv_generator = UVGenerator::Stretch;

 private:
  void FillMesh(MeshBuilder& builder) override;
};

/// A rectangle with round corners, centred on its object.
class QSquircle2D final : public ColoredShape2D {
 public:
  Vector2 size{1, 1};
  /// The radius; at most half of the shorter side is used.
  float corner = 0.25f;

 private:
  void FillMesh(MeshBuilder& builder) override;
};

/// A stroke through points, with round ends and joints.
struct QLine {
  void AddPoint(Vector2 point) { points.push_back(point); }
  void Clear() { points.clear(); }
  /// A texture's u runs along it, once in each unit of length, and v across it.
  void FillMesh(MeshBuilderBase& builder, Color color) const;

  std::vector<Vector2> points;
  float thickness = 0.1f;
};

class QLine2D final : public ColoredShape2D {
 public:
  void AddPoint(Vector2 point);
  /// Also forgets the points.
  void Clear() override;

  QLine line;

 private:
  void FillMesh(MeshBuilder& builder) override { line.FillMesh(builder, GetColor()); }
};

void RegisterKitShapeTypes(TypeRegistry& types);

}  // namespace dusk::kit
