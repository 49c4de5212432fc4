/*
 * Keeps the card's buffers, textures and vertex layouts in step with the engine's draw lists,
 * meshes and textures while sending as little as it can. A stream decides whether bytes are
 * skipped, patched or sent whole; a geometry reads two streams through vertex array objects; a
 * texture sends only the area its source reports as changed. Much of the state here mirrors what
 * OpenGL was last told, so binding a vertex array or changing a texture's sampling elsewhere
 * without updating it makes a later call be skipped. A geometry must be uploaded before it is
 * drawn, because its layouts are described only once there are contents.
 */
#include "host/gl/gl_resources.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace dusk {
namespace {

// The interleaved form of one mesh vertex. `BindLayout` takes offsets and stride from it, so a
// changed field needs its `Describe` call changed too. Colours are four floats here, where a
// list's vertex has four bytes.
struct MeshVertex {
  Vector3 position;
  Color color;
  Vector3 normal;
  std::array<Vector2, Mesh::kUvSets> uvs;
};

// Lets a mesh have shorter lists of colours, normals or coordinates than of positions: with 4
// positions and 2 colours, vertices 2 and 3 get `otherwise`.
template <class T>
T ItemOr(const std::vector<T>& list, size_t index, T otherwise = {}) {
  return index < list.size() ? list[index] : otherwise;
}

/// OpenGL takes a place in a buffer as a pointer.
const void* BufferOffset(uintptr_t bytes) { return std::bit_cast<const void*>(bytes); }

// Records into the bound vertex array, and captures whichever buffer is bound to
// `GL_ARRAY_BUFFER`, so both must be bound first. Bytes are normalized, so that 255 reaches the
// shader as 1.0; floats arrive as they are.
void Describe(GLuint attribute, int components, GLenum type, size_t stride, size_t offset) {
  glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                        BufferOffset(offset));
}

/// Of the bound texture.
void SetSampling(std::array<GLint, 3>& held, GLint shrinking, GLint growing, GLint wrap) {
  // `held` starts as zeros, which match no filter or wrap mode, so the first call for a texture
  // goes through.
  const std::array<GLint, 3> wanted = {shrinking, growing, wrap};
  if (std::exchange(held, wanted) == wanted) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrinking);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, growing);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// The vertex layout bound in the context, which each geometry binds only when another is.
GLuint bound_layout = 0;

/// What a mesh's vertices are laid out in on their way to the card, kept from mesh to mesh.
std::vector<MeshVertex>& MeshScratch() {
  // Shared by every mesh geometry to reuse its capacity. It still holds the last mesh's vertices,
  // so the user must resize it and overwrite each one.
  static std::vector<MeshVertex> vertices;
  return vertices;
}

}  // namespace

// Contents that keep changing are sent without being compared or kept for a while, and then looked at again.
constexpr int kChangesInARow = 2;
// With these values, the second change in a row drops the copy, the next 15 sends go uncompared,
// and the one after them is sent and copied as a first change. Only the send after that can be
// found to be a repeat.
constexpr int kUncompared = 15;

GlStream::GlStream(Repeats repeats)
    : skips_repeats_(repeats != Repeats::kSent),
      patches_(repeats == Repeats::kPatched ? std::make_unique<Patches>() : nullptr) {}

// The copy must go, since the coming sends change the card's contents without updating it. Empty,
// it matches no data that has any bytes.
void GlStream::StopComparing() {
  held_.clear();
  changes_ = 0;
  uncompared_ = kUncompared;
}

// On false the caller must send the data, as the copy may already have been replaced by it. Empty
// data counts as a repeat and leaves the counters alone.
bool GlStream::IsRepeat(std::span<const std::byte> data) {
  if (data.empty()) return true;
  if (uncompared_ > 0) {
    --uncompared_;
    return false;
  }
  if (data.size() == held_.size() && std::memcmp(data.data(), held_.data(), data.size()) == 0) {
    changes_ = 0;
    return true;
  }
  if (++changes_ < kChangesInARow) {
    held_.assign(data.begin(), data.end());
  } else {
    StopComparing();
  }
  return false;
}

