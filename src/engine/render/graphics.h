#pragma once
// Drawing frames on a graphics device, and reading them back. Without a device nothing is drawn, at no cost.

#include "engine/render/draw_list.h"

namespace dusk {

struct RenderPass {
  const DrawList& list;
  /// Null for the screen.
  const RenderTexture* target = nullptr;
  std::optional<Color> clear_color;
  bool clear_depth = false;
  bool test_depth = false;
  /// The camera's, the scene's and the clock's values for the shaders.
  ShaderValues values;
};

/// A back end. It keeps its own copies of textures and meshes, and drops them when they end.
class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  virtual void Draw(const RenderPass& pass) = 0;
  /// Readies what a material's draws need, its program and its textures, so that its first draw is no slower than
  /// the next; null is the plain material. A scene's materials are readied as it loads.
  virtual void Prepare(const Material* /*material*/) {}
  /// All of a render texture or, for null, of the screen as it was last drawn.
  virtual Image Read(const RenderTexture* source) = 0;
  /// Shows the screen's picture.
  virtual void EndFrame() = 0;
  /// Whether render textures of the format can be drawn into. A device that says no keeps them as `ARGB32`.
  virtual bool Supports(RenderTextureFormat format) const { return IsPlain(format); }
  /// The device's own memory, where its driver tells; else 0.
  virtual int MemoryMegabytes() const { return 0; }
  static bool IsPlain(RenderTextureFormat format) {
    return format == RenderTextureFormat::Default || format == RenderTextureFormat::ARGB32;
  }
};

class Graphics {
 public:
  /// From now on the current world draws its frames there. The device outlasts the world, or is taken away with null.
  static void SetDevice(GraphicsDevice* device);
  static bool IsDrawing();
  /// In the last frame.
  static int DrawCallCount();

  static void Render(const Camera& camera);
  /// Replaces the whole of `target` with `source`, drawn through the material if there is one.
  static void Blit(const Texture* source, const RenderTexture& target, const Material* material = nullptr);
  static void Clear(const RenderTexture& target, Color color);

  /// The pixels of any texture. Without a device a render texture is transparent.
  static Image Read(const Texture& source);
  /// The frame that was drawn last, or a part of it. It is opaque; black outside the screen and without a device.
  static Image ReadScreen();
  static Image ReadScreen(PixelRect area);
  /// Pastes the area of a render texture's pixels or, from null, of the frame drawn last into `into` (not itself a
  /// render texture), with its corner
  /// at `at`. Outside the source it is black; what lies outside `into` is left out. In an end-of-frame routine the
  /// screen is that of this frame.
  static void ReadPixels(Texture& into, PixelRect area, Vector2Int at, const RenderTexture* source = nullptr);
  /// Without a device, only `ARGB32`.
  static bool SupportsFormat(RenderTextureFormat format);
  /// Of the device's own memory; 0 where that is not known.
  static int MemoryMegabytes();
};

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace dusk
