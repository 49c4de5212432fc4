#pragma once
// The graphics card's copies of textures and meshes. All of them need the context to be current.

#include "host/gl/gl_calls.h"

#include "engine/render/draw_list.h"

namespace dusk {

/// Owns the name of one OpenGL object.
template <auto kGenerate, auto kDelete>
class GlName {
 public:
  GlName() { kGenerate(1, &name_); }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  ~GlName() { kDelete(1, &name_); }

  operator GLuint() const { return name_; }

 private:
  GLuint name_ = 0;
};

/// A buffer whose contents are sent anew, often, whole.
class GlStream {
 public:
  /// One that skips repeats is refilled in every frame with what is most often what it holds already, which is not
  /// sent again. Contents that change in frame after frame are sent without being compared for some frames. One that
  /// patches skips repeats too, and where only some runs of its bytes changed sends only those: it then takes turns
  /// between two buffers, building the next on the card from the unchanged runs of the last.
  enum class Repeats { kSent, kSkipped, kPatched };
  explicit GlStream(Repeats repeats = Repeats::kSent);

  /// Replaces its contents, binding it to `target` where they change, and gives the bytes that went to the card. One
  /// that skips repeats is sent nothing for no contents, and keeps its last ones. One that patches may leave its
  /// contents in the other buffer of its two: `Turn` tells which, and binds nothing to `target` then.
  size_t Send(GLenum target, std::span<const std::byte> data);
  /// The buffer that holds its contents.
  operator GLuint() const { return turn_ == 0 ? name_ : patches_->other; }
  /// 0 or 1: which of its buffers holds its contents; always 0 but for one that patches.
  int Turn() const { return turn_; }

 private:
  /// What one that patches keeps beside its first buffer.
  struct Patches {
    GlName<glGenBuffers, glDeleteBuffers> other;
    /// The changed runs on their way to the card.
    GlName<glGenBuffers, glDeleteBuffers> staging;
    /// Each changed run, as the offset and size of its bytes, and those bytes one after another.
    std::vector<std::pair<size_t, size_t>> runs;
    std::vector<std::byte> changed;
  };

  /// Keeps a copy of what it sends while it compares.
  bool IsRepeat(std::span<const std::byte> data);
  /// Of one that patches, where few runs changed: sends them and gives their bytes, or nothing where too much changed.
  std::optional<size_t> Patch(std::span<const std::byte> data);
  /// Forgets the copy of what the card holds, and compares no more for a while.
  void StopComparing();

  GlName<glGenBuffers, glDeleteBuffers> name_;
  bool skips_repeats_;
  std::unique_ptr<Patches> patches_;
  int turn_ = 0;
  /// Of one that skips repeats: a copy of what the card holds, or nothing; the changes in a row; the sends yet to
  /// come uncompared.
  std::vector<std::byte> held_;
  int changes_ = 0;
  int uncompared_ = 0;
};

/// Its colours are multiplied by their alpha, so that filtering never blends in the colour of a transparent pixel.
class GlTexture {
 public:
  /// What a texture is kept as on the card: `GL_RGBA8`, `GL_RGBA16F` or `GL_R11F_G11F_B10F`.
  static GLenum StorageOf(const Texture& texture, bool can_float);

  /// Binds it to the active unit, with what has changed in `source`; `is_bound` where it is bound there already.
  /// Gives the bytes that went to the card.
  size_t Bind(const Texture& source, GLenum storage = GL_RGBA8, bool is_bound = false);
  void BindWhite(bool is_bound = false);
  /// Draws into it from now on. A new size or storage clears it.
  void BindAsTarget(Vector2Int size, GLenum storage = GL_RGBA8);
  /// Whether it is ready to be drawn into at this size and storage, as its last binding as a target left it.
  bool IsTargetOf(Vector2Int size, GLenum storage) const { return target_ && size == size_ && storage == storage_; }
  /// Of a target, with the colours as they are stored.
  Image Read();
  Vector2Int Size() const { return size_; }

