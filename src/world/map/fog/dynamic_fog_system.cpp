/*
 * Draws a fog picture and its control picture on a worker and gives the material a clock to sweep
 * them with. UpdateFogData checks a grid, then starts or queues it. StartUpdate moves the buffers
 * to the worker, where four steps run in a fixed order, each using channels written before it; the
 * buffers then come back and Show uploads them. updating_ guards the buffers while they are away,
 * and old_buffer carries the last picture into the next drawing. Awake has to come first, since a
 * grid that finds no pictures is dropped.
 */
#include "world/map/fog/dynamic_fog_system.h"

#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "world/map/fog/fog_system.h"

namespace dusk::world {
namespace {

constexpr int kRenderTextureSide = 128;
constexpr Vector2Int kCircleCentre{64, 64};

/// A byte from a value's integer part, wrapping as a byte does.
uint8_t WrappedByte(float value) { return static_cast<uint8_t>(static_cast<int>(value)); }

// Texels hold flags and coded distances, so point sampling keeps neighbours from being blended
// into values that were not written.
Ref<Texture> MakePicture(int side) {
  const Ref<Texture> picture = New<Texture>(side, side);
  picture->wrap = TextureWrap::Clamp;
  picture->filter_mode = FilterMode::Point;
  return picture;
}

bool IsSide(int side) { return side >= 1 && side <= DynamicFogSystem::kMaxSide; }

}  // namespace

void DynamicFogSystem::Awake() {
  render_texture_ = New<RenderTexture>(kRenderTextureSide, kRenderTextureSide, 24);
  render_texture_->filter_mode = FilterMode::Point;
  if (const Ref<Camera> camera = camera_matrix) camera->target_texture = render_texture_;
  FitPictures();
}

void DynamicFogSystem::FitPictures() {
  if (!IsSide(render_size)) throw BadValue(Format("renderSize must lie from 1 to {0}, got {1}", kMaxSide, render_size));
  if (snap_texture_ && snap_texture_->Width() == render_size) return;
  const size_t texels = static_cast<size_t>(render_size) * static_cast<size_t>(render_size);
  // Drops the previous picture too; StartUpdate sees the empty old_buffer and fills it with clear
  // texels. No worker holds the buffers at this point, because StartUpdate runs only when none is
  // drawing.
  buffers_ = {};
  buffers_.new_buffer.assign(texels, Pixel{});
  buffers_.tmp_buffer.assign(texels, Pixel{});
  buffers_.edge_buffer.assign(texels, Pixel{});
  for (Ref<Texture>* picture : {&snap_texture_, &animation_texture_}) {
    if (*picture) (*picture)->Destroy();
    *picture = MakePicture(render_size);
  }
  Show();
}

void DynamicFogSystem::OnDestroy() {
  for (const Ref<Texture>& texture : {Ref<Texture>(render_texture_), snap_texture_, animation_texture_}) {
    if (texture) texture->Destroy();
  }
}

void DynamicFogSystem::Update() {
  elapse_time += Time::DeltaTime();
  // The fraction stays at 1 once animation_time has passed; setting elapse_time back to 0 starts
  // the sweep again.
  if (material) material->SetFloat(lerp_time, Clamp01(elapse_time / animation_time));
}

void DynamicFogSystem::Show() {
  // At the pictures' side, which is the buffers': a new `renderSize` waits for the next update.
  const int side = snap_texture_->Width();
  CopyToTexture(buffers_.new_buffer, side, *snap_texture_);
  CopyToTexture(buffers_.edge_buffer, side, *animation_texture_);
  if (!material) return;
  material->SetTexture(snap_texture_name, snap_texture_);
  material->SetTexture(animation_texture_name, animation_texture_);
}

void DynamicFogSystem::UpdateFogData(const std::vector<bool>& fog_data) {
  if (!IsSide(fog_size) || !IsSide(render_size)) return;
  if (std::ssize(fog_data) != static_cast<ptrdiff_t>(fog_size) * fog_size) return;
  Grid grid{{fog_data.begin(), fog_data.end()}, fog_size};
  if (updating_) {
    waiting_ = std::move(grid);
    return;
  }
  StartUpdate(std::move(grid));
}

void DynamicFogSystem::StartUpdate(Grid grid) {
  if (!snap_texture_) return;
  // Throws on a bad render_size, so it comes before updating_ is set; otherwise the flag would
  // stay on and later grids would wait for good.
  FitPictures();
  updating_ = true;
  if (buffers_.old_buffer.empty()) buffers_.old_buffer.assign(buffers_.new_buffer.size(), Pixel{});
  World::Current().RunInBackground(
      [buffers = std::move(buffers_), fog = std::move(grid.cells), n = grid.side, side = render_size, edge = edge_size,
       width = edge_width]() mutable {
        UpdateBuffer(buffers, fog, n, side);
        ProcessEdge(buffers, side, edge);
        ProcessOld(buffers);
        FillCircle(buffers, side, width, kCircleCentre, static_cast<float>(side));
        return std::move(buffers);
      },
      [self = Weak<DynamicFogSystem>(this)](Buffers buffers) {
        // The component may be gone when the worker ends; the buffers it was handed are then
        // dropped.
        if (!self) return;
        self->buffers_ = std::move(buffers);
        self->updating_ = false;
        // Uploaded before a waiting grid starts, since StartUpdate moves the buffers away again.
        self->Show();
        if (auto waiting = std::exchange(self->waiting_, std::nullopt)) self->StartUpdate(std::move(*waiting));
      });
}

void DynamicFogSystem::TestWith(std::initializer_list<std::pair<Vector2Int, Vector2Int>> clear) {
  std::vector<bool> cells(static_cast<size_t>(fog_size) * static_cast<size_t>(fog_size), true);
  for (const auto& [position, size] : clear) {
    // Rectangles are cut to the grid. Test0 clears cells 10 to 29 both ways, 400 of the default
    // 6400.
    for (int y = std::max(position.y, 0); y < std::min(position.y + size.y, fog_size); ++y) {
      for (int x = std::max(position.x, 0); x < std::min(position.x + size.x, fog_size); ++x) {
        cells[GridIndex(x, y, fog_size)] = false;
      }
    }
  }
  UpdateFogData(cells);
}

void DynamicFogSystem::Test0() { TestWith({{{10, 10}, {20, 20}}}); }

void DynamicFogSystem::Test1() { TestWith({{{10, 10}, {20, 20}}, {{15, 15}, {20, 40}}, {{30, 30}, {15, 20}}}); }

void DynamicFogSystem::UpdateMatrix() {
  const Ref<Camera> camera = camera_matrix;
  if (!camera || !material) return;
  // The view applies first, then the projection. Update does not refresh these values, so a moved
  // camera needs another call.
  material->SetMatrix(matrix, camera->ProjectionMatrix() * camera->ViewMatrix());
  material->SetFloat(camera_size, camera->orthographic_size);
}

void DynamicFogSystem::UpdateBuffer(Buffers& buffers, const std::vector<uint8_t>& fog, int fog_size, int render_size) {
  const float scale = static_cast<float>(render_size) / static_cast<float>(fog_size);
  Buffer& picture = buffers.new_buffer;
  for (int y = 0; y < fog_size; ++y) {
    const FogSystem::TexelSpan rows = FogSystem::BlockSpan(y, scale, render_size);
    for (int x = 0; x < fog_size; ++x) {
      const FogSystem::TexelSpan columns = FogSystem::BlockSpan(x, scale, render_size);
      // The whole pixel is replaced, which also clears the last drawing's flags; later steps set
      // green and alpha to 255 but do not reset them.
      const Pixel colour = fog[GridIndex(x, y, fog_size)] != 0 ? Pixel{255, 0, 0, 0} : Pixel{};
      for (int v = rows.first; v <= rows.last; ++v) {
        for (int u = columns.first; u <= columns.last; ++u) picture[GridIndex(u, v, render_size)] = colour;
      }
    }
  }
}

void DynamicFogSystem::ProcessEdge(Buffers& buffers, int render_size, int edge_size) {
  const int side = render_size;
  // A square wider than the picture finds no more than the picture does.
  edge_size = std::clamp(edge_size, 0, side);
  const Buffer& picture = buffers.new_buffer;
  // Clear texels counted over every rectangle from the origin, so that each square asks only four of them.
  std::vector<int> clear(static_cast<size_t>((side + 1) * (side + 1)), 0);
  const auto at = [side](int x, int y) { return GridIndex(x, y, side + 1); };
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int own = picture[GridIndex(x, y, side)][0] == 0 ? 1 : 0;
      // Indices are shifted by one, so that row and column 0 stand for empty rectangles and the
      // border needs no special case. The corner counted in both neighbours is subtracted once.
      clear[at(x + 1, y + 1)] = own + clear[at(x, y + 1)] + clear[at(x + 1, y)] - clear[at(x, y)];
    }
  }
  Buffer& copy = buffers.tmp_buffer;
  copy = picture;
  for (int y = 0; y < side; ++y) {
    // The end is exclusive and both are cut at the picture: with side 256 and edge_size 10, y = 3
    // covers rows 0 to 13, so y0 is 0 and y1 is 14.
    const int y0 = std::max(y - edge_size, 0), y1 = std::min(y + edge_size, side - 1) + 1;
    for (int x = 0; x < side; ++x) {
      Pixel& texel = copy[GridIndex(x, y, side)];
      if (texel[0] == 0) continue;
      const int x0 = std::max(x - edge_size, 0), x1 = std::min(x + edge_size, side - 1) + 1;
      if (clear[at(x1, y1)] - clear[at(x0, y1)] - clear[at(x1, y0)] + clear[at(x0, y0)] > 0) texel[1] = 255;
    }
  }
  std::swap(buffers.new_buffer, buffers.tmp_buffer);
}