// Giving nothing leaves the copy and the turn as they were, so that `Send` can still send the
// whole; 0 means that nothing changed. After `StopComparing` the empty copy has another size, so
// the whole is sent.
std::optional<size_t> GlStream::Patch(std::span<const std::byte> data) {
  if (data.size() != held_.size()) return std::nullopt;
  // Compared a block at a time: a changed quad or two is a block or two.
  constexpr size_t kBlock = 256;
  // Runs this close are sent as one, the unchanged bytes between them costing less than a copy more.
  constexpr size_t kJoined = 2 * kBlock;
  auto& runs = patches_->runs;
  runs.clear();
  size_t changed_bytes = 0;
  for (size_t at = 0; at < data.size(); at += kBlock) {
    const size_t size = std::min(kBlock, data.size() - at);
    if (std::memcmp(data.data() + at, held_.data() + at, size) == 0) continue;
    // A run of bytes 0 to 255 reaches 768 with the joining distance: a changed block at 768
    // extends it to 1024 bytes, while one at 1024 starts a new run.
    if (!runs.empty() && runs.back().first + runs.back().second + kJoined >= at) {
      // The unchanged gap is sent too, so it counts towards the limit below.
      changed_bytes += at - (runs.back().first + runs.back().second);
      runs.back().second = at + size - runs.back().first;
    } else {
      runs.emplace_back(at, size);
    }
    changed_bytes += size;
  }
  if (runs.empty()) return 0;
  // Where most of it changed, the whole is sent for less than the runs and the copies.
  if (changed_bytes * 2 > data.size()) return std::nullopt;

  std::vector<std::byte>& changed = patches_->changed;
  changed.clear();
  for (const auto [at, size] : runs) {
    const auto run = data.subspan(at, size);
    changed.insert(changed.end(), run.begin(), run.end());
    // The copy is updated only here, past the last return that gives nothing.
    std::ranges::copy(run, held_.begin() + static_cast<ptrdiff_t>(at));
  }
  const auto copy = [](size_t from, size_t to, size_t size) {
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(from),
                        static_cast<GLintptr>(to), static_cast<GLsizeiptr>(size));
  };
  // Must be read before the turn flips, because the conversion to a name follows `turn_`.
  const GLuint last = *this;
  turn_ ^= 1;
  // The next buffer gets new storage whole, so that nothing on the card is written where a draw may still read it: a
  // copy of the last, and the changed runs over it.
  glBindBuffer(GL_COPY_WRITE_BUFFER, *this);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(data.size()), nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_COPY_READ_BUFFER, last);
  copy(0, 0, data.size());
  glBindBuffer(GL_COPY_READ_BUFFER, patches_->staging);
  glBufferData(GL_COPY_READ_BUFFER, static_cast<GLsizeiptr>(changed.size()), changed.data(), GL_STREAM_DRAW);
  // Runs lie back to back in the staging buffer: with runs of 256 bytes at 0 and 512 at 1024, the
  // second is copied from 256 to 1024.
  size_t staged = 0;
  for (const auto [at, size] : runs) {
    copy(staged, at, size);
    staged += size;
  }
  return changed.size();
}

// Tries a patch first, then a plain repeat check, and otherwise sends the whole into the buffer
// whose turn it is; only a patch changes the turn. While a patching stream is not comparing, it
// goes through `IsRepeat`, which counts down the uncompared sends.
size_t GlStream::Send(GLenum target, std::span<const std::byte> data) {
  if (patches_ && !data.empty() && uncompared_ == 0) {
    if (const std::optional<size_t> patched = Patch(data)) {
      changes_ = 0;
      return *patched;
    }
    // The same count as in `IsRepeat`, as `Patch` keeps none. The new copy is what the next send
    // is patched against.
    if (++changes_ < kChangesInARow) {
      held_.assign(data.begin(), data.end());
    } else {
      StopComparing();
    }
  } else if (skips_repeats_ && IsRepeat(data)) {
    return 0;
  }
  glBindBuffer(target, *this);
  // New storage each time, so that a draw still reading the old contents never holds this one up.
  glBufferData(target, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STREAM_DRAW);
  return data.size();
}

