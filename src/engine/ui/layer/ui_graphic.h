#pragma once
// What a canvas draws: the base class, pictures, and scene objects shown among them.

#include "engine/render/draw_list.h"
#include "engine/ui/layer/ui_rect.h"

namespace dusk {

/// The shaders that the interface draws pictures and text with where nothing above gives a material. Each has a
/// variant for games that work in linear colours, named with "-Linear" after it, which a game switches to before its
/// first scene; on this engine's targets, which keep their colours as they are shown, both draw the same picture.
struct UiShaders {
  static constexpr const char* kFolder = "Interface/";
  static constexpr const char* kLinearSuffix = "-Linear";

  static UiShaders& Current();
  /// Every name set here to the linear variant of the toolkit's own.
  void UseLinearVariants();
  /// Draws with `image` where there is no material.
  static const Material* ImageMaterial(const Material* material);
  static const Material* TextMaterial(const Material* material);

  std::string image = "Interface/Image";
  std::string text = "Interface/Text";
  /// Of text in fonts of pictures.
  std::string bm_font = "Interface/BMFont";
};

/// The toolkit's own and its linear ones.
std::vector<ShaderSource> UiShaderSources();

/// What a graphic takes over from the canvas and the groups above it.
struct UiBrush {
  Color tint = Color::White();
  const Material* material = nullptr;
  /// About how many pixels of the screen a unit takes.
  float pixels_per_unit = 1;
};

class UiGraphic : public UiElement {
 public:
  bool CatchesPointer() const override { return catches_pointer; }
  /// Whether it draws nothing outside its rectangle, and may be left out when that is not seen.
  virtual bool StaysInside() const { return false; }
  void Submit(DrawList& list, UiBrush brush);

  Color color = Color::White();
  Ref<Material> material;
  bool catches_pointer = true;
  /// Multiplies all of it. Controls show their state through this, and leave `color` to the game.
  Color state_tint = Color::White();

 protected:
  /// In its own space. The brush has `material` and `state_tint`, but not `color`.
  virtual void Draw(DrawList& list, const UiBrush& brush) = 0;
};

/// A sprite, sliced in nine where it has a border. Without one it is a plain rectangle.
class UiImage : public UiGraphic {
 public:
  /// From the left, from the bottom, or clockwise from the top.
  enum class Fill { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

  /// The texture of the sprite. Setting one shows all of it.
  Ref<Texture> GetTexture() const { return sprite ? sprite->texture : nullptr; }
  void SetTexture(const Ref<Texture>& texture) { sprite = texture ? New<Sprite>(texture) : nullptr; }
  /// One unit for each pixel of the sprite.
  void FitToSprite();

  bool StaysInside() const override { return true; }

  Ref<Sprite> sprite;
  /// Fits the sprite inside the rectangle instead of stretching it.
  bool preserve_aspect = false;
  /// The units that a pixel of the border takes.
  float border_scale = 1;
  Fill fill = Fill::None;
  float fill_amount = 1;

 protected:
  void Draw(DrawList& list, const UiBrush& brush) override;

 private:
  Rect ShownArea() const;
};

/// Draws the renderers below its object, such as sprites and particles, at its own place in the interface and instead
/// of any camera. On the screen there is no depth test.
class UiSceneContent final : public UiGraphic {
 public:
  UiSceneContent() { catches_pointer = false; }
  void Arrange() override;

 private:
  void Draw(DrawList& list, const UiBrush& brush) override;

  std::vector<Weak<class Renderer>> renderers_;
};

}  // namespace dusk
