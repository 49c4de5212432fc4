/*
 * Draws a grid of fog into a texture, and builds a tile mesh from a second, separate store of
 * cells. In FogSystem, SetFogData leads to StartDrawing, a worker shades the cells into a copy of
 * the buffer, and the callback merges the result, uploads it and marks it dirty for LateUpdate. A
 * generation number, raised by StopDrawing, makes late results worthless; InitFogSystem has to run
 * before anything can be drawn. FogManager sets such a system up and keeps its own marks, which
 * FogMesh reads to place quads, at once or spread over frames.
 */
#include "world/map/fog/fog_system.h"

#include <cstring>
#include <stdexcept>

#include "app/base/logger.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/render/renderers.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {
namespace {

constexpr Pixel kClearTexel = {0, 0, 0, 255};

using Span = FogSystem::TexelSpan;

std::vector<Span> BlockSpans(int cells, float scale, int texture_size) {
  std::vector<Span> spans(static_cast<size_t>(cells));
  for (int i = 0; i < cells; ++i) spans[static_cast<size_t>(i)] = FogSystem::BlockSpan(i, scale, texture_size);
  return spans;
}

void CheckWords(size_t words, int cells) {
  const size_t needed = (static_cast<size_t>(cells) + 63) / 64;
  if (words > needed) {
    throw std::invalid_argument(
        Format("data must hold at most {0} words of 64 for the fog's {1} cells, got {2}", needed, cells, words));
  }
}

}  // namespace

FogSystem::TexelSpan FogSystem::BlockSpan(int index, float scale, int texture_size) {
  // The next cell's edge in float: a script may name the last cell an int holds.
  const float cell = static_cast<float>(index);
  // At 5.12 texels to a cell, cell 0 takes 0 to 5 and cell 1 takes 6 to 10. Neighbours round the
  // same product for their common edge, so no texel is left out between them. With less than one
  // texel to a cell a span can be empty: at 0.3, cell 1 gives 1 to 0.
  return {CeilToInt(cell * scale), std::min(FloorToInt((cell + 1) * scale), texture_size - 1)};
}

void FogSystem::Awake() { mesh_renderer = GetComponent<Renderer>(); }

void FogSystem::InitFogSystem(int fog_size, int texure_size) {
  if (fog_size < 1 || fog_size > kMaxFogWidth) {
    throw BadValue(Format("fogSize must lie from 1 to {0}, got {1}", kMaxFogWidth, fog_size));
  }
  if (texure_size < 1 || texure_size > kMaxTextureWidth) {
    throw BadValue(Format("texureSize must lie from 1 to {0}, got {1}", kMaxTextureWidth, texure_size));
  }
  // A drawing in flight was made for the old sizes; its result must not come back into the new
  // buffer.
  StopDrawing();
  fog_width_ = fog_size;
  texure_width_ = texure_size;
  buffer_.assign(static_cast<size_t>(TextureSizeSqr()), kClearTexel);
  selected_fog_data_.assign(static_cast<size_t>(FogSizeSqr()), 0);
  SetMainTexture(New<Texture>(texure_size, texure_size));
  mesh_renderer = GetComponent<Renderer>();
  if (const Ref<Renderer> renderer = mesh_renderer) mat = renderer->SharedMaterial();
}

void FogSystem::SetMainTexture(Ref<Texture> texture) {
  if (texture && (texture->Width() != texure_width_ || texture->Height() != texure_width_)) {
    throw BadValue::Must("texture", Format("be {0} texels square", texure_width_),
                         Format("{0} x {1}", texture->Width(), texture->Height()));
  }
  // The replaced texture is destroyed, unless the same one is set again. Null is accepted and
  // leaves the system without a texture, so that Upload does nothing.
  if (main_texture_ && main_texture_ != texture) main_texture_->Destroy();
  main_texture_ = std::move(texture);
  if (!main_texture_) return;
  main_texture_->filter_mode = FilterMode::Bilinear;
  main_texture_->wrap = TextureWrap::Clamp;
}

