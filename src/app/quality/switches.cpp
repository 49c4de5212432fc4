#include "app/quality/switches.h"

namespace dusk::app {

void SceneObjectQualityRoot::Awake() {
  for (const auto& child : GetComponentsInChildren<SceneObjectQuality>(true)) children_.emplace_back(child);
  Quality::Awake();
}

void SceneObjectQualityRoot::OnQualityChange(bool is_on) {
  GetSceneObject().SetActive(is_on);
  for (const auto& child : std::vector(children_)) {
    if (child) child->Apply();
  }
}

void PostProcessingOnCameraQuality::Awake() {
  for (const auto& effect : GetComponents<ImageEffect>()) post_process_.emplace_back(effect);
  Quality::Awake();
}

void PostProcessingOnCameraQuality::OnQualityChange(bool is_on) {
  for (const auto& effect : post_process_) {
    if (effect) effect->SetEnabled(is_on);
  }
}

void RenderFeatureQuality::OnQualityChange(bool is_on) {
  for (RendererFeature& feature : cam->features) {
    if (feature.name == feature_name) feature.active = is_on;
  }
}

void SMAAQuality::OnQualityChange(bool is_on) {
  cam->antialiasing = is_on ? Antialiasing::SMAA : Antialiasing::None;
  if (is_on) cam->antialiasing_quality = antialiasing_quality;
}

}  // namespace dusk::app
