#pragma once
// Fits a camera to windows of any shape, as a canvas's design resolution does for an interface.

#include "engine/render/camera.h"

namespace dusk {

/// Sizes the orthographic camera on its object so that it just shows all of an area, and more on the longer side.
class CameraFrame final : public Component {
 public:
  /// Width and height, in units.
  Vector2 area{7.2f, 12.8f};

 private:
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override {
    if (const auto camera = GetComponent<Camera>()) {
      camera->orthographic_size = std::fmax(area.y, area.x / camera->Aspect()) / 2;
    }
  }
};

}  // namespace dusk