  /// Of a target: something solid was drawn since its depths were cleared. Until then they need no test and no
  /// clearing.
  bool holds_depths = false;
  /// Of a target: a shader that covers each pixel once has marked pixels since its depths were cleared.
  bool holds_marks = false;

 private:
  struct Target {
    GlName<glGenFramebuffers, glDeleteFramebuffers> frame;
    GlName<glGenRenderbuffers, glDeleteRenderbuffers> depth;
  };

  /// Transparent when there are no pixels.
  void Allocate(Vector2Int size, GLenum storage, const Pixel* pixels = nullptr);
  /// Only the area goes to the card, multiplied by its alpha unless the texture keeps it so.
  size_t Upload(const Texture& source, PixelRect area);

  GlName<glGenTextures, glDeleteTextures> name_;
  std::optional<Target> target_;
  Vector2Int size_;
  GLenum storage_ = GL_RGBA8;
  bool has_mipmaps_ = false;
  /// The filters and wrapping that it was last given.
  std::array<GLint, 3> sampling_{};
};

/// Vertices and indexes.
class GlGeometry {
 public:
  /// The locations that the vertex shader gives its inputs. The other sets of texture coordinates follow `kUv`.
  /// The model, a column at each location from `kModel`, is each instance's own where a draw has several.
  /// An instance's own colour, where a program takes it, is at `kInstanceColor`.
  enum Attribute : GLuint { kPosition, kColor, kNormal, kUv, kModel = 7, kInstanceColor = 11 };

  /// A list's geometry changes little from frame to frame, and is sent only where it does; a mesh's has its version.
  enum class Source { kMesh, kList };
  explicit GlGeometry(Source source = Source::kMesh);
  GlGeometry(const GlGeometry&) = delete;
  GlGeometry& operator=(const GlGeometry&) = delete;
  ~GlGeometry();

  /// Gives the bytes that went to the card: none when the vertices and indexes are those it holds.
  size_t Upload(const DrawList& list);
  /// Does nothing when the mesh has not changed.
  void Upload(const Mesh& mesh);
  void Draw(uint32_t first_index, uint32_t count) const;
  void DrawAll() const { Draw(0, index_count_); }
  /// All of it once for each model, `count` of them from `first` in `models`; with `colors`, a buffer of a colour
  /// for each model, each instance takes its own from the same place there.
  void DrawInstances(GLuint models, uint32_t first, uint32_t count, GLuint colors = 0) const;

 private:
  /// A way to read the vertices: where each attribute is, and where the models of instances come from.
  struct Layout {
    GlName<glGenVertexArrays, glDeleteVertexArrays> name;
    /// The buffer of models whose instances it draws, 0 for none yet.
    GLuint models = 0;
    bool is_described = false;
    bool models_from_buffer = false;
    /// Where in that buffer it last took them from.
    std::optional<uint32_t> models_at;
    /// The same for colours.
    GLuint colors = 0;
    std::optional<uint32_t> colors_at;
  };

  /// Gives the bytes sent. The buffers' names never change, so that a layout is described once.
  template <class T>
  size_t Fill(const std::vector<T>& vertices, const std::vector<uint32_t>& indexes);
  /// Describes it first where it is new and there is something to describe.
  void BindLayout(Layout& layout) const;
  /// The layout that draws instances with their models from this buffer: each buffer of models, as each pass has,
  /// has its own, so that a mesh drawn in several passes is not pointed at another buffer in each.
  Layout& LayoutFor(GLuint models) const;
  /// The layout that draws of one take: of a list, the one that reads the buffer that holds its vertices now.
  Layout& DrawLayout() const { return *layouts_[vertices_.Turn()]; }
  /// Draws of one take the model that the context holds; instances, theirs from the buffer.
  static void TakeModelsFromBuffer(Layout& layout, bool on);

  GlStream vertices_;
  GlStream indexes_;
  Source source_;
  /// The first is the one that draws of one take; a list has a second, for the second buffer of its vertices.
  mutable std::vector<std::unique_ptr<Layout>> layouts_;
  uint32_t index_count_ = 0;
  uint64_t mesh_version_ = 0;
  bool has_contents_ = false;
};

}  // namespace dusk