void FogSystem::SetFogData(std::span<const uint64_t> words) {
  CheckWords(words.size(), FogSizeSqr());
  std::vector<bool> cells(static_cast<size_t>(FogSizeSqr()));
  // Both bounds are needed: the words may end before the grid, and the last word may hold more
  // bits than the grid has cells left. Cell 70 is read from bit 6 of word 1.
  for (size_t cell = 0; cell < cells.size() && cell / 64 < words.size(); ++cell) {
    cells[cell] = (words[cell / 64] >> (cell % 64) & 1) != 0;
  }
  SetFogData(std::move(cells));
}

void FogSystem::SetFogData(std::vector<bool> fog_data) {
  if (!GetSceneObject().ActiveInHierarchy()) {
    fog_data_ = std::move(fog_data);
    cached_ = true;
    return;
  }
  if (std::ssize(fog_data) != FogSizeSqr()) {
    app::TessalLogger::LogError(kBadLength);
    return;
  }
  fog_data_ = std::move(fog_data);
  StartDrawing();
}

void FogSystem::OnEnable() {
  cached_ = false;
  if (fog_data_.empty()) return;
  if (std::ssize(fog_data_) != FogSizeSqr()) {
    app::TessalLogger::LogError(kBadLength);
    return;
  }
  StartDrawing();
}

void FogSystem::OnDisable() { StopDrawing(); }

void FogSystem::StopDrawing() {
  StopAllRoutines();
  // Work already on a worker is not stopped here. It carries the number it was started with, and
  // its result is dropped on return when the number has moved on.
  ++generation_;
  drawing_ = false;
}

void FogSystem::StartDrawing() {
  StopDrawing();
  // Before `InitFogSystem` there is nothing to draw into; the data waits for a later drawing.
  if (buffer_.empty()) return;
  drawing_ = true;
  // A vector<bool> packs its bits and cannot be viewed as a span of bytes, so the cells are
  // widened to 0 or 1.
  std::vector<uint8_t> fog(fog_data_.begin(), fog_data_.end());
  const bool post_processed = static_cast<bool>(post_process);
  // The worker gets copies of the cells, the buffer and the post-process, so the main thread may
  // write highlights into buffer_ meanwhile.
  World::Current().RunInBackground(
      [fog = std::move(fog), canvas = buffer_, width = fog_width_, side = texure_width_,
       post = post_process]() mutable {
        UpdateMainBuffer(fog, width, canvas, side);
        if (post) post(canvas, side);
        return std::move(canvas);
      },
      [self = Weak<FogSystem>(this), generation = generation_, post_processed](Buffer canvas) {
        if (!self || self->generation_ != generation) return;
        self->drawing_ = false;
        Buffer& buffer = self->buffer_;
        if (post_processed || canvas.size() != buffer.size()) {
          buffer = std::move(canvas);
        } else {
          // The highlights may have changed green and blue meanwhile: only red is the drawing's.
          for (size_t i = 0; i < buffer.size(); ++i) buffer[i][0] = canvas[i][0];
        }
        self->Upload();
      });
}

void FogSystem::GenMainTexureByGroupInfo() {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  // The empty job just defers the upload to its callback. The number is not raised, so a drawing
  // in flight goes on. If a new drawing starts first, this upload is dropped; without a
  // post-process the highlights then go up with that drawing, which replaces red alone.
  World::Current().RunInBackground([] { return 0; },
                                   [self = Weak<FogSystem>(this), generation = generation_](int) {
                                     if (self && self->generation_ == generation) self->Upload();
                                   });
}