// Anything but a render texture is kept in 8 bits a channel, as is a render texture where the card
// cannot take floats.
GLenum GlTexture::StorageOf(const Texture& texture, bool can_float) {
  const auto* drawn = dynamic_cast<const RenderTexture*>(&texture);
  if (!drawn || !can_float) return GL_RGBA8;
  switch (drawn->Format()) {
    case RenderTextureFormat::ARGBHalf: return GL_RGBA16F;
    case RenderTextureFormat::RGB111110Float: return GL_R11F_G11F_B10F;
    default: return GL_RGBA8;
  }
}

// Works on the bound texture and sets only its first level. `pixels` are used for `GL_RGBA8`
// alone; float storage starts as zeros whatever is passed.
void GlTexture::Allocate(Vector2Int size, GLenum storage, const Pixel* pixels) {
  size_ = size;
  storage_ = storage;
  if (storage == GL_RGBA8) {
    const Image blank = pixels ? Image() : Image(size.x, size.y);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels ? pixels : blank.Pixels().data());
    return;
  }
  // The packed format has no alpha and is given three floats a pixel; the blank has room for four,
  // enough for either layout.
  const GLenum layout = storage == GL_R11F_G11F_B10F ? GL_RGB : GL_RGBA;
  const std::vector<float> blank(static_cast<size_t>(size.x) * size.y * 4);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(storage), size.x, size.y, 0, layout, GL_FLOAT, blank.data());
}

// The texture must be bound, with storage that covers the area. Its smaller levels no longer match
// afterwards, so `Bind` must make them again.
size_t GlTexture::Upload(const Texture& source, PixelRect area) {
  const Image& image = source.GetImage();
  has_mipmaps_ = false;
  if (source.KeptAlpha() == Texture::Alpha::Premultiplied) {
    // Straight from the image, whose rows are longer than the area.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.Width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    &image.At(area.x, area.y));
    // The row length is the context's, not the texture's: left set, it would skew the next upload
    // whose rows are packed tightly.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return sizeof(Pixel) * area.width * area.height;
  }
  std::vector<Pixel> pixels;
  pixels.reserve(static_cast<size_t>(area.width) * area.height);
  for (int y = area.y; y < area.y + area.height; ++y) {
    // Rows are gathered without gaps, so this upload needs no row length.
    std::ranges::transform(std::span(&image.At(area.x, y), area.width), std::back_inserter(pixels), Premultiplied);
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return std::span(pixels).size_bytes();
}

size_t GlTexture::Bind(const Texture& source, GLenum storage, bool is_bound) {
  const Vector2Int size(source.Width(), source.Height());
  if (!is_bound) glBindTexture(GL_TEXTURE_2D, name_);
  PixelRect changed = source.TakeChanges();
  if (size != size_ || storage != storage_) {
    // The depth buffer was made for the old size. Without a target, `IsTargetOf` is false and
    // `BindAsTarget` sets everything up again.
    target_.reset();
    // Only a render texture that nothing was drawn into yet has no pixels: it starts transparent.
    Allocate(size, storage);
    // New storage holds none of the old pixels, so the whole image replaces the changed area.
    changed = {0, 0, source.GetImage().Width(), source.GetImage().Height()};
  }
  const size_t uploaded = changed.IsEmpty() ? 0 : Upload(source, changed);
  // The flag is touched only where the source wants mipmaps, and they are made once until an
  // upload or a binding as a target makes them stale.
  if (source.mipmaps && !std::exchange(has_mipmaps_, true)) glGenerateMipmap(GL_TEXTURE_2D);

  const GLint filter = source.filter_mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Point filtering stays on the first level even where there are mipmaps.
  SetSampling(sampling_, source.mipmaps && filter == GL_LINEAR ? GL_LINEAR_MIPMAP_LINEAR : filter, filter,
              source.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return uploaded;
}

void GlTexture::BindWhite(bool is_bound) {
  constexpr Pixel kWhite = {255, 255, 255, 255};
  if (!is_bound) glBindTexture(GL_TEXTURE_2D, name_);
  // A size means that storage exists already, so the white pixel is sent once.
  if (size_ != Vector2Int()) return;
  Allocate({1, 1}, GL_RGBA8, &kWhite);
  SetSampling(sampling_, GL_NEAREST, GL_NEAREST, GL_REPEAT);
}

void GlTexture::BindAsTarget(Vector2Int size, GLenum storage) {
  // Asked before the target is made below, as a fresh target would otherwise pass for a ready one.
  const bool is_ready = IsTargetOf(size, storage);
  if (!target_) target_.emplace();
  glBindFramebuffer(GL_FRAMEBUFFER, target_->frame);
  glViewport(0, 0, size.x, size.y);
  has_mipmaps_ = false;
  if (is_ready) return;

  glBindTexture(GL_TEXTURE_2D, name_);
  // A texture that already has this size and storage keeps its pixels; only depth and stencil
  // start anew.
  if (size != size_ || storage != storage_) Allocate(size, storage);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, target_->depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target_->depth);
  // Clearing obeys the write masks, which an earlier draw may have closed.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Leaves the texture bound as the target, with the viewport at its size. Colours stay multiplied
// by their alpha.
Image GlTexture::Read() {
  Image image(size_.x, size_.y);
  BindAsTarget(size_, storage_);
  if (storage_ == GL_RGBA8) {
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, &image.At(0, 0));
    return image;
  }
  std::vector<Vector4> stored(static_cast<size_t>(size_.x) * size_.y);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_FLOAT, stored.data());
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      const Vector4 color = stored[static_cast<size_t>(y) * size_.x + x];
      image.At(x, y) = Color{color.x, color.y, color.z, color.w}.Bytes();
    }
  }
  return image;
}