void DynamicFogSystem::ProcessOld(Buffers& buffers) {
  Buffer& now = buffers.new_buffer;
  const Buffer& before = buffers.old_buffer;
  for (size_t k = 0; k < now.size(); ++k) {
    const Pixel& old = before[k];
    Pixel& texel = now[k];
    texel[2] = old[0] != 0 && texel[0] == 0 ? 255 : old[1];
    if (texel[1] != 0 && old[1] != 0) texel[3] = 255;
  }
  // Copied after the loop, which still reads the old picture, and not swapped, because FillCircle
  // and Show need new_buffer.
  buffers.old_buffer = now;
}

void DynamicFogSystem::FillCircle(Buffers& buffers, int render_size, int edge_width, Vector2Int point, float radius) {
  const Buffer& picture = buffers.new_buffer;
  Buffer& control = buffers.edge_buffer;
  uint8_t low = 255, high = 0;
  const auto note = [&](uint8_t v) {
    low = std::min(low, v);
    high = std::max(high, v);
  };
  for (int y = 0; y < render_size; ++y) {
    for (int x = 0; x < render_size; ++x) {
      const size_t k = GridIndex(x, y, render_size);
      const float d = std::trunc(glm::length(Vector2(point - Vector2Int(x, y))));
      // Falls from 255 at the point to 0 at the radius: with radius 256, a distance of 128 gives
      // 127.5, cut to 127.
      const uint8_t v = WrappedByte((1 - d / radius) * 255);
      const Pixel& texel = picture[k];
      Pixel& out = control[k];
      if (texel[1] != 0) {
        out[2] = v;
        note(v);
      }
      // Blue alone does not mean revealed: ProcessOld also sets it on texels that are still fogged
      // but were an edge before. The test for red 0 leaves those out.
      if (d < radius && texel[2] != 0 && texel[0] == 0) {
        out[0] = v;
        note(v);
        out[3] = 255;
      } else {
        out[3] = 0;
      }
    }
  }
  // With fewer than two values written there is no range to stretch over.
  if (high <= low) return;
  const float range = static_cast<float>(high - low);
  // Maps low to 0 and high to 255; between 100 and 200, a value of 150 gives 127.
  const auto stretch = [&](uint8_t value) { return WrappedByte(static_cast<float>(value - low) / range * 255); };
  for (Pixel& out : control) {
    out[2] = stretch(out[2]);
    if (out[0] != 0) {
      out[0] = stretch(out[0]);
      // Added as int and clamped, so that 250 plus 10 becomes 255 instead of wrapping to 4.
      out[1] = static_cast<uint8_t>(std::clamp(edge_width + out[0], 0, 255));
    }
  }
}

}  // namespace dusk::world
