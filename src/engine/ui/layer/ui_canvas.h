#pragma once
// The root of an interface, and the components that change how all below them is drawn and hit.

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/layer/ui_rect.h"

namespace dusk {

/// Lays out, draws and hit-tests the objects below it, down to the next canvas. Later siblings lie in front.
class UiCanvas final : public Renderer {
 public:
  /// On the screen it covers all of it, and the world positions below it are screen pixels.
  enum class Space { Screen = 0, World = 1 };
  struct Hit {
    Ref<UiCanvas> canvas;
    Ref<SceneObject> object;
  };

  explicit UiCanvas(Space space = Space::Screen) : space_(space) {}

  Space GetSpace() const { return space_; }
  void SetSpace(Space space);
  /// On the screen, it is scaled so that this area just fits. With zero a unit is a pixel.
  Vector2 DesignResolution() const { return design_resolution_; }
  void SetDesignResolution(Vector2 resolution);
  /// Pixels to a unit; 1 in the world.
  float ScaleFactor() const;
  /// What its texts and shapes are made sharp for: the scale factor on the screen, `kWorldPixelsPerUnit` in the world.
  float PixelsPerUnit() const { return IsOverlay() ? ScaleFactor() : kWorldPixelsPerUnit; }
  /// How finely glyphs and edges are made in the world, where the size on the screen changes all the time.
  static constexpr float kWorldPixelsPerUnit = 2;
  UiRect& GetRect() const { return UiRect::Of(GetSceneObject()); }

  /// Brings every rectangle up to date now. Each frame does so after the late updates.
  void Arrange();

  /// The ray through a screen point; nothing in the world while no camera sees the canvas.
  std::optional<Ray> RayAt(Vector2 screen_point) const;
  Vector2 ScreenPoint(Vector3 world) const;
  /// The frontmost object of all canvases that catches the pointer there.
  static std::optional<Hit> HitAny(Vector2 screen_point);

  void Submit(DrawList& list) override;
  bool IsOverlay() const override { return space_ == Space::Screen; }

  bool receives_pointer = true;
  /// When false, a screen canvas leaves the scale of its transform to whoever animates it.
  bool sets_scale = true;
  /// What a canvas in the world is pointed at through; the main camera unless set.
  Weak<Camera> event_camera;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void FitToScreen();
  Ref<Camera> ViewingCamera() const;

  Space space_;
  Vector2 design_resolution_;
};

/// Holds for its object and all below it.
class UiGroup : public UiElement {
 public:
  /// Whether no group at or above a transform forbids interaction.
  static bool AllowsInteraction(const Transform& transform);

  float alpha = 1;
  /// When false, controls still catch the pointer but do nothing.
  bool interactable = true;
  /// When false, the pointer passes through.
  bool blocks_pointer = true;
  bool grayscale = false;
};

/// Cuts the objects below it to its rectangle, for drawing and for the pointer.
class UiClip : public UiElement {};

}  // namespace dusk
