#pragma once
// One picture of the transition overlay. Its mesh is built anew whenever it is drawn.

#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_graphic.h"

namespace dusk::explore {

/// A mesh that a transition keeps between frames.
struct TransitionMesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
};

/// Collects an image's mesh, in the image's own space.
class VertexSink final : public Object {
 public:
  void Clear();
  void AddVertex(Vector3 position, Color color, Vector2 uv) { vertices_.push_back({position, uv, color.Bytes()}); }
  /// A triangle that names a missing vertex is not drawn.
  void AddTriangle(int a, int b, int c);

  std::vector<Vector3> Positions() const;
  int TriangleCount() const { return static_cast<int>(indexes_.size() / 3); }

 private:
  friend class TransitionImage;

  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indexes_;
};

class TransitionImage final : public UiGraphic {
 public:
  Ref<Texture> MainTexture() const { return material ? material->MainTexture() : nullptr; }
  /// One quad over its rectangle.
  void PopulateDefaultMesh(VertexSink& sink) const;

 private:
  void Draw(DrawList& list, const UiBrush& brush) override;

  Ref<VertexSink> sink_ = New<VertexSink>();
};

}  // namespace dusk::explore