void CopyToTexture(std::span<const Pixel> pixels, int side, Texture& texture) {
  Image image(side, side);
  // The copy below takes its length from the pixels, so a mismatch would run past the image or
  // leave part of it unfilled.
  if (pixels.size() != image.Pixels().size()) throw std::invalid_argument("The pixels do not fill the texture.");
  std::memcpy(image.At(0, 0).data(), pixels.data(), pixels.size() * sizeof(Pixel));
  texture.SetImage(std::move(image));
}

void FogSystem::Upload() {
  if (!main_texture_ || buffer_.empty()) return;
  main_texture_->filter_mode = FilterMode::Bilinear;
  main_texture_->wrap = TextureWrap::Clamp;
  CopyToTexture(buffer_, texure_width_, *main_texture_);
  is_dirty = true;
}

void FogSystem::LateUpdate() {
  // Without a material the flag stays up, so OnRender follows once mat is set. Several uploads
  // before this point give one call.
  if (!mat || !is_dirty) return;
  OnRender();
  is_dirty = false;
}

void FogSystem::OnDestroy() {
  StopDrawing();
  if (main_texture_) main_texture_->Destroy();
}

void FogSystem::UpdateDetailBuffer(std::span<Pixel> buffer, int x, int y, float scale, uint8_t value, int texture_size,
                                   Channel channel) {
  const Span columns = BlockSpan(x, scale, texture_size);
  const Span rows = BlockSpan(y, scale, texture_size);
  const auto byte = static_cast<size_t>(channel);
  // A negative cell can have a negative first texel, held here to 0; for a cell past the far side
  // first exceeds last and nothing is written.
  for (int v = std::max(rows.first, 0); v <= rows.last; ++v) {
    for (int u = std::max(columns.first, 0); u <= columns.last; ++u) {
      buffer[static_cast<size_t>(v) * static_cast<size_t>(texture_size) + static_cast<size_t>(u)][byte] = value;
    }
  }
}

std::vector<uint8_t> FogSystem::CellShades(std::span<const uint8_t> fog, int fog_width) {
  const int w = fog_width;
  // Outside the grid counts as fog.
  const auto clear = [&](int row, int column) {
    return row >= 0 && column >= 0 && row < w && column < w && fog[GridIndex(column, row, w)] == 0;
  };
  std::vector<uint8_t> shades(fog.size());
  for (int y = 0; y < w; ++y) {
    for (int x = 0; x < w; ++x) {
      if (fog[GridIndex(x, y, w)] == 0) continue;
      // The neighbour at y - 1 is taken first: 255 less an eighth is 224. Later steps take an
      // eighth for a side and a sixteenth for a diagonal of what is left, rounded down. A fogged
      // cell with all eight neighbours clear goes 224, 196, 172, 151, 142, 134, 126, 119, so fog
      // never reaches the 0 of clear cells.
      int value = y == 0 || !clear(y - 1, x) ? 255 : 224;
      for (const auto [row, column] : {std::pair{y + 1, x}, {y, x - 1}, {y, x + 1}}) {
        if (clear(row, column)) value -= value / 8;
      }
      for (const auto [row, column] : {std::pair{y - 1, x - 1}, {y + 1, x + 1}, {y - 1, x + 1}, {y + 1, x - 1}}) {
        if (clear(row, column)) value -= value / 16;
      }
      shades[GridIndex(x, y, w)] = static_cast<uint8_t>(value);
    }
  }
  return shades;
}

