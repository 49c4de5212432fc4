#pragma once
// What all transitions share. They are assets: {"type": "FadeTransition", "duration": 0.4, "nextScene": "Map"}.

#include "app/transition/transition_driver.h"

namespace dusk::explore {

class BaseTransition : public Asset, public ITransitionDriverDelegate {
 public:
  bool HasVertexAnimation() const override { return false; }
  void Setup() override {}
  /// Both materials are fixed by the first request, and serve every later run.
  Ref<Material> MaterialForTransitionCurrent() final;
  Ref<Material> MaterialForTransitionNext() final;
  Ref<Shader> ShaderForTransition() const override { return {}; }
  void OnPopulateMesh(TransitionImage&, VertexSink&) override {}
  Ref<Texture> TextureForDisplay() override { return {}; }
  void BeforeSnapShotNextScene() override {}
  void EndSnapShotNextScene() override {}
  float SnapShotDelay() const override { return 0; }

  /// Of each animated phase, in seconds.
  float duration = 0.7f;
  /// Empty to load nothing.
  std::string next_scene;
  /// Used instead of a material made from the transition's shader.
  Ref<Material> transition_current;
  Ref<Material> transition_next;

 protected:
  using SceneReady = Callback<bool()>;

  /// Loads through the driver's delegate, and ends when the scene is ready.
  Routine LoadScene(Ref<TransitionDriver> driver);
  /// Begins to load, and gives the test for whether the scene is ready. There must be a scene to load.
  SceneReady RequestScene(TransitionDriver& driver, const TransitionDriver::LoadScene& loader) const;

 private:
  Ref<Material> current_;
  Ref<Material> next_;
};

/// Loads behind the captured picture, then takes that picture away.
class RevealingTransition : public BaseTransition {
 public:
  Routine OnScreenObscured(Ref<TransitionDriver> driver) final;

 protected:
  virtual void SetProperties(Material& /*material*/) const {}
  virtual Routine Reveal(Ref<TransitionDriver> driver) { return driver->TickProgressPropertyInMaterial(duration); }
};

/// Plays while the scene loads.
class CoveringTransition : public BaseTransition {
 public:
  Routine OnScreenObscured(Ref<TransitionDriver> driver) final;

 protected:
  virtual void SetProperties(Material& /*material*/) const {}
  virtual Routine Play(Ref<TransitionDriver> driver, SceneReady is_ready) = 0;
};

}  // namespace dusk::explore
