#pragma once
// Small components on authored models and effects: planar-shadow values, highlight tiles, a curve through three
// points, and the ground shader's view of the world camera.

#include "engine/animation/skinned/skinned_mesh_renderer.h"
#include "engine/animation/tween/tween.h"
#include "engine/render/lighting.h"
#include "engine/render/planar_shadow.h"
#include "engine/render/renderers.h"

namespace dusk::world {

/// Hides the parts of a skinned body that clothing covers: vertices inside the object's "CutBox" meshes get (1, 1)
/// in the third UV channel of the body's own copy of its mesh, which its shader reads. The boxes are hidden.
class SkinnedMeshVertexCull final : public Component {
 public:
  Weak<SkinnedMeshRenderer> body;

 private:
  void Awake() override;
};

/// Pulses the alpha of its renderer's shared material between two values for ever, each way over `duration`.
class FadeColor final : public Component {
 public:
  float from_value = 1;
  float to_value = 0;
  float duration = 1;
  Weak<Renderer> mesh_renderer;

 private:
  void Awake() override { FadeTo(from_value, to_value); }
  void FadeTo(float from, float to);
};

/// Every frame, while it has a light, writes the planar-shadow values of its plane and light to the globals, for all
/// shadows at once.
class PlanarShadowBase : public Component {
 public:
  Color shadow_color = PlanarShadowValues::kShadowColor;
  Weak<Light> light_direction;
  float plane_height = 0;
  float intensity = 0;
  Weak<Transform> plane;

 protected:
  /// Empty without a light.
  std::optional<PlanarShadowValues> Values() const;

 private:
  void Update() override;
};

/// The same values, into its renderer's own material only.
class PlanarShadow final : public PlanarShadowBase {
 public:
  Ref<Material> material;

 private:
  void Awake() override;
  void Update() override;

  Weak<Renderer> renderer_;
};

/// A grid of highlight tiles; cells listed as red take the right half of the texture.
class TileEffect final : public Component {
 public:
  /// The widest grid: 65,536 cells of four vertices each.
  static constexpr int kMaxSize = 256;

  /// Replaces the mesh of `test_obj` with size × size unit quads; cell (column i, row j) is i + size × j.
  void GenerateEffect(int size, const std::vector<int>& red_indexes);

  Weak<SceneObject> test_obj;
  Ref<Material> mat;

 private:
  /// Pulses the tiles' own material towards a faint white and back, for ever.
  void Start() override;
};

/// A line through three transforms: the curve passes through the middle one halfway along.
class VFX_BezierRender final : public Component {
 public:
  Weak<Transform> ta, tb, tc;
  Vector3 a, b, c, b2;
  /// The line has `time` + 3 points.
  int time = 0;
  std::vector<Vector3> pos;
  int time_now = 0;
  Weak<LineRenderer> line_renderer;
  float y = 0;
  float ot = 0;
  float t = 0;

 private:
  void Start() override;
  void Update() override;
  void ReadPoints();
  void Draw();
};

/// Tells the ground material a camera position at a fixed distance behind the world camera's view centre, whatever
/// the zoom.
class WorldCameraView final : public Component {
 public:
  Weak<MeshRenderer> ground;
  float distance = 300;

 private:
  void Awake() override;
  void Update() override;

  int camera_pos_id_ = 0;
  Weak<Transform> world_camera_trans_;
  Ref<Material> mat_;
};

}  // namespace dusk::world
