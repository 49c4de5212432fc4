#pragma once
// Makes a model translucent by lending its renderers other materials.

#include "engine/render/renderer.h"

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
    Ref<Material> cloaked;
    Ref<Material> dead;
  };

  void CollectSkins(Transform& part);
  void DOChangeCloakingValue(const std::string& model_name, float alpha, bool is_dead);
  static void Dress(const Skin& skin, bool is_dead, const std::string& model_name);

  std::vector<Skin> skins_;
  float alpha_ = 1;
};

}  // namespace dusk::battle