void FogSystem::UpdateMainBuffer(std::span<const uint8_t> fog, int fog_width, std::span<Pixel> buffer,
                                 int texture_width) {
  if (fog.size() != static_cast<size_t>(fog_width) * static_cast<size_t>(fog_width) ||
      buffer.size() != static_cast<size_t>(texture_width) * static_cast<size_t>(texture_width)) {
    throw std::invalid_argument("The fog grid or its buffer does not have the size given.");
  }
  const std::vector<uint8_t> shades = CellShades(fog, fog_width);
  const float scale = static_cast<float>(texture_width) / static_cast<float>(fog_width);
  const std::vector<Span> spans = BlockSpans(fog_width, scale, texture_width);
  const auto side = static_cast<size_t>(texture_width);
  for (int y = 0; y < fog_width; ++y) {
    const Span rows = spans[static_cast<size_t>(y)];
    const uint8_t* row_shades = &shades[GridIndex(0, y, fog_width)];
    for (int v = rows.first; v <= rows.last; ++v) {
      Pixel* line = &buffer[static_cast<size_t>(v) * side];
      for (int x = 0; x < fog_width; ++x) {
        const Span columns = spans[static_cast<size_t>(x)];
        // Clear cells write their 0 too, so nothing of the last drawing's red stays. Where blocks
        // share a texel, the later cell wins: at scale 2, texel 2 ends with cell 1's shade.
        for (int u = columns.first; u <= columns.last; ++u) line[u][0] = row_shades[x];
      }
    }
  }
}

void FogManager::Awake() {
  Clear();
  const Ref<FogSystem> system = fog_system;
  if (!system) return;
  system->InitFogSystem(size.x, resize);
  // This destroys the texture that InitFogSystem has just made, so the materials below must be
  // given the one set here.
  system->SetMainTexture(New<Texture>(resize, resize));
  for (const Weak<Renderer>& renderer : renderers) {
    if (const Ref<Renderer> live = renderer) live->GetMaterial()->SetTexture(mask, system->MainTexture());
  }
  system->post_process = [](FogSystem::Buffer& buffer, int) {
    for (Pixel& texel : buffer) {
      // Red 224 gives green 31 and full fog gives 0. Clear texels are skipped, since 255 - 0 would
      // turn them fully green.
      if (texel[0] != 0) texel[1] = static_cast<uint8_t>(255 - texel[0]);
    }
  };
}

void FogManager::Clear() { fog_data_.assign(static_cast<size_t>(std::max(size.x, 0)) * std::max(size.y, 0), 0); }

void FogManager::SetSize(Vector2Int cells) {
  if (cells == size) return;
  size = cells;
  Clear();
}

void FogManager::UpdateFog(int x, int y) {
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return;
  // The public size may change without a call to Clear; at() then throws instead of writing past
  // the store.
  fog_data_.at(GridIndex(x, y, size.x)) = 255;
}

void FogManager::RemoveFog(int x, int y) {
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return;
  fog_data_.at(GridIndex(x, y, size.x)) = 0;
}

void FogManager::UpdateFog(Rect rect) {
  // Only the part on the grid does anything, so the walk keeps to it: a rectangle of any size costs no more than the
  // grid. In 64 bits, since a corner plus a size may lie beyond an int.
  const auto clip = [](int64_t value, int most) { return static_cast<int>(std::clamp<int64_t>(value, 0, most)); };
  const int64_t left = RoundToInt(rect.x), bottom = RoundToInt(rect.y);
  // With 10 columns, x = -3 and width 5 give columns 0 and 1. The far end is excluded, and a
  // negative width leaves nothing to walk.
  const int x0 = clip(left, size.x), x1 = clip(left + RoundToInt(rect.width), size.x);
  const int y0 = clip(bottom, size.y), y1 = clip(bottom + RoundToInt(rect.height), size.y);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) UpdateFog(x, y);
  }
}

void FogManager::UpdateFog(const std::string& cells) {
  if (size.x <= 0) return;
  for (const std::string& entry : Split(cells, ';')) {
    if (Trim(entry).empty()) continue;
    const std::optional<int32_t> cell = ParseInt(entry);
    if (!cell) throw BadValue::Must("cells", "be cell numbers split by \";\"", Format("\"{0}\"", entry));
    // At width 10, cell 23 is (3, 2). A negative number gives a negative column or row, which
    // UpdateFog ignores.
    UpdateFog(*cell % size.x, *cell / size.x);
  }
}

void FogManager::UpdateFog(const std::vector<Vector2Int>& cells) {
  for (const Vector2Int& cell : cells) UpdateFog(cell.x, cell.y);
}

