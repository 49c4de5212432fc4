#pragma once
// The city's fog over the event areas that are still locked, kept as a mask texture that the city's shaders read.

#include "app/base/singleton.h"
#include "engine/core/ordered_map.h"
#include "engine/render/camera.h"
#include "engine/render/resources/material.h"

namespace dusk::world {

/// Each unlocked event (a numbered area of the city) gets a flat quad under the manager, a clone of its first child,
/// carrying the event's own mask picture; a mask camera renders the quads into the global "Mask" for 2.1 seconds
/// after each change. The manager also publishes the fog's look as globals, switches "_UNLOCK_ON" (buildings) and
/// "_UNLOCK_B_ON" (roads), reveals events with a fade of their quad, fades "CityFogLODFade" with the detail level and
/// narrows the fog's outline as the camera rig "Root/CameraBrain" comes down.
class CityFogManager final : public app::MonoSingleton<CityFogManager> {
 public:
  static constexpr int kFirstAnimArea = 100001;
  static constexpr int kLastAnimArea = 100046;
  static constexpr float kMaskRefreshSeconds = 2.1f;

  void ResetWorldPos(float world_pos_x, float world_pos_z);
  /// The first set-up: either the whole city is unlocked, or these events are. Later calls change nothing while
  /// quads exist, and nothing at all once the whole city is unlocked.
  void ResetFog(bool already_unlock_all, const std::vector<int>& event_ids, float world_pos_x, float world_pos_z);
  /// Reveals one event over 2 s; nothing for one already unlocked.
  void UnlockEvent(int event_id);
  /// Throws for an id that is neither unlocked nor one of the animation areas.
  void HideEvents(const std::vector<int>& event_ids);
  void DiscoverEvent(const std::vector<int>& event_ids);
  void RecoverFogState() { SetShaderkeyWord(); }
  void DisableFog();
  void EnableFog();
  /// Over `time` seconds, and then on every frame until the next fade.
  void FadeIn(float time);
  void FadeOut(float time);
  void HideLine();
  void ShowLine();
  void RefreshScale();
  void ChangeLod();

  bool IsCityInBrokenState() const { return is_city_in_broken_state_; }
  void SetIsCityInBrokenState(bool broken);
  bool IsUnlockAll() const { return is_unlock_all_; }
  bool BuildingsUnlocked() const { return is_unlock_all_ && !is_city_in_broken_state_; }
  bool RoadsUnlocked() const { return is_city_in_broken_state_ || is_unlock_all_; }
  const OrderedMap<int, Ref<SceneObject>>& Unlocked() const { return unlocked_; }
  const OrderedMap<int, Ref<SceneObject>>& AnimItems() const { return anim_item_; }
  const Ref<SceneObject>& EventTemplate() const { return event_temp_; }
  /// Whether the mask camera is rendering after a change.
  bool IsRefreshing() const { return static_cast<bool>(refresh_routine_) && !refresh_routine_.IsDone(); }

  std::vector<Ref<Texture>> FogTextures;
  Weak<Camera> render_texture_camera;
  Ref<Texture> fog_mask;
  float MaskScale = 5;
  Color line_color = Color::White();
  float line_width = 0.78f;
  float line_len_min = 0.76f;
  float line_strength = 0.7f;
  float fog_dake = 1;
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  Vector2 center_pos;
  /// The camera heights between which the outline narrows; heights that meet make a step at that height.
  float camera_min_y = 0.95f;
  float camera_max_y = 1.122493f;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RefreshMask();
  void SetShaderkeyWord();
  Ref<SceneObject> MakeQuad(int event_id);
  void AddAnimItems();
  void StartFade(float from, float to, float time);

  Routine MaskRefresh();
  Routine Reveal(Ref<SceneObject> quad, float duration);
  Routine Fade(float from, float to, float time);

  OrderedMap<int, Ref<SceneObject>> unlocked_;
  OrderedMap<int, Ref<SceneObject>> anim_item_;
  Ref<SceneObject> event_temp_;
  Weak<Transform> camera_brain_;
  Vector3 last_frame_camera_pos_{NAN, NAN, NAN};
  Routine fade_routine_;
  Routine refresh_routine_;
  bool is_unlock_all_ = false;
  bool is_city_in_broken_state_ = false;
  bool listening_ = false;
};

/// Replaces the city's mask with a plain white one, on request.
class NoCityFog final : public Component {
 public:
  void MaskIsWhite();

 private:
  void OnDestroy() override;

  Ref<Texture> white_;
};

/// Publishes a mask of one colour, every frame.
class CityCheck final : public Component {
 public:
  Color c = Color::White();

 private:
  void Update() override;
  void OnDestroy() override;

  Ref<Texture> texture_;
};

}  // namespace dusk::world