GlGeometry::~GlGeometry() {
  // Their names may go to new layouts, which would then seem bound.
  for (const std::unique_ptr<Layout>& layout : layouts_) {
    // Deleting the bound vertex array makes OpenGL fall back to 0, which this matches.
    if (bound_layout == layout->name) bound_layout = 0;
  }
}

// A mesh's streams need no comparing, as its version is checked before. A list's indexes are never
// patched, so they stay in one buffer that both layouts can share.
GlGeometry::GlGeometry(Source source)
    : vertices_(source == Source::kList ? GlStream::Repeats::kPatched : GlStream::Repeats::kSent),
      indexes_(source == Source::kList ? GlStream::Repeats::kSkipped : GlStream::Repeats::kSent),
      source_(source) {
  layouts_.push_back(std::make_unique<Layout>());
  // A list's vertices take turns between two buffers, each read by a layout of its own.
  if (source == Source::kList) layouts_.push_back(std::make_unique<Layout>());
}

// Before there are contents this only binds. The index buffer's binding is stored in the vertex
// array, so it is bound while the layout is; `vertices_` gives the buffer of the current turn, so
// a list's layout must come from `DrawLayout`.
void GlGeometry::BindLayout(Layout& layout) const {
  if (std::exchange(bound_layout, layout.name) != layout.name) glBindVertexArray(layout.name);
  if (layout.is_described || !has_contents_) return;
  layout.is_described = true;
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexes_);
  if (source_ == Source::kList) {
    Describe(kPosition, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Describe(kColor, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    Describe(kUv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    return;
  }
  Describe(kPosition, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
  Describe(kColor, 4, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, color));
  Describe(kNormal, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  // Set 2, for example, goes to location `kUv + 2`, two `Vector2` past the start of `uvs`.
  for (GLuint set = 0; set < Mesh::kUvSets; ++set) {
    Describe(kUv + set, 2, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, uvs) + set * sizeof(Vector2));
  }
}

template <class T>
size_t GlGeometry::Fill(const std::vector<T>& vertices, const std::vector<uint32_t>& indexes) {
  // The indexes' buffer belongs to the layout.
  BindLayout(DrawLayout());
  index_count_ = static_cast<uint32_t>(indexes.size());
  const size_t sent = vertices_.Send(GL_ARRAY_BUFFER, std::as_bytes(std::span(vertices))) +
                      indexes_.Send(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(std::span(indexes)));
  has_contents_ = true;
  // Asked again because a patch may have changed the turn, and with it the layout; this is also
  // where a layout first gets described.
  BindLayout(DrawLayout());
  return sent;
}

size_t GlGeometry::Upload(const DrawList& list) { return Fill(list.Vertices(), list.Indexes()); }

void GlGeometry::Upload(const Mesh& mesh) {
  // Only the number is compared, so a geometry must stay with one mesh: another mesh at the same
  // version would seem unchanged.
  if (std::exchange(mesh_version_, mesh.Version()) == mesh.Version()) return;
  std::vector<MeshVertex>& vertices = MeshScratch();
  vertices.resize(mesh.Vertices().size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i] = {mesh.Vertices()[i], ItemOr(mesh.Colors(), i, Color::White()), ItemOr(mesh.Normals(), i)};
    for (int set = 0; set < Mesh::kUvSets; ++set) vertices[i].uvs[set] = ItemOr(mesh.Uvs(set), i);
  }
  Fill(vertices, mesh.ValidTriangles());
}

// The layout must be bound, since the switches belong to it. With them off, the shader reads the
// context's current values at locations 7 to 10.
void GlGeometry::TakeModelsFromBuffer(Layout& layout, bool on) {
  if (std::exchange(layout.models_from_buffer, on) == on) return;
  for (GLuint column = 0; column < 4; ++column) {
    on ? glEnableVertexAttribArray(kModel + column) : glDisableVertexAttribArray(kModel + column);
  }
}

// Layouts are held by pointer, so references to them stay good as the list grows. The first also
// serves `Draw`, which is why each draw sets where models come from.
GlGeometry::Layout& GlGeometry::LayoutFor(GLuint models) const {
  const auto found =
      std::ranges::find(layouts_, models, [](const std::unique_ptr<Layout>& each) { return each->models; });
  if (found != layouts_.end()) return **found;
  // The first takes the first buffer; the others are made as more come.
  Layout& first = *layouts_.front();
  Layout& layout = first.models == 0 ? first : *layouts_.emplace_back(std::make_unique<Layout>());
  layout.models = models;
  return layout;
}

void GlGeometry::Draw(uint32_t first_index, uint32_t count) const {
  Layout& layout = DrawLayout();
  BindLayout(layout);
  TakeModelsFromBuffer(layout, false);
  // The offset is in bytes: a draw from index 6 starts at byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 BufferOffset(first_index * sizeof(uint32_t)));
}

void GlGeometry::DrawInstances(GLuint models, uint32_t first, uint32_t count, GLuint colors) const {
  Layout& layout = LayoutFor(models);
  BindLayout(layout);
  // Pointers are set again only for another buffer or another start. Without colours the layout's
  // record is left as it was.
  if (colors != 0 && (std::exchange(layout.colors, colors) != colors || layout.colors_at != first)) {
    glBindBuffer(GL_ARRAY_BUFFER, colors);
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vector4),
                          BufferOffset(first * sizeof(Vector4)));
    // The divisor and the switch are set once for each layout; a divisor of 1 moves to the next
    // colour with each instance.
    if (!layout.colors_at) {
      glVertexAttribDivisor(kInstanceColor, 1);
      glEnableVertexAttribArray(kInstanceColor);
    }
    layout.colors_at = first;
  }
  const std::optional<uint32_t> was = std::exchange(layout.models_at, first);
  // An empty `was` differs from any start, so the first draw always sets the pointers. The buffer
  // needs no check, as `LayoutFor` picks the layout by it.
  if (was != first) {
    glBindBuffer(GL_ARRAY_BUFFER, models);
    // The divisor belongs to the layout, and is the same for every draw.
    for (GLuint column = 0; column < 4; ++column) {
      // One attribute holds at most four floats, so a matrix takes four. With `first` at 2, column
      // 1 starts at byte 2 * 64 + 16 = 144.
      glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                            BufferOffset(first * sizeof(Matrix4) + column * sizeof(Vector4)));
      if (!was) glVertexAttribDivisor(kModel + column, 1);
    }
  }
  TakeModelsFromBuffer(layout, true);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(index_count_), GL_UNSIGNED_INT, BufferOffset(0),
                          static_cast<GLsizei>(count));
}

}  // namespace dusk
