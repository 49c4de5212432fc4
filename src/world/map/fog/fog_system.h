#pragma once
// A fog of war held as a square grid of cells and drawn, on a worker, into the red channel of a texture.

#include <functional>
#include <span>

#include "engine/render/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/component.h"
#include "world/map/map_assets.h"

namespace dusk::world {

/// The byte of a buffer colour that a draw writes.
enum class Channel { R = 0, G = 1, B = 2 };

/// Entry (x, y) of a grid or a picture `side` entries wide, row after row.
constexpr size_t GridIndex(int x, int y, int side) {
  return static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x);
}

/// Replaces a texture's pixels with a buffer of `side` squared texels, row by row from the bottom.
void CopyToTexture(std::span<const Pixel> pixels, int side, Texture& texture);

/// Turns a fog grid from the scripts into a texture: each cell becomes a block of texels in the red channel, 255 deep
/// in the fog and a little lighter toward clear neighbours, so that the shader can soften its edge. The blocks are
/// drawn on a worker into a copy of the component's buffer and uploaded on the main thread; a newer `SetFogData`
/// drops a drawing still in flight. The green and blue bytes belong to the highlights of `WorldFogSystem`, written on
/// the main thread; a `post_process`, where there is one, owns them instead.
///
/// The texture has no alpha: every texel of the buffer keeps 255 there.
class FogSystem : public Component {
 public:
  using Buffer = std::vector<Pixel>;
  /// Runs on a worker after each drawing, with the buffer and the texture's side. It must hold no object.
  using PostProcessing = std::function<void(Buffer& buffer, int texture_width)>;

  static constexpr uint8_t HasFogFlag = 255;
  static constexpr uint8_t NoFogFlag = 0;
  static constexpr uint8_t SelectedFlag = 2;
  static constexpr uint8_t SelectedAddFlag = 1;
  static constexpr uint8_t ExploreFlag = 1;
  static constexpr uint8_t ExploreAndFlag = 2;
  static constexpr const char* kBadLength = "迷雾数据长度不正确";
  /// The largest grid and texture sides: a grid's cells and a texture's texels are counted in an `int`, and the
  /// buffer and the texture of 4096 squared texels already hold 64 MB each.
  static constexpr int kMaxFogWidth = 4096;
  static constexpr int kMaxTextureWidth = 4096;

  /// Sizes the grid and the texture, and makes the texture and a buffer of exactly its size. Throws, before anything
  /// changes, for a side outside 1 to `kMaxFogWidth` or `kMaxTextureWidth`.
  void InitFogSystem(int fog_size, int texure_size);
  /// 64 cells to each word, the lowest bit first; the cells past the last word are clear. Throws for more words than
  /// the grid needs.
  void SetFogData(std::span<const uint64_t> words);
  /// True is under fog. While the object is active, data whose length is not the grid's is refused with a logged
  /// error and the texture keeps what it shows; while it is inactive, the data waits and is checked when enabled.
  void SetFogData(std::vector<bool> fog_data);
  /// Uploads the buffer, after a highlight changed it, in a later frame. Nothing on an inactive object.
  void GenMainTexureByGroupInfo();
  /// Called before the object is drawn, when the texture changed since.
  virtual void OnRender() {}
  void BlurVisibility() {}

  /// The first and last texel (both included) that cell `index` covers along one side, at `scale` texels to a cell:
  /// from ceil(index × scale) to floor((index + 1) × scale), within the texture. Where the end is a whole number it
  /// is also the first texel of the next cell.
  struct TexelSpan {
    int first = 0;
    int last = -1;
  };
  static TexelSpan BlockSpan(int index, float scale, int texture_size);
  /// Writes `value` into one channel of the block of texels that cell (x, y) covers at `scale` texels to a cell.
  static void UpdateDetailBuffer(std::span<Pixel> buffer, int x, int y, float scale, uint8_t value, int texture_size,
                                 Channel channel);
  static void UpdateDetailBuffer(std::span<Pixel> buffer, int x, int y, float scale, bool fogged, int texture_size,
                                 Channel channel) {
    UpdateDetailBuffer(buffer, x, y, scale, fogged ? HasFogFlag : NoFogFlag, texture_size, channel);
  }
  /// The red value of every cell, one to a cell, row by row: 0 when clear, 255 in the fog, less toward clear cells.
  static std::vector<uint8_t> CellShades(std::span<const uint8_t> fog, int fog_width);
  /// Draws the red channel of a whole grid (one byte to a cell, non-zero under fog) into a buffer of
  /// `texture_width` squared texels.
  static void UpdateMainBuffer(std::span<const uint8_t> fog, int fog_width, std::span<Pixel> buffer, int texture_width);

  int FogWidth() const { return fog_width_; }
  int FogSizeSqr() const { return fog_width_ * fog_width_; }
  int TexureWidth() const { return texure_width_; }
  int TextureSizeSqr() const { return texure_width_ * texure_width_; }
  const Ref<Texture>& MainTexture() const { return main_texture_; }
  /// Takes the place of the texture, which must have the buffer's size.
  void SetMainTexture(Ref<Texture> texture);
  const Buffer& GetBuffer() const { return buffer_; }
  Buffer& GetBuffer() { return buffer_; }
  const std::vector<bool>& FogData() const { return fog_data_; }
  /// Whether the cell is under fog; a cell that the data does not reach is clear.
  bool IsFogged(int index) const { return index >= 0 && index < std::ssize(fog_data_) && fog_data_[index]; }
  std::vector<uint8_t>& SelectedFogData() { return selected_fog_data_; }
  const std::vector<uint8_t>& SelectedFogData() const { return selected_fog_data_; }
  /// Texels to a cell.
  float Scale() const { return static_cast<float>(texure_width_) / static_cast<float>(fog_width_); }
  /// Whether a drawing is in flight.
  bool IsDrawing() const { return drawing_; }

