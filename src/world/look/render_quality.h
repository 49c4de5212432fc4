#pragma once
// Components that switch rendering with the quality level, fit an object to the screen, or draw a camera into a
// texture of its own.

#include "app/base/singleton.h"
#include "app/quality/quality_system.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/render_pipeline.h"
#include "kit/launch/on_launch.h"

namespace dusk::world {

/// Gives its light the shadows it was authored with where the quality level is on, and none elsewhere.
class LightShadowQuality final : public app::Quality {
 public:
  void OnQualityChange(bool is_on) override;

  Weak<Light> light_shadow;

 private:
  void Awake() override;

  LightShadows light_shadows_ = LightShadows::None;
};

/// Gives the camera on its object post-processing where the quality level is on, and none elsewhere. Without a camera
/// it never hears of the quality level.
class RenderPostProcessing final : public app::Quality {
 public:
  void OnQualityChange(bool is_on) override;

 private:
  void Awake() override;

  Weak<CameraPipelineData> camera_data_;
};

/// Draws the interface's stage camera over the camera on its object, as the last of its stack.
class CameraStackUtil final : public Component {
 public:
  static constexpr const char* kStageCamera = "Stage Camera";

 private:
  void Start() override;
};

/// Switches the interface to the linear-colour variants of its shaders when the application starts.
class ColorSpaceLinearFixToGammaForUI {
 public:
  class Init final : public kit::OnLaunchModifier {
   public:
    /// Once, before the first scene loads.
    static void OnBeforeSceneLoadRuntimeMethod();
    void BeforeSceneLoaded() override { OnBeforeSceneLoadRuntimeMethod(); }
  };
};

/// Stretches its object across by how much wider the screen is than the design.
class FullScreenFit final : public Component {
 public:
  Vector2 design_resolution{1920, 1080};

 private:
  void Awake() override { begin_scale_ = GetTransform().LocalScale(); }
  void Start() override { Fit(); }
  // A window may be resized, or turned round, after the start: the fit follows the screen's new shape.
  void Update() override;
  void Fit();

  Vector3 begin_scale_{1, 1, 1};
  Vector2Int fitted_for_;
};

/// Makes the camera on its object draw into a texture of its own, when asked to, and hands the texture to whoever
/// waits for it.
class CameraRenderTexture final : public app::MonoSingleton<CameraRenderTexture> {
 public:
  using Catcher = Callback<void(Object*)>;

  /// Replaces the one before; with a live texture it is called at once.
  static void Catch(Catcher callback);

  /// The size of the textures; 0 takes the screen's.
  static int& Width();
  static int& Height();

  bool render_to_texture = false;
  Ref<RenderTexture> render_texture;

 private:
  void Awake() override;
  void OnDestroy() override;
};

/// Grades the device's hardware into three levels of quality. Nothing calls it on its own: the scripts ask, and
/// choose what to make of the answer.
class DeviceQualityUtil {
 public:
  enum class QualityLevel { LOW = 1, MIDDLE = 2, HIGH = 4 };

  /// What the grade is made of; memory in megabytes, frequency in MHz.
  struct Figures {
    int processor_count = 0;
    int processor_frequency_mhz = 0;
    int graphics_memory_mb = 0;
    int system_memory_mb = 0;
  };

  /// Of this device.
  static QualityLevel GetDeviceQuality();
  static QualityLevel Grade(const Figures& figures);
  /// The level of a processor by its exact name; LOW for one that is not listed.
  static QualityLevel GetProcessorScore(const std::string& processor_type);

  /// Level by level, from the lowest, the phone processors known to reach it.
  using ProcessorTable = std::vector<std::pair<QualityLevel, std::vector<std::string>>>;
  static const ProcessorTable& iosProcessorDic();
};

}  // namespace dusk::world
