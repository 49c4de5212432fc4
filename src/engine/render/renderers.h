#pragma once
// The renderers of sprites, meshes and lines.

#include "engine/render/renderer.h"

namespace dusk {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer final : public Renderer {
 public:
  void Submit(DrawList& list) override;
  std::optional<Bounds> LocalBounds() const override;

  Ref<Sprite> sprite;
  Color color = Color::White();
  /// Mirrored about the pivot.
  bool flip_x = false;
  bool flip_y = false;
  SpriteDrawMode draw_mode = SpriteDrawMode::Simple;
  /// In units; only when sliced.
  Vector2 size{1, 1};

 private:
  /// A flipped side has a negative length.
  Rect Area() const;
};

/// Holds the mesh for the `MeshRenderer` of its object.
class MeshFilter final : public Component {
 public:
  Ref<Mesh> mesh;
};

class MeshRenderer : public Renderer {
 public:
  void Submit(DrawList& list) override;
  std::optional<Bounds> LocalBounds() const override;

 private:
  const Mesh* FindMesh() const;

  mutable Weak<MeshFilter> filter_;
};

/// A ribbon through points that faces the camera. Width and colour blend from its start to its end.
class LineRenderer final : public Renderer {
 public:
  static constexpr int kMaxPositions = 1 << 16;

  void Submit(DrawList& list) override;

  int PositionCount() const { return static_cast<int>(positions.size()); }
  /// Throws outside 0 to `kMaxPositions`.
  void SetPositionCount(int count);

  std::vector<Vector3> positions;
  bool use_world_space = true;
  bool loop = false;
  /// The texture repeats with every unit of length, where it would be stretched over the whole.
  bool tile_texture = false;
  float start_width = 1;
  float end_width = 1;
  Color start_color = Color::White();
  Color end_color = Color::White();

 private:
  /// Fills `points_` with the positions in the world, the first again at the end of a loop, without repeats.
  void FindWorldPoints();

  /// What each `Submit` builds, kept so that a line drawn in every frame reuses its memory.
  std::vector<Vector3> points_;
  std::vector<float> along_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indexes_;
};

}  // namespace dusk
