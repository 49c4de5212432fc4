#pragma once
// Virtual cameras, which say where a real camera should stand and how it should see, and the brain on a real camera
// that follows the live one and blends from one to the next.

#include "engine/render/camera.h"

namespace dusk {

/// What a virtual camera sets on the real one.
struct LensSettings {
  float field_of_view = 60;
  float orthographic_size = 5;
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000;
  bool orthographic = false;

  bool operator==(const LensSettings&) const = default;
};

/// The numbers blend; the orthographic flag is that of `to` once `t` is past 0.
LensSettings Lerp(const LensSettings& from, const LensSettings& to, float t);

/// While it is enabled, and no other one ranks above it, the brains give their cameras its pose and lens. Of equal
/// priorities the one enabled last is live.
class VirtualCamera final : public Component {
 public:
  /// The live one: enabled, of the highest priority and, among those, enabled last. Null when there is none.
  static VirtualCamera* Live();

  LensSettings lens;
  int priority = 10;

 private:
  void OnEnable() override;
  void OnDisable() override;

  /// Grows with each enabling in the world.
  uint64_t enabled_order_ = 0;
};

/// On the object of a real camera. After all updates of a frame it places the camera where the live virtual camera
/// is, blending over `default_blend` seconds whenever another one becomes live.
class CameraBrain final : public Component {
 public:
  VirtualCamera* ActiveVirtualCamera() const { return live_.Live(); }
  bool IsBlending() const { return blend_.has_value(); }
  /// Cuts to the live camera at once, ending any blend.
  void Cut();

  /// Seconds; 0 or less cuts.
  float default_blend = 2;
  /// Blends on unscaled time.
  bool ignore_time_scale = false;
  /// The camera that was live, if any, and the one that is now.
  Event<VirtualCamera*, VirtualCamera*> on_camera_activated;

 private:
  struct Shot {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;
  };
  struct Blend {
    Shot from;
    float duration = 0;
    float elapsed = 0;
  };

  void LateUpdate() override;
  Shot Current() const;
  static Shot Of(const VirtualCamera& camera);
  void Apply(const Shot& shot);

  Weak<VirtualCamera> live_;
  std::optional<Blend> blend_;
};

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace dusk
