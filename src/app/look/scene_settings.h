#pragma once
// Components with which a scene changes the global light and shadow settings while it is there, and gives them back.

#include <algorithm>

#include "app/base/singleton.h"
#include "app/look/light_setting.h"

namespace dusk::app {

/// The setting on top is the one that holds. When the stack is emptied, the engine keeps what was applied last.
template <class Manager, class Setting>
class StackSettingManager : public MonoSingleton<Manager> {
 public:
  Ref<Setting> Current() const { return stack_.empty() ? nullptr : stack_.back(); }

  void Push(Setting& setting) { stack_.emplace_back(setting)->Apply(); }
  /// Takes out the topmost occurrence of the setting or, for null, the top.
  void Pop(Setting* setting) {
    const auto found = setting ? std::find(stack_.rbegin(), stack_.rend(), setting) : stack_.rbegin();
    if (found != stack_.rend()) stack_.erase(std::next(found).base());
    if (!stack_.empty()) stack_.back()->Apply();
  }
  void Clear() { stack_.clear(); }

 private:
  /// Brings back the values with which the scene began.
  void OnDestroy() override {
    if (!stack_.empty()) stack_.front()->Apply();
  }

  std::vector<Ref<Setting>> stack_;
};

/// At the end of its first frame it pushes the scene's own lighting.
class LightSettingManager final : public StackSettingManager<LightSettingManager, LightSetting> {
 private:
  void Awake() override;
  Routine CaptureScene();
};

/// Its setting is on the stack while it is enabled.
class LightSettingChange final : public Component {
 public:
  Ref<LightSettingAsset> light_setting_asset;

 private:
  void OnEnable() override;
  void OnDisable() override;
  bool CanChange() const;
};

class ShadowSetting final : public Object, public ISetting, public ShadowParameters {
 public:
  static Ref<ShadowSetting> FromEngine();

  void Apply() override { RenderSettings::Current().shadows = *this; }
  void Remove() override {}
};

class ShadowSettingAsset final : public Asset {
 public:
  void Sync() { shadow_setting = ShadowSetting::FromEngine(); }

  Ref<ShadowSetting> shadow_setting;
};

class ShadowSettingManager final : public StackSettingManager<ShadowSettingManager, ShadowSetting> {};

/// Its setting is on the stack while it is enabled.
class ShadowSettingChange final : public Component {
 public:
  Ref<ShadowSettingAsset> shadow_setting_asset;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// While it exists, its type decides which of the marked lights burn.
class SceneParameterManager final : public Component {
 public:
  /// Common to all managers, and outlasts scenes.
  struct State {
    /// The objects that have a `SceneParameterChange`.
    std::vector<Weak<SceneObject>> list;
    std::vector<int> stack;
  };
  static State& Shared() { return WorldLocal<State>(); }

  int type = 0;

 private:
  void Awake() override { Shared().stack.push_back(type); }
  void OnEnable() override { Apply(); }
  void OnDestroy() override;
  static void Apply();
};

/// The light on its object burns only while the newest manager's type, or else 0, is its own.
class SceneParameterChange final : public Component {
 public:
  void Apply();

  int lit_type = 0;

 private:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void OnDestroy() override;
};

/// Camera placements that a scene records for the scripts.
class HeroCameraPosition final : public Component {
 public:
  Vector3 startp;
  Vector3 endp;
};

class UnitCameraPosition final : public Component {
 public:
  Vector3 init_position;
  /// Euler angles.
  Vector3 init_rotation;
  float fov = 0;
};

}  // namespace dusk::app
