#pragma once
// The geometry of one pass, in drawing order. Neighbours with the same material, texture and clip become one command.

#include <optional>
#include <span>

#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"

namespace dusk {

class Camera;

struct Vertex {
  Vector3 position;
  Vector2 uv;
  /// `Color::Bytes()`.
  Pixel color = {255, 255, 255, 255};
};

/// What geometry is drawn with. Without a material it is the plain one. The texture, when set, stands in for the
/// material's main texture; without either, that is white.
struct Paint {
  const Texture* texture = nullptr;
  const Material* material = nullptr;
  /// Values in front of the material's: the renderer's property block, which the list stamps on.
  const ShaderValues* block = nullptr;

  bool operator==(const Paint&) const = default;

  /// The value that a program can take for each instance of a draw, from the block or else the material, where
  /// it reads it only as the colour that the shaders share: paints alike but for it draw as instances of one call.
  static constexpr std::string_view kInstanceValue = "_Color";
  /// The same shader, blending, queue, texture, values and keywords, but perhaps for `kInstanceValue`.
  bool IsAlikeBesidesInstanceValue(const Paint& other) const;
};

/// One draw call: a mesh under `model`, or a range of the list's own indexes, whose vertices are in world space.
/// A mesh drawn in several places at once has the models of its instances, in order, at `first_instance` of the
/// list's `Instances()`, `instance_count` of them; then `model` is the first's. Their paints, at the same place in
/// `InstancePaints()`, may differ in `Paint::kInstanceValue`: then `values_vary`, and `paint` is the first's.
struct DrawCommand {
  Paint paint;
  std::optional<PixelRect> clip;
  const Mesh* mesh = nullptr;
  Matrix4 model;
  uint32_t first_index = 0;
  uint32_t index_count = 0;
  uint32_t first_instance = 0;
  uint32_t instance_count = 0;
  bool values_vary = false;
};

/// It holds plain pointers, and so does not outlast the frame.
class DrawList {
 public:
  /// Empties it for a new pass.
  void Begin(const Camera* camera, const Matrix4& view_projection, Vector2Int target_size);
  /// Null on an overlay, whose world space is the screen's pixels.
  const Camera* GetCamera() const { return camera_; }
  const Matrix4& ViewProjection() const { return view_projection_; }
  Vector2Int TargetSize() const { return target_size_; }

  /// Takes what follows to world space. A renderer finds it set to its own transform, an overlay to the identity.
  void SetTransform(const Matrix4& transform) { transform_ = transform; }
  const Matrix4& GetTransform() const { return transform_; }
  /// The values that what follows takes in front of its material's; null for none. The list holds the pointer.
  void SetPropertyBlock(const ShaderValues* block) { block_ = block; }
  /// Which of a renderer's materials it draws now, or -1 for all: see `Renderer::MaterialsToDraw`.
  void SetMaterialSlot(int slot) { material_slot_ = slot; }
  int MaterialSlot() const { return material_slot_; }

  /// Cuts what follows to the upright box that this rectangle, under the transform, covers on the target. Clips nest.
  void PushClip(Rect area);
  void PopClip();
  void ClearClips() { clips_.clear(); }

  /// A triangle that names a missing vertex is left out.
  void AddTriangles(Paint paint, std::span<const Vertex> vertices, std::span<const uint32_t> indexes);
  /// Four vertices to each, in order around it.
  void AddQuads(Paint paint, std::span<const Vertex> vertices);
  void AddRect(Paint paint, Rect area, Color color, Rect uv = {0, 0, 1, 1});
  /// Stretches the sprite over `area`. With `border_scale`, the units that a pixel of its border takes, it is sliced.
  void AddSprite(const Sprite& sprite, Rect area, Color color, const Material* material = nullptr,
                 float border_scale = 0);
  void AddMesh(Paint paint, const Mesh& mesh);

  /// Draws all that was added with one material, in place of their own, as a pass of depths does.
  void Repaint(const Material* material);

  /// The last step of a pass: joins a command to an earlier one like it wherever nothing in between overlaps it, so
  /// that a board of mixed pieces takes one call for each texture, and draws a mesh that follows itself with the same
  /// paint as instances of one call. Where `depths_decide`, as in a pass that tests depths, a solid mesh also moves
  /// back past other solid draws to the instances of its own: its depths, not the order, decide what it covers. The
  /// picture stays the same.
  void Regroup(bool depths_decide = false);

  const std::vector<DrawCommand>& Commands() const { return commands_; }
  const std::vector<Matrix4>& Instances() const { return instances_; }
  /// The paint of each of `Instances()`.
  const std::vector<Paint>& InstancePaints() const { return instance_paints_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indexes() const { return indexes_; }

 private:
  std::optional<PixelRect> Clip() const;
  /// The pixels that a command may touch.
  Rect Footprint(const DrawCommand& command) const;
  bool IsClippedAway() const { return !clips_.empty() && clips_.back().IsEmpty(); }
  /// Gives the index of the first.
  uint32_t AppendVertices(std::span<const Vertex> vertices);
  /// Draws the indexes that no command has yet.
  void CoverNewIndexes(Paint paint, size_t first_index);

  const Camera* camera_ = nullptr;
  Matrix4 view_projection_;
  Vector2Int target_size_;
  Matrix4 transform_;
  const ShaderValues* block_ = nullptr;
  int material_slot_ = -1;
  std::vector<PixelRect> clips_;
  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indexes_;
  std::vector<Matrix4> instances_;
  std::vector<Paint> instance_paints_;

  /// What `Regroup` works in, kept from pass to pass so that a frame like the last allocates nothing.
  struct Placed {
    const DrawCommand* command;
    Rect footprint;
    bool is_solid;
  };
  std::vector<std::vector<Placed>> groups_;
  std::vector<DrawCommand> regrouped_;
  std::vector<uint32_t> regrouped_indexes_;
};

}  // namespace dusk
