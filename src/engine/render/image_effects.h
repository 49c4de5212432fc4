#pragma once
// What a camera's picture is drawn through before it reaches its target.

#include "engine/render/resources/material.h"
#include "engine/scene/component.h"

namespace dusk {

class Camera;

/// Both smooth the edges that they find in the finished picture. `SMAA` follows an edge further, by its quality.
enum class Antialiasing { None = 0, FXAA = 1, SMAA = 2 };
enum class AntialiasingQuality { Low = 0, Medium = 1, High = 2 };

/// While it is enabled, the picture of the camera on its object is the main texture of its material.
class ImageEffect : public Component {
 public:
  Ref<Material> material;
};

/// An image effect that belongs to the camera itself, and is switched by name.
struct RendererFeature {
  std::string name;
  Ref<Material> material;
  bool active = true;
};

/// In the order in which they are applied.
std::vector<const Material*> ImageEffectsOf(const Camera& camera);
ShaderSource EdgeSmoothingShader();

}  // namespace dusk
