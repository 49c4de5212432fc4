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

  Action on_frame_end;

  /// What the device has handed to the card since it was made, for telling where a frame's time went.
  struct Tally {
    int compiled_programs = 0;
    size_t texture_bytes = 0;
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

  GlTexture& TargetOf(const RenderPass& pass) { return pass.target ? textures_.For(*pass.target) : screen_; }
  void BeginPass(const RenderPass& pass);
  /// A shader that does not compile is reported once, and drawn as the plain one.
  const GlProgram& ProgramFor(const ShaderSource& source);
  static const ShaderSource& SourceOf(const Material* material);
  const GlProgram& Apply(const RenderPass& pass, Paint paint);
  void BindTexture(GLint unit, const Texture* texture);
  GLenum StorageOf(const Texture& texture) const;

  std::unordered_map<const ShaderSource*, std::optional<GlProgram>> programs_;
  Cache<GlTexture> textures_;
  Cache<GlGeometry> meshes_;
  GlGeometry batches_;
  /// The models of a pass's instances.
  GlName<glGenBuffers, glDeleteBuffers> instances_;
  GlTexture screen_;
  GlTexture white_;
  bool HasExtension(std::string_view wanted) const;

  mutable std::optional<bool> can_float_;
  Tally tally_;
};

}  // namespace dusk