void FogManager::SetFog(Rect rect) {
  Clear();
  UpdateFog(rect);
}

void FogManager::SetFog(const std::string& cells) {
  Clear();
  UpdateFog(cells);
}

void FogManager::SetFog(const std::vector<Vector2Int>& cells) {
  Clear();
  UpdateFog(cells);
}

void FogManager::FullFill() {
  // Clear also fits the store to the present size, so that marking every cell stays within it.
  Clear();
  UpdateFog(Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
}

void FogManager::Clear(const std::vector<Vector2Int>& cells) {
  for (const Vector2Int& cell : cells) RemoveFog(cell.x, cell.y);
}

bool FogManager::IsFogged(int x, int y) const {
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return false;
  const size_t at = GridIndex(x, y, size.x);
  return at < fog_data_.size() && fog_data_[at] != 0;
}

uint8_t FogMeshInfoData::TileAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Size.x || y >= Size.y) return 0;
  return VertexFogGrid[GridIndex(y, x, Size.y)];
}

FogMeshInfoData FogMesh::CreateInfo(const FogManager& fog_manager) const {
  if (!tile_asset || tile_asset->size.x < 1 || tile_asset->size.y < 1) {
    throw std::runtime_error("A fog mesh needs a tile atlas of at least one tile.");
  }
  const Vector2Int cells = fog_manager.size;
  FogMeshInfoData info;
  info.Size = cells + Vector2Int(1, 1);
  // Half the extent of the whole grid of quads; GenerateVertex subtracts it, which centres the
  // grid on the object's origin.
  info.StartPos = {tile_size.x * static_cast<float>(cells.x + 1) * 0.5f, 0,
                   tile_size.y * static_cast<float>(cells.y + 1) * 0.5f};
  info.TileSize = tile_size;
  info.tile_asset = tile_asset;
  info.Region = region;
  info.VertexFogGrid.assign(static_cast<size_t>(info.Size.x) * static_cast<size_t>(info.Size.y), 0);
  for (int x = 0; x < info.Size.x; ++x) {
    for (int y = 0; y < info.Size.y; ++y) {
      // A lone fogged cell (0, 0) gives tiles 8, 4, 2 and 1 to the points (0, 0), (1, 0), (0, 1)
      // and (1, 1). Points on the border also ask for cells off the grid, which count as clear, so
      // 15 occurs only inside.
      const int tile = (fog_manager.IsFogged(x - 1, y - 1) ? 1 : 0) | (fog_manager.IsFogged(x, y - 1) ? 2 : 0) |
                       (fog_manager.IsFogged(x - 1, y) ? 4 : 0) | (fog_manager.IsFogged(x, y) ? 8 : 0);
      info.VertexFogGrid[GridIndex(y, x, info.Size.y)] = static_cast<uint8_t>(tile);
    }
  }
  return info;
}

std::vector<Vector2Int> FogMesh::Positions(const FogMeshInfoData& info) {
  const int x0 = std::max(RoundToInt(info.Region.x), 0), y0 = std::max(RoundToInt(info.Region.y), 0);
  const int x1 = std::min(RoundToInt(info.Region.x + info.Region.width), info.Size.x);
  const int y1 = std::min(RoundToInt(info.Region.y + info.Region.height), info.Size.y);
  std::vector<Vector2Int> positions;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (info.TileAt(x, y) != 0) positions.emplace_back(x, y);
    }
  }
  return positions;
}

