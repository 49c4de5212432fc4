#pragma once
// The graphics device on OpenGL ES 3. Its context is current for as long as it exists.

#include <unordered_map>

#include "engine/render/graphics.h"
#include "host/gl/gl_program.h"
#include "host/gl/gl_resources.h"

namespace dusk {

/// The screen is a texture of its own, so that it can be read at any time and needs no window.
class GlDevice final : public GraphicsDevice {
 public:
  void Draw(const RenderPass& pass) override;
  void Prepare(const Material* material) override;
  Image Read(const RenderTexture* source) override;
  void EndFrame() override;
  /// The floating formats need the card to draw into floating colours.
  bool Supports(RenderTextureFormat format) const override;
  int MemoryMegabytes() const override;
  void CopyScreenToWindow(Vector2Int window_size);
  /// The calls into the driver that the last frame made, from the end of the one before to its own end.
  uint64_t LastFrameCalls() const { return last_frame_calls_; }

  Action on_frame_end;

  /// What the device has handed to the card since it was made, for telling where a frame's time went.
  struct Tally {
    int compiled_programs = 0;
    size_t texture_bytes = 0;
    /// The draw lists' vertices, indexes and the models of their instances.
    size_t vertex_bytes = 0;
    /// Sets of values in which a program looked its uniforms up by name.
    size_t value_searches = 0;
  };
  const Tally& Counts() const { return tally_; }

 private:
  /// The card's copies of assets, each kept for as long as its asset lives.
  template <class Copy>
  class Cache {
   public:
    Copy& For(const Asset& asset) {
      Entry& entry = entries_[asset.InstanceId()];
      if (entry.asset.IsEmpty()) entry.asset = &asset;
      return entry.copy;
    }
    void Sweep() {
      std::erase_if(entries_, [](const auto& entry) { return !entry.second.asset; });
    }

   private:
    struct Entry {
      Weak<const Asset> asset;
      Copy copy;
    };
    std::unordered_map<uint64_t, Entry> entries_;
  };

  /// What the context was last set to, so that only a change is sent to the driver. Unknown at first.
  struct State {
    void Switch(GLenum feature, bool on);
    void SetDepthMask(bool on);
    void SetBlend(BlendMode mode);
    void SetClip(const std::optional<PixelRect>& clip);
    /// The model that a draw without instances takes.
    void SetModel(const Matrix4& model);
    void UseProgram(GLuint name);
    void SetActiveUnit(GLint unit);
    /// Binding a target leaves its texture bound on the active unit, and may write depths.
    void ForgetTarget();

    std::optional<bool> blend, depth_test, stencil_test, scissor_test, depth_mask;
    std::optional<BlendMode> blend_mode;
    std::optional<PixelRect> scissor;
    std::optional<Matrix4> model;
    std::optional<Vector4> clear_color;
    GLuint program = 0;
    GLint active_unit = -1;
    /// The copy bound on each of the first units, where known.
    std::array<const GlTexture*, 8> bound{};
    /// The copy that the last pass drew into, while it stays bound as the target.
    const GlTexture* target = nullptr;
    bool is_set_up = false;
    bool is_stencil_set = false;
  };

  GlTexture& TargetOf(const RenderPass& pass) { return pass.target ? textures_.For(*pass.target) : screen_; }
  void BeginPass(const RenderPass& pass);
  /// A shader that does not compile is reported once, and drawn as the plain one.
  const GlProgram& ProgramFor(const ShaderSource& source, GlProgram::Colors colors = GlProgram::Colors::kUniform);
  /// The program that takes each instance's colour, made when first asked for; null where the shader cannot.
  const GlProgram* InstanceColorProgramFor(const ShaderSource& source);
  bool TakesInstanceColors(const Material* material);
  /// What an instance of a draw takes for `Paint::kInstanceValue`.
  static Vector4 InstanceColor(const Paint& paint);
  static const ShaderSource& SourceOf(const Material* material);
  /// `last` is the paint of the draw before in the same pass, if any.
  const GlProgram& Apply(const RenderPass& pass, Paint paint, const Paint* last = nullptr,
                         GlProgram::Colors colors = GlProgram::Colors::kUniform);
  void BindTexture(GLint unit, const Texture* texture);
  void SetModel(const GlProgram& program, const Matrix4& model);
  GLenum StorageOf(const Texture& texture) const;

  std::unordered_map<const ShaderSource*, std::optional<GlProgram>> programs_;
  std::unordered_map<const ShaderSource*, std::optional<GlProgram>> instance_color_programs_;
  Cache<GlTexture> textures_;
  Cache<GlGeometry> meshes_;
  /// What each pass of a frame draws from, its vertices and the models of its instances, kept on the card for that
  /// pass of the next frame, which most often draws the same.
  struct PassGeometry {
    GlGeometry batches{GlGeometry::Source::kList};
    GlStream instances{GlStream::Repeats::kSkipped};
    /// What `instances` holds: the draw list's models of instances, then those of the meshes drawn once.
    std::vector<Matrix4> models;
    /// Where a draw's instances each take their own colour, that of each of the draw list's instances.
    GlStream instance_colors{GlStream::Repeats::kSkipped};
    std::vector<Vector4> colors;
  };
  PassGeometry& NextPassGeometry();
  std::vector<std::unique_ptr<PassGeometry>> passes_;
  size_t passes_drawn_ = 0;
  /// The unit of the main texture of the paint last applied in full, or -1 where its program has none.
  GLint main_texture_unit_ = -1;
  State state_;
  /// A device made after another starts counting from its own first call.
  uint64_t frame_start_calls_ = gl_call_count;
  uint64_t last_frame_calls_ = 0;
  GlTexture screen_;
  GlTexture white_;
  bool HasExtension(std::string_view wanted) const;

  mutable std::optional<bool> can_float_;
  Tally tally_;
};

}  // namespace dusk
