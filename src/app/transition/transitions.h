#pragma once
// The twelve transitions. What each looks like is in transition_shaders.cpp.

#include "app/transition/base_transition.h"
#include "app/transition/transition_shaders.h"

namespace dusk::explore {

/// Covers the screen with a colour, holds it until the scene is ready, and uncovers it.
class ColorCoverTransition : public CoveringTransition {
 public:
  /// Scaled seconds for which the screen stays covered at least.
  float faded_delay = 0;

 private:
  Routine Play(Ref<TransitionDriver> driver, SceneReady is_ready) override;
};

class FadeTransition final : public ColorCoverTransition {
 public:
  Ref<Shader> ShaderForTransition() const override { return Shader::Find(kFaderShader); }

  Color fade_to_color = Color::Black();

 private:
  void SetProperties(Material& material) const override { material.SetMainColor(fade_to_color); }
};

class SquaresTransition final : public ColorCoverTransition {
 public:
  Ref<Shader> ShaderForTransition() const override { return Shader::Find(kSquaresShader); }

  Color square_color = Color::Black();
  /// How many squares there are across and up.
  Vector2 square_size{13, 9};
  float smoothness = 0.5f;

 private:
  void SetProperties(Material& material) const override;
};

/// The screen is seen through a shape that closes, and opens again.
class ImageMaskTransition final : public CoveringTransition {
 public:
  Ref<Shader> ShaderForTransition() const override { return Shader::Find(kMaskShader); }

  /// The shape is where it is opaque. Without one it is a circle.
  Ref<Texture> mask_texture;
  Color background_color = Color::Black();

 private:
  void SetProperties(Material& material) const override;
  Routine Play(Ref<TransitionDriver> driver, SceneReady is_ready) override;
};

enum class PixelateFinalScaleEffect { ToPoint = 0, Zoom = 1, Horizontal = 2, Vertical = 3 };

class PixelateTransition final : public CoveringTransition {
 public:
  Ref<Shader> ShaderForTransition() const override { return Shader::Find(kPixelateShader); }

  /// A cell's size, as a share of the screen's height.
  float pixelate_min = 0.001f;
  float pixelate_max = 0.08f;
  float pixelated_delay = 0;
  PixelateFinalScaleEffect final_scale_effect = PixelateFinalScaleEffect::ToPoint;

 private:
  void SetProperties(Material& material) const override;
  Routine Play(Ref<TransitionDriver> driver, SceneReady is_ready) override;
  Routine AnimateScale(Ref<TransitionDriver> driver, float seconds);
  Vector3 FinalScale(Vector3 from) const;
};

/// Always on scaled time.
class TwirlTransition final : public CoveringTransition {
 public:
  Ref<Shader> ShaderForTransition() const override { return twirl_shader ? twirl_shader : Shader::Find(kTwirlShader); }

  Ref<Shader> twirl_shader;
  /// In degrees.
  float end_angle = 1800;
  /// Both as shares of the screen.
  Vector2 center{0.5f, 0.5f};
  Vector2 radius{0.5f, 0.3f};

 private:
  void SetProperties(Material& material) const override { Twist(material, 0); }
  void Twist(Material& material, float degrees) const;
  Routine Play(Ref<TransitionDriver> driver, SceneReady is_ready) override;
};

class RippleTransition final : public RevealingTransition {
 public:
  Ref<Shader> ShaderForTransition() const override { return Shader::Find(kRippleShader); }

  float speed = 50;
  float amplitude = 100;

 private:
  void SetProperties(Material& material) const override;
};

class WindTransition final : public RevealingTransition {
 public:
  Ref<Shader> ShaderForTransition() const override {
    return Shader::Find(use_curved_wind ? kCurvedWindShader : kWindShader);
  }

  bool use_curved_wind = false;
  float size = 0.3f;
  float wind_vertical_segments = 100;

 private:
  void SetProperties(Material& material) const override;
};

class DoorwayTransition final : public RevealingTransition {
 public:
  Ref<Shader> ShaderForTransition() const override { return Shader::Find(kDoorwayShader); }

  float perspective = 1.5f;
  float depth = 3;
  bool run_effect_in_reverse = false;

 private:
  void SetProperties(Material& material) const override;
};

class FishEyeTransition final : public RevealingTransition {
 public:
  Ref<Shader> ShaderForTransition() const override { return Shader::Find(kFishEyeShader); }

  float size = 0.2f;
  float zoom = 100;
  float color_separation = 0.2f;

 private:
  void SetProperties(Material& material) const override;
};

/// Cuts the picture into slices, which slide down and up in turn.
class SlicesTransition : public RevealingTransition {
 public:
  static constexpr int kMostDivisions = 4096;

  bool HasVertexAnimation() const override { return true; }
  void Setup() override;
  void OnPopulateMesh(TransitionImage& image, VertexSink& sink) override;

  /// The number of columns; `Setup` raises it to 2.
  int divisions = 5;
  /// In the canvas's units.
  float transition_distance;

 protected:
  /// How a column is cut. Its corners are numbered: bottom left, top left, bottom right, top right.
  struct Cut {
    std::vector<int> corners;
    std::vector<int> triangles;
    size_t vertices_in_slice;
  };
  /// `QuadSlice` and `TriangleSlice`: the column whole, or its two triangles.
  static Cut QuadSlice() { return {{0, 1, 2, 3}, {0, 1, 2, 3, 2, 1}, 4}; }
  static Cut TriangleSlice() { return {{0, 1, 2, 3, 2, 1}, {0, 1, 2, 3, 4, 5}, 3}; }

  SlicesTransition(Cut cut, float distance) : transition_distance(distance), cut_(std::move(cut)) {}

 private:
  Routine Reveal(Ref<TransitionDriver> driver) override;

  Cut cut_;
  /// At rest.
  TransitionMesh mesh_;
  float offset_ = 0;
  Weak<TransitionImage> image_;
};

class VerticalSlicesTransition final : public SlicesTransition {
 public:
  VerticalSlicesTransition() : SlicesTransition(QuadSlice(), 100) {}
};

class TriangleSlicesTransition final : public SlicesTransition {
 public:
  TriangleSlicesTransition() : SlicesTransition(TriangleSlice(), 200) {}
};

/// Hands a snapshot of the scene to an authored object with a camera of its own. It loads no scene, and needs
/// `transition_next`.
class Special0Transition final : public BaseTransition {
 public:
  void Setup() override;
  Routine OnScreenObscured(Ref<TransitionDriver> driver) override;
  void BeforeSnapShotNextScene() override { Show(false); }
  void EndSnapShotNextScene() override { Show(true); }
  float SnapShotDelay() const override { return snap_shot_delay; }

  /// It holds a camera, and its second child has the mesh renderer that shows the snapshot.
  Ref<SceneObject> object_template;
  float snap_shot_delay = 0;

 private:
  void Show(bool shown) const;

  Weak<SceneObject> instance_;
};

}  // namespace dusk::explore
