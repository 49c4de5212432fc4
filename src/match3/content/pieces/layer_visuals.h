#pragma once
// Small components that change the look of a piece's body: with its layers, or by chance.

#include "engine/render/renderers.h"
#include "match3/content/pieces/layer_trigger.h"

namespace dusk::match3 {

/// Switches its object by how its own layer compares with the piece's. As made, it shows while that layer is left.
class SetActiveLayerTrigger final : public LayerTrigger {
 public:
  bool less = true;
  bool equal = true;
  bool greater = false;

 private:
  void OnLayerBelow() override { GetSceneObject().SetActive(less); }
  void OnLayer() override { GetSceneObject().SetActive(equal); }
  void OnLayerAbove() override { GetSceneObject().SetActive(greater); }
};

/// At its layer, gives the sprite to the renderer of its object.
class SpriteLayerTrigger final : public LayerTrigger {
 public:
  Ref<Sprite> sprite;

 private:
  void OnLayerBelow() override {}
  void OnLayer() override;
  void OnLayerAbove() override {}
};

/// At its layer, gives the mesh to the mesh filter of its object.
class ReshapeLayerTrigger final : public LayerTrigger {
 public:
  Ref<Mesh> mesh_asset;

 private:
  void OnLayerBelow() override {}
  void OnLayer() override;
  void OnLayerAbove() override {}
};

/// Shows one of its sprites each time that it is enabled. The choice does not follow the seed of the level.
class SetRandomSprite final : public Component {
 public:
  /// That of its own object, unless another is given.
  Weak<SpriteRenderer> renderer;
  std::vector<Ref<Sprite>> sprites;

 private:
  void OnEnable() override;
};

/// Hands a texture to the material of its sprite, as "_Tex", and the size of that sprite in the world, as "_Size".
class SpriteHelper final : public Component {
 public:
  void SetTexture(const Ref<Texture>& texture);
};

}  // namespace dusk::match3