  PostProcessing post_process;
  bool is_dirty = false;
  Weak<Renderer> mesh_renderer;
  Ref<Material> mat;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Drops whatever drawing or upload is in flight.
  void StopDrawing();
  void Upload();
  /// Changes whenever the work in flight must be dropped: its results check it on their return.
  uint64_t Generation() const { return generation_; }

 private:
  void StartDrawing();

  int fog_width_ = 200;
  int texure_width_ = 1024;
  Ref<Texture> main_texture_;
  Buffer buffer_;
  std::vector<bool> fog_data_;
  std::vector<uint8_t> selected_fog_data_;
  bool cached_ = false;
  bool drawing_ = false;
  /// What results in flight must still match to be taken.
  uint64_t generation_ = 0;
};

/// Sets a fog system up for a set of renderers, and keeps a store of cells that the scripts fill. Its post-process
/// puts the complement of each fogged texel's red into green.
class FogManager final : public Component {
 public:
  /// Whether the store marks cell (x, y); a cell outside it is clear.
  bool IsFogged(int x, int y) const;
  void Clear();
  void UpdateFog(int x, int y);
  /// Every cell of a rectangle of whole cells.
  void UpdateFog(Rect rect);
  /// Cell numbers separated by ";", each x + y × width. Throws for an entry that is no number.
  void UpdateFog(const std::string& cells);
  void UpdateFog(const std::vector<Vector2Int>& cells);
  void SetFog(Rect rect);
  void SetFog(const std::string& cells);
  void SetFog(const std::vector<Vector2Int>& cells);
  void FullFill();
  /// Clears the cell in the store.
  void RemoveFog(int x, int y);
  void Clear(const std::vector<Vector2Int>& cells);
  void UpdateVertexFog() {}
  void GenerateMeshAsync() {}

  /// 255 for a cell that `UpdateFog` marked, 0 otherwise; x + y × `size.x`.
  const std::vector<uint8_t>& FogData() const { return fog_data_; }
  /// The scripts' and the scenes' way to `size`: a new size empties the store, since it numbers the cells anew.
  Vector2Int Size() const { return size; }
  void SetSize(Vector2Int cells);

  Weak<FogSystem> fog_system;
  std::vector<Weak<Renderer>> renderers;
  Vector2Int size{0, 0};
  int resize = 256;
  std::string mask = "_mask";

 private:
  void Awake() override;

  std::vector<uint8_t> fog_data_;
};

/// The working state of one `FogMesh` build.
struct FogMeshInfoData {
  Vector3 StartPos;
  /// Quads made so far.
  int Index = 0;
  /// One tile index for each grid point [x, y], at x × `Size.y` + y: 0 for no quad.
  std::vector<uint8_t> VertexFogGrid;
  Vector2Int Size{0, 0};
  std::vector<Vector3> Vertices;
  std::vector<int> Triangles;
  std::vector<Vector2> Uv;
  std::vector<Vector2> Uv2;
  Vector2 TileSize;
  Ref<TileAsset> tile_asset;
  Rect Region;

  uint8_t TileAt(int x, int y) const;
};

/// A mesh of tile quads over a region of a fog manager's grid points. Each point takes the tile of the four cells
/// around it (1 for the cell below and left, 2 below and right, 4 above and left, 8 above and right, each when
/// fogged), so that an atlas of sixteen tiles, numbered down each of its columns from the top, draws the fog's edge.
class FogMesh final : public Component {
 public:
  static constexpr double kSecondsPerFrame = 0.01;

  /// Throws without an atlas of at least one tile.
  FogMeshInfoData CreateInfo(const FogManager& fog_manager) const;
  /// These throw, at the call, without a manager or an atlas.
  void GenerateMeshNow(const Ref<FogManager>& fog_manager);
  /// Builds the same mesh over as many frames as it needs, giving up each after 10 ms of work.
  Routine GenerateMeshAsync(const Ref<FogManager>& fog_manager);

  /// One quad at grid point (x, y).
  static void GenerateVertex(FogMeshInfoData& info, int x, int y);
  static Ref<Mesh> GetMesh(FogMeshInfoData& info);
  /// The grid points of the region that lie on the grid, row by row, x fastest.
  static std::vector<Vector2Int> Positions(const FogMeshInfoData& info);

  Vector2 tile_size{1, 1};
  Ref<TileAsset> tile_asset;
  /// Whole grid points.
  Rect region;

 private:
  FogMeshInfoData InfoFor(const Ref<FogManager>& fog_manager) const;
  Routine BuildTimed(FogMeshInfoData info);
  void Show(FogMeshInfoData& info);
};

void RegisterWorldMapFogTypes(TypeRegistry& types);

}  // namespace dusk::world
