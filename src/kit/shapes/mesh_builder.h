#pragma once
// Collects the vertices and triangles of a flat shape, and makes a mesh of them.

#include "engine/render/resources/mesh.h"
#include "kit/base/values/flags.h"

namespace dusk::kit {

enum class MeshOptimization { OptimizeVertices = 2, Antialising = 4 };
DUSK_FLAGS(MeshOptimization);

enum class UVGenerator { None = 0, Zero = 1, Stretch = 2 };

class MeshBuilderBase {
 public:
  struct Vertex {
    /// Its place in the list once it has been welded.
    int index = 0;
    Vector2 position;
    std::array<uint8_t, 4> color;
    Vector2 uv0;
    Vector2 uv1;
    Vector3 normal;
    Vector4 tangent;
  };
  struct Triangle {
    int idx0, idx1, idx2;

    bool IsEmpty() const { return idx0 == idx1 || idx1 == idx2 || idx2 == idx0; }
    bool operator==(const Triangle&) const = default;
  };

  virtual ~MeshBuilderBase() = default;

  int CurrentVertCount() const { return static_cast<int>(vertices.size()); }
  void AddVert(Vector2 position, Color color, Vector2 uv0 = {}, Vector2 uv1 = {}, Vector3 normal = {0, 0, -1},
               Vector4 tangent = {1, 0, 0, -1});
  void AddTriangle(int idx0, int idx1, int idx2, bool flip = false);
  virtual void Clear();
  /// The width of the anti-aliasing fringe.
  virtual float GetPointSize() const { return 0; }

  /// Welds the vertices that lie together to a thousandth, then gives the outline a fringe that fades out. Throws for a
  /// triangle that names a missing vertex.
  void Optimize(MeshOptimization flags);
  void GenerateUV(UVGenerator generator);
  /// Sets each `uv0` from the rectangle around all vertices and the vertex's position.
  void GenerateUV(const Callback<Vector2(Rect, Vector2)>& generator);

  std::vector<Vertex> vertices;
  std::vector<Triangle> triangles;

 private:
  void OptimizeVertices();
  void AddAntialising();
};

class MeshBuilder final : public MeshBuilderBase {
 public:
  MeshBuilder() : mesh_(CreateMesh()) {}

  void Clear() override;
  /// One pixel of an orthographic main camera; otherwise 0.
  float GetPointSize() const override;
  /// Always the same mesh, filled anew.
  const Ref<Mesh>& Build();

 private:
  static Ref<Mesh> CreateMesh();

  Ref<Mesh> mesh_;
};

}  // namespace dusk::kit
