#pragma once
// Makes a model translucent by lending its renderers other materials.

#include "engine/render/renderer.h"

namespace dusk {
class Component;
class Tween;
}  // namespace dusk

namespace dusk::battle {

class Cloak {
 public:
  /// The shaders of a cloaked model and of a dead one.
  static std::vector<ShaderSource> Shaders();

  /// 1 is opaque.
  float Alpha() const { return alpha_; }
  /// The first call collects the model's meshes and sprites. `is_dead` counts only while the model is still opaque.
  /// An alpha above 1 changes nothing.
  void SetAlpha(SceneObject& model, const std::string& model_name, float alpha, bool is_dead);
  /// Gives the renderers their own materials back.
  void Lift();

 private:
  struct Skin {
    Weak<Renderer> renderer;
    Ref<Material> own;
    /// What the lent materials show of `own`: nothing for a sprite.
    const Material* picture = nullptr;
    Ref<Material> cloaked;
    Ref<Material> dead;
  };

  void CollectSkins(Transform& part);
  void DOChangeCloakingValue(const std::string& model_name, float alpha, bool is_dead);
  static void Dress(const Skin& skin, bool is_dead, const std::string& model_name);

  std::vector<Skin> skins_;
  float alpha_ = 1;
};

/// The fade of a fallen model: after a wait, its cloak goes from the look that it has to nothing, and then the model
/// hides and has its own materials back.
class DeathFade {
 public:
  /// One that runs is first ended where it stands, so that the new one goes on from there. It ends with `owner`, whose
  /// object is the model and whose `cloak` it fades.
  void Start(Component& owner, Cloak& cloak, std::string model_name, float delay);
  /// Ends it where it stands.
  void Cancel();
  bool IsRunning() const;

 private:
  Weak<Tween> tween_;
};

}  // namespace dusk::battle
