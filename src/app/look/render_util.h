#pragma once
// Changes to how whole scene objects are drawn; `Util.Render` to the scripts.

#include "engine/scene/scene_object.h"

namespace dusk::app {

class Render {
 public:
  /// For every renderer on the object and below it, inactive ones too.
  static void SetSortingLayer(const SceneObject& object, const std::string& sorting_layer_name);
};

}  // namespace dusk::app
