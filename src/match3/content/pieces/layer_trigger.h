#pragma once
// Components on the body of a layered piece that change its look with the layers that it has left.

#include "engine/scene/scene_object.h"

namespace dusk::match3 {

class LayerTrigger : public Component {
 public:
  /// Tells all at or below the object, inactive ones too.
  static void Trigger(SceneObject& object, int current) {
    for (const auto& trigger : object.GetComponentsInChildren<LayerTrigger>(true)) trigger->SetLayer(current);
  }
  void SetLayer(int current) {
    if (layer == current) return OnLayer();
    if (layer < current) return OnLayerBelow();
    OnLayerAbove();
  }

  int layer = 1;

 private:
  // Where its own layer lies, seen from the current one.
  virtual void OnLayerBelow() = 0;
  virtual void OnLayer() = 0;
  virtual void OnLayerAbove() = 0;
};

}  // namespace dusk::match3
