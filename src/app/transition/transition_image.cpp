/*
 * Collects vertices and triangle indexes in a sink and draws them with the image's brush. While a
 * transition with vertex animation is running, that transition fills the sink; otherwise the image
 * fills it with a plain rectangle.
 */
#include "app/transition/transition_image.h"

#include "app/transition/transition_driver.h"

namespace dusk::explore {

void VertexSink::Clear() {
  vertices_.clear();
  indexes_.clear();
}

void VertexSink::AddTriangle(int a, int b, int c) {
  for (const int index : {a, b, c}) indexes_.push_back(static_cast<uint32_t>(index));
}

std::vector<Vector3> VertexSink::Positions() const {
  std::vector<Vector3> positions;
  for (const Vertex& vertex : vertices_) positions.push_back(vertex.position);
  return positions;
}

void TransitionImage::PopulateDefaultMesh(VertexSink& sink) const {
  const Rect area = GetRect().LocalRect();
  sink.Clear();
  // The corners go round the rectangle, so the two triangles share the diagonal from 0 to 2 and
  // turn the same way. An area from (-50, -50) with size 100 starts at (-50, -50), then (-50, 50).
  for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    sink.AddVertex({area.Min() + area.Size() * corner, 0}, color, corner);
  }
  sink.AddTriangle(0, 1, 2);
  sink.AddTriangle(2, 3, 0);
}

void TransitionImage::Draw(DrawList& list, const UiBrush& brush) {
  // Images with no alpha, such as the driver's first one, add no triangles.
  if (color.a <= 0) return;
  const Ref<TransitionDriver> driver = GetComponentInParent<TransitionDriver>();
  if (driver && !driver->Current().IsEmpty() && driver->Current()->HasVertexAnimation()) {
    // The sink is not cleared here, so the transition has to clear it before adding its own mesh.
    driver->Current()->OnPopulateMesh(*this, *sink_);
  } else {
    PopulateDefaultMesh(*sink_);
  }
  list.AddTriangles({.material = brush.material}, sink_->vertices_, sink_->indexes_);
}

}  // namespace dusk::explore
