/*
 * Keeps one set of render settings for each world, lets a scene's lighting replace them, and lists
 * the enabled lights in the order of their enabling.
 */
#include "engine/render/lighting.h"

#include "engine/render/stage.h"

namespace dusk {

RenderSettings& RenderSettings::Current() { return WorldLocal<RenderSettings>(); }

void SceneLighting::Apply() const {
  RenderSettings& scene = RenderSettings::Current();
  // Saved first, because the assignment below overwrites the whole struct.
  const ShadowParameters shadows = scene.shadows;
  scene = settings;
  scene.shadows = shadows;
}

void Light::OnEnable() { Stage::Current().lights.push_back(this); }

void Light::OnDisable() { std::erase(Stage::Current().lights, this); }

}  // namespace dusk
