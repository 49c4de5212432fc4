#pragma once
// A scene's ambient light and fog as a record that can be captured, applied and blended.

#include "engine/assets/asset.h"
#include "engine/render/lighting.h"

namespace dusk::app {

/// One global render setting.
class ISetting {
 public:
  virtual ~ISetting() = default;
  /// Writes it into the engine.
  virtual void Apply() = 0;
  virtual void Remove() = 0;
};

/// It has identity, because the setting stacks find it again by that. Fog density is no part of it.
class LightSetting final : public Object, public ISetting {
 public:
  static Ref<LightSetting> FromScene();

  void Apply() override;
  void Remove() override {}
  /// Becomes the blend of two. The fog's switch and mode are those of `to` for any `percent` above 0.
  void Lerp(const LightSetting& from, const LightSetting& to, float percent);

  Color ambient_sky_color = Color::Clear();
  Color ambient_ground_color = Color::Clear();
  Color ambient_equator_color = Color::Clear();
  Color ambient_light = Color::Clear();
  float reflection_intensity = 0;
  bool fog = false;
  FogMode fog_model = FogMode::Linear;
  Color fog_color = Color::Clear();
  float fog_start_distance = 0;
  float fog_end_distance = 0;
};

class LightSettingAsset final : public Asset {
 public:
  /// Replaces the record with a capture of the scene.
  void Sync() { light_setting = LightSetting::FromScene(); }

  Ref<LightSetting> light_setting;
};

void RegisterLookTypes(TypeRegistry& types);

}  // namespace dusk::app
