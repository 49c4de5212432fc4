#pragma once
// The stock components that the quality level switches. One whose target is missing fails when it is switched.

#include "app/quality/quality_system.h"
#include "engine/render/camera.h"

namespace dusk::app {

/// Its own scene object.
class SceneObjectQuality final : public Quality {
 public:
  void OnQualityChange(bool is_on) override { GetSceneObject().SetActive(is_on); }
};

/// Its own scene object, and then every `SceneObjectQuality` below it, even those that have never been active.
class SceneObjectQualityRoot final : public Quality {
 public:
  void OnQualityChange(bool is_on) override;

 private:
  void Awake() override;

  std::vector<Weak<SceneObjectQuality>> children_;
};

class ComponentQuality final : public Quality {
 public:
  void OnQualityChange(bool is_on) override { target->SetEnabled(is_on); }

  Weak<Component> target;
};

class PostProcessingQuality final : public Quality {
 public:
  void OnQualityChange(bool is_on) override { post_process_behaviour->SetEnabled(is_on); }

  Weak<Component> post_process_behaviour;
};

/// Every image effect that its object has when it wakes.
class PostProcessingOnCameraQuality final : public Quality {
 public:
  void OnQualityChange(bool is_on) override;

 private:
  void Awake() override;

  std::vector<Weak<ImageEffect>> post_process_;
};

class RenderFeatureQuality final : public Quality {
 public:
  void OnQualityChange(bool is_on) override;

  Weak<Camera> cam;
  std::string feature_name;
};

class FxaaQuality final : public Quality {
 public:
  void OnQualityChange(bool is_on) override { cam->antialiasing = is_on ? Antialiasing::FXAA : Antialiasing::None; }

  Weak<Camera> cam;
};

class SMAAQuality final : public Quality {
 public:
  void OnQualityChange(bool is_on) override;

  AntialiasingQuality antialiasing_quality = AntialiasingQuality::High;
  Weak<Camera> cam;
};

}  // namespace dusk::app
