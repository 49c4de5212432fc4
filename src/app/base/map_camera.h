#pragma once
// How the shell finds the camera of the world map, whose module stands higher and plugs it in here.

#include "engine/scene/loop/world.h"

namespace dusk {
class Camera;
}

namespace dusk::app {

class MapCamera {
 public:
  /// Tests false while there is none: use the main camera then.
  static Ref<Camera> Get() { return WorldLocal<MapCamera>().camera_; }
  static void Set(const Ref<Camera>& camera) { WorldLocal<MapCamera>().camera_ = camera; }

 private:
  Weak<Camera> camera_;
};

}  // namespace dusk::app
