#pragma once
// A fog picture for an animated reveal: the fog with an edge band and the texels revealed since the last grid, and a
// control picture of distances that a shader sweeps with a growing clock.

#include <optional>

#include "engine/render/camera.h"
#include "engine/render/resources/material.h"

namespace dusk::world {

/// From a square grid of `fogSize` cells it makes, on a worker, two `renderSize` square pictures for `material`:
///
/// - the fog picture: red 255 where fogged; green 255 on fogged texels within `edgeSize` texels of a clear one;
///   blue 255 where the last picture was fogged and this one is clear (else the last picture's green); alpha 255 on
///   edge texels that were edge texels before;
/// - the control picture: the distance from a fixed point, normalised over the values written, in red for revealed
///   texels inside the circle (green is that plus `edgeWidth`) and in blue for edge texels; alpha marks red written
///   by this update. Texels that an update does not write keep their earlier values and are normalised again.
///
/// Updates run one at a time: a grid given while one is drawn waits, and only the latest waits, with the size it
/// was given at. A new `renderSize` takes effect at the next update, which starts from an empty previous picture.
class DynamicFogSystem final : public Component {
 public:
  using Buffer = std::vector<Pixel>;

  /// The largest picture and grid sides: four pictures of 2048 squared texels hold 64 MB.
  static constexpr int kMaxSide = 2048;
  /// The widest edge search, in texels to each side.
  static constexpr int kMaxEdgeSize = 64;

  /// Everything a drawing reads and writes, handed to the worker and back.
  struct Buffers {
    Buffer new_buffer, old_buffer, tmp_buffer, edge_buffer;
  };

  /// Nothing unless there are `fogSize` squared cells, `fogSize` and `renderSize` from 1 to `kMaxSide`.
  void UpdateFogData(const std::vector<bool>& fog_data);
  void Test0();
  void Test1();
  void UpdateMatrix();
  void ProcessTexture() {}
  static Color AddColor(Color a, Color b) { return a + b; }

  /// The steps of a drawing, in their order; each works on texels (x, y) at y × side + x.
  static void UpdateBuffer(Buffers& buffers, const std::vector<uint8_t>& fog, int fog_size, int render_size);
  static void ProcessEdge(Buffers& buffers, int render_size, int edge_size);
  static void ProcessOld(Buffers& buffers);
  static void FillCircle(Buffers& buffers, int render_size, int edge_width, Vector2Int point, float radius);

  const Buffers& GetBuffers() const { return buffers_; }
  bool IsUpdating() const { return updating_; }
  const Ref<Texture>& SnapTexture() const { return snap_texture_; }
  const Ref<Texture>& AnimationTexture() const { return animation_texture_; }
  const Ref<RenderTexture>& GetRenderTexture() const { return render_texture_; }

  Ref<Material> material;
  Weak<Camera> camera_matrix;
  int render_size = 256;
  int fog_size = 80;
  int edge_size = 10;
  int edge_width = 10;
  std::string snap_texture_name = "_MainTex";
  std::string animation_texture_name = "_ControlTex";
  std::string matrix = "_WorldToShadow";
  std::string camera_size = "_camera_size";
  std::string lerp_time = "_LerpTime";
  float elapse_time = 0;
  float animation_time = 1;

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// A grid of cells and its side.
  struct Grid {
    std::vector<uint8_t> cells;
    int side = 0;
  };

  void StartUpdate(Grid grid);
  /// Makes the buffers and pictures `renderSize` texels to a side, where they are not.
  void FitPictures();
  void Show();
  /// All fogged but these rectangles (position, size).
  void TestWith(std::initializer_list<std::pair<Vector2Int, Vector2Int>> clear);

  Ref<RenderTexture> render_texture_;
  Ref<Texture> snap_texture_;
  Ref<Texture> animation_texture_;
  Buffers buffers_;
  bool updating_ = false;
  std::optional<Grid> waiting_;
};

}  // namespace dusk::world