void FogMesh::GenerateVertex(FogMeshInfoData& info, int x, int y) {
  // Rows are turned over: with 5 rows, y = 0 gives d = 5 and lies at the far end, y = 4 gives d =
  // 1.
  const float d = static_cast<float>(info.Size.y - y);
  const float w = info.TileSize.x, h = info.TileSize.y;
  const Vector3 p = info.StartPos;
  const float fx = static_cast<float>(x);
  info.Vertices.insert(info.Vertices.end(), {{w * fx - p.x, -p.y, h * (d - 1) - p.z},
                                             {w * fx - p.x, -p.y, h * d - p.z},
                                             {w * (fx + 1) - p.x, -p.y, h * d - p.z},
                                             {w * (fx + 1) - p.x, -p.y, h * (d - 1) - p.z}});
  const float sx = static_cast<float>(info.Size.x), sy = static_cast<float>(info.Size.y);
  info.Uv.insert(info.Uv.end(),
                 {{fx / sx, (d - 1) / sy}, {fx / sx, d / sy}, {(fx + 1) / sx, d / sy}, {(fx + 1) / sx, (d - 1) / sy}});
  const int t = info.TileAt(x, y);
  const int cx = info.tile_asset->size.x, cy = info.tile_asset->size.y;
  // Tiles run down each column of the atlas from its top.
  const int column = t / cy;
  // In an atlas of 4 by 4, tile 6 is in column 1, 2 rows from the top: u and v both run from 0.25
  // to 0.5.
  const int row_from_top = t % cy;
  const float q = static_cast<float>(column);
  const float e = static_cast<float>(cy - row_from_top);
  const float fcx = static_cast<float>(cx), fcy = static_cast<float>(cy);
  info.Uv2.insert(
      info.Uv2.end(),
      {{q / fcx, (e - 1) / fcy}, {q / fcx, e / fcy}, {(q + 1) / fcx, e / fcy}, {(q + 1) / fcx, (e - 1) / fcy}});
  const int k = info.Index;
  info.Triangles.insert(info.Triangles.end(), {4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3});
  info.Index = k + 1;
}

Ref<Mesh> FogMesh::GetMesh(FogMeshInfoData& info) {
  const Ref<Mesh> mesh = New<Mesh>();
  // The lists are moved out, so an info serves for one mesh. Normals come last, since they are
  // computed from the vertices and triangles.
  mesh->SetVertices(std::move(info.Vertices));
  mesh->SetTriangles(std::move(info.Triangles));
  mesh->SetUvs(0, std::move(info.Uv));
  mesh->SetUvs(1, std::move(info.Uv2));
  mesh->RecalculateNormals();
  return mesh;
}

void FogMesh::Show(FogMeshInfoData& info) {
  const Ref<Mesh> mesh = GetMesh(info);
  if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>()) filter->mesh = mesh;
}

FogMeshInfoData FogMesh::InfoFor(const Ref<FogManager>& fog_manager) const {
  if (!fog_manager) throw std::invalid_argument("A fog mesh is built from a fog manager.");
  return CreateInfo(*fog_manager);
}

void FogMesh::GenerateMeshNow(const Ref<FogManager>& fog_manager) {
  FogMeshInfoData info = InfoFor(fog_manager);
  for (const Vector2Int& at : Positions(info)) GenerateVertex(info, at.x, at.y);
  Show(info);
}

// Not a coroutine itself: InfoFor runs here, so bad arguments throw at the call and the store is
// read at this moment. Marks made later do not reach the build, which owns its info.
Routine FogMesh::GenerateMeshAsync(const Ref<FogManager>& fog_manager) { return BuildTimed(InfoFor(fog_manager)); }

Routine FogMesh::BuildTimed(FogMeshInfoData info) {
  double since = Time::RealtimeSinceStartup();
  for (const Vector2Int& at : Positions(info)) {
    GenerateVertex(info, at.x, at.y);
    if (Time::RealtimeSinceStartup() - since >= kSecondsPerFrame) {
      co_yield {};
      // Restarted on resuming, so the time spent outside the routine is not charged to it. The
      // test follows a quad, so a step with quads left makes at least one.
      since = Time::RealtimeSinceStartup();
    }
  }
  // The filter keeps its old mesh until the last quad is made.
  Show(info);
}

}  // namespace dusk::world
