/*
 * Turns the unlock state of the city's events into what the fog shaders read: global values, plus
 * quads that a camera renders into the mask for a short while. Awake takes the template that
 * MakeQuad clones, so it has to run before an event is unlocked. ResetFog and UnlockEvent fill
 * unlocked_, while HideEvents and DiscoverEvent switch quads and use anim_item_ for the animation
 * areas; such changes go through RefreshMask. ChangeLod and Fade write the same fade value, and a
 * running fade wins.
 */
#include "world/map/fog/city_fog.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "world/camera/world_camera.h"
#include "world/lod/lod_manager.h"

namespace dusk::world {
namespace {

constexpr const char* kMask = "Mask";
constexpr const char* kMaskScale = "MaskSclae";
constexpr const char* kLineColor = "LineColor";
constexpr const char* kLineWidth = "LineWithd";
constexpr const char* kOutLineStrength = "OutLineStrength";
constexpr const char* kMaskDake = "MaskDake";
constexpr const char* kMaskColor = "MaskColor";
constexpr const char* kLodFade = "CityFogLODFade";
constexpr const char* kUnlockBuildings = "_UNLOCK_ON";
constexpr const char* kUnlockRoads = "_UNLOCK_B_ON";
constexpr float kShownLineWidth = 0.78f;
constexpr const char* kEventOrArea = "hold only unlocked events and areas from 100001 to 100046";

ShaderValues& Globals() { return Shader::Globals(); }

Ref<Material> QuadMaterial(const SceneObject& quad) {
  const Ref<Renderer> renderer = quad.GetComponent<Renderer>();
  return renderer ? renderer->GetMaterial() : Ref<Material>();
}

/// Where a height lies from `low` (0) to `high` (1), clamped; in double, so that no difference of two floats
/// overflows. Equal heights divide by nothing: the ramp is then a step at that height.
float OutlineRamp(float height, float low, float high) {
  if (low == high) return height < low ? 0.0f : 1.0f;
  return static_cast<float>(std::clamp((double{height} - low) / (double{high} - low), 0.0, 1.0));
}

}  // namespace

void CityFogManager::Awake() {
  MonoSingleton::Awake();
  Globals().SetTexture(kMask, fog_mask);
  Globals().SetFloat(kMaskScale, MaskScale);
  Globals().SetColor(kLineColor, line_color);
  Globals().SetFloat(kLineWidth, line_width);
  Globals().SetFloat(kOutLineStrength, line_strength);
  Globals().SetFloat(kMaskDake, fog_dake);
  Globals().SetColor(kMaskColor, fog_color);
  if (const Ref<SceneObject> rig = SceneObject::Find("Root/CameraBrain"))
    camera_brain_ = Ref<Transform>(rig->GetTransform());
  Transform& transform = GetTransform();
  // The first child is the template for MakeQuad and is also shown or hidden as a quad of its own.
  // Without a child event_temp_ stays null, and MakeQuad throws.
  if (transform.ChildCount() > 0) {
    event_temp_ = Ref<SceneObject>(transform.GetChild(0).GetSceneObject());
    event_temp_->SetActive(false);
  }
}

void CityFogManager::Start() {
  LodManager::Instance().LodUpdateDispatcher().AddHandler<&CityFogManager::ChangeLod>(*this);
  listening_ = true;
}

void CityFogManager::OnDestroy() {
  if (listening_) LodManager::Instance().LodUpdateDispatcher().RemoveHandler<&CityFogManager::ChangeLod>(*this);
  listening_ = false;
  unlocked_ = {};
}

void CityFogManager::ChangeLod() {
  const Ref<WorldCamera> camera = WorldCamera::Leveled();
  Globals().SetFloat(kLodFade, camera && camera->CurrentLodLevel() != 0 ? 1.0f : 0.0f);
}

void CityFogManager::Update() {
  const Ref<Transform> rig = camera_brain_;
  if (!rig) return;
  const Vector3 position = rig->Position();
  // last_frame_camera_pos_ starts as NaN, which equals nothing, so the first frame with a rig
  // passes this test and publishes a width.
  if (position == last_frame_camera_pos_) return;
  last_frame_camera_pos_ = position;
  // With the default fields, heights up to 0.95 give width 0.76, heights from 1.122493 give 0.78,
  // and about 1.036, halfway, gives 0.77.
  Globals().SetFloat(kLineWidth, Lerp(line_len_min, line_width, OutlineRamp(position.y, camera_min_y, camera_max_y)));
}

void CityFogManager::ResetWorldPos(float world_pos_x, float world_pos_z) {
  Globals().SetFloat(kMaskScale, MaskScale);
  Globals().SetFloat("x", world_pos_x);
  Globals().SetFloat("z", world_pos_z);
}

void CityFogManager::RefreshScale() { Globals().SetFloat(kMaskScale, MaskScale); }

void CityFogManager::RefreshMask() {
  // A pending refresh is stopped first, or its end would switch the camera off too early for the
  // newer change. With changes at 0 s and 1 s the camera stays on until 3.1 s.
  StopRoutine(refresh_routine_);
  refresh_routine_ = StartRoutine(MaskRefresh());
}

Routine CityFogManager::MaskRefresh() {
  const Ref<Camera> camera = render_texture_camera;
  if (!camera) co_return;
  camera->SetEnabled(true);
  co_yield WaitForSeconds{kMaskRefreshSeconds};
  if (const Ref<Camera> still = render_texture_camera) still->SetEnabled(false);
}

// The unlock and broken flags must be set before the call, as both switches are worked out from
// them here. A fully unlocked city that is broken gets _UNLOCK_B_ON without _UNLOCK_ON, and the
// template quad is hidden.
void CityFogManager::SetShaderkeyWord() {
  Globals().SetKeyword(kUnlockBuildings, BuildingsUnlocked());
  Globals().SetKeyword(kUnlockRoads, RoadsUnlocked());
  if (event_temp_) event_temp_->SetActive(BuildingsUnlocked());
  RefreshMask();
}

void CityFogManager::SetIsCityInBrokenState(bool broken) {
  is_city_in_broken_state_ = broken;
  for (const auto& [id, quad] : unlocked_) quad->SetActive(!broken);
  SetShaderkeyWord();
}

void CityFogManager::DisableFog() {
  if (event_temp_) event_temp_->SetActive(true);
  RefreshMask();
}

void CityFogManager::EnableFog() {
  if (event_temp_) event_temp_->SetActive(false);
  RefreshMask();
}

Ref<SceneObject> CityFogManager::MakeQuad(int event_id) {
  if (!event_temp_)
    throw BadValue::Must("the object", "have a first child to clone for its event areas", "one without");
  const Ref<SceneObject> quad = Instantiate(*event_temp_, Ref<Transform>(GetTransform()));
  quad->GetTransform().SetLocalPosition(event_temp_->GetTransform().LocalPosition());
  quad->SetActive(true);
  const std::string name = std::to_string(event_id);
  quad->SetName(name);
  for (const Ref<Texture>& picture : FogTextures) {
    // The first picture in list order whose name contains the decimal id is taken. Without a match
    // the clone's main texture is left as it is.
    if (!picture || !Contains(picture->Name(), name)) continue;
    if (const Ref<Material> material = QuadMaterial(*quad)) material->SetMainTexture(picture);
    break;
  }
  return quad;
}

void CityFogManager::ResetFog(bool already_unlock_all, const std::vector<int>& event_ids, float world_pos_x,
                              float world_pos_z) {
  if (is_unlock_all_) return;
  if (already_unlock_all) {
    // Set before the call below, which reads it. No method here sets it back, so later calls stop
    // at the first line.
    is_unlock_all_ = true;
    SetShaderkeyWord();
    for (const auto& [id, quad] : unlocked_) quad->Destroy();
    unlocked_ = {};
    return;
  }
  if (event_ids.empty() || !unlocked_.empty()) return;
  RefreshMask();
  Globals().SetFloat("x", world_pos_x);
  Globals().SetFloat("z", world_pos_z);
  for (const int id : event_ids) {
    // A repeated id would otherwise clone a second quad that the map refuses, leaving it in the
    // scene untracked.
    if (unlocked_.contains(id)) continue;
    const Ref<SceneObject> quad = MakeQuad(id);
    unlocked_.try_emplace(id, quad);
    quad->SetActive(!is_city_in_broken_state_);
  }
}

void CityFogManager::UnlockEvent(int event_id) {
  if (unlocked_.contains(event_id)) return;
  const Ref<SceneObject> quad = MakeQuad(event_id);
  unlocked_.try_emplace(event_id, quad);
  quad->SetActive(!is_city_in_broken_state_);
  StartRoutine(Reveal(quad, 2));
}

// Fills the gaps in the range: with just 100003 unlocked it makes the other 45 quads. They come
// out visible, so hiding one area leaves the rest showing.
void CityFogManager::AddAnimItems() {
  for (int id = kFirstAnimArea; id <= kLastAnimArea; ++id) {
    if (unlocked_.contains(id) || anim_item_.contains(id)) continue;
    anim_item_.try_emplace(id, MakeQuad(id));
  }
}

void CityFogManager::HideEvents(const std::vector<int>& event_ids) {
  // Every id is checked first, so that a list that is refused changes nothing.
  for (const int id : event_ids) {
    if (!unlocked_.contains(id) && (id < kFirstAnimArea || id > kLastAnimArea))
      throw BadValue::Must("eventIds", kEventOrArea, ToText(id));
  }
  for (const int id : event_ids) {
    if (const auto found = unlocked_.find(id); found != unlocked_.end()) {
      found->second->SetActive(false);
      continue;
    }
    // An area that is not unlocked is hidden by leaving the whole-city look: keywords and template
    // go off, the areas get quads of their own, and this one is switched off. The lookup succeeds
    // because the id passed the range check and AddAnimItems covers that range.
    Globals().DisableKeyword(kUnlockBuildings);
    Globals().DisableKeyword(kUnlockRoads);
    if (event_temp_) event_temp_->SetActive(false);
    if (!anim_item_.contains(id)) AddAnimItems();
    anim_item_.at(id)->SetActive(false);
  }
  RefreshMask();
}

void CityFogManager::DiscoverEvent(const std::vector<int>& event_ids) {
  for (const int id : event_ids) {
    // Stricter than HideEvents: an area that is not unlocked must already have its quad, which
    // HideEvents makes.
    if (!unlocked_.contains(id) && !anim_item_.contains(id)) throw BadValue::Must("eventIds", kEventOrArea, ToText(id));
  }
  for (const int id : event_ids) {
    const auto found = unlocked_.find(id);
    const Ref<SceneObject>& quad = found != unlocked_.end() ? found->second : anim_item_.at(id);
    quad->SetActive(true);
    StartRoutine(Reveal(quad, 1));
  }
}

// Takes the quad by value, so that the coroutine holds its own reference across yields. Alpha
// follows the elapsed time: with a duration of 2, half a second in gives 0.25.
Routine CityFogManager::Reveal(Ref<SceneObject> quad, float duration) {
  RefreshMask();
  const Ref<Material> material = QuadMaterial(*quad);
  if (!material) co_return;
  constexpr Color kHidden{1, 1, 1, 0};
  for (float t = 0; t < duration; t += Time::DeltaTime()) {
    material->SetMainColor(Lerp(kHidden, Color::White(), t / duration));
    co_yield {};
  }
}

void CityFogManager::FadeIn(float time) { StartFade(1, 0, time); }
void CityFogManager::FadeOut(float time) { StartFade(0, 1, time); }

void CityFogManager::StartFade(float from, float to, float time) {
  // A finished fade goes on looping, so the old routine has to be stopped, or two would write the
  // same value.
  StopRoutine(fade_routine_);
  fade_routine_ = StartRoutine(Fade(from, to, time));
}

Routine CityFogManager::Fade(float from, float to, float time) {
  // A zero time writes nothing; as StartFade has stopped the previous fade, the value is left to
  // ChangeLod.
  if (time == 0) co_return;
  // A finished fade keeps its end value over whatever the detail levels write, until the next fade.
  for (float elapsed = 0;; elapsed += Time::DeltaTime()) {
    Globals().SetFloat(kLodFade, Lerp(from, to, Clamp01(elapsed / time)));
    co_yield {};
  }
}

void CityFogManager::HideLine() {
  line_width = 0;
  Globals().SetFloat(kLineWidth, 0);
}

void CityFogManager::ShowLine() {
  line_width = kShownLineWidth;
  // Written here as well as into line_width, because Update publishes the width only after the
  // camera has moved.
  Globals().SetFloat(kLineWidth, kShownLineWidth);
}

void NoCityFog::MaskIsWhite() {
  // Made on the first call, reused after that and released in OnDestroy. The manager sets the mask
  // only in Awake, so its refreshes do not undo this one.
  if (!white_) white_ = New<Texture>(Image(32, 32, {255, 255, 255, 255}));
  Shader::Globals().SetTexture(kMask, white_);
}

void NoCityFog::OnDestroy() {
  if (white_) white_->Destroy();
}

void CityCheck::Update() {
  if (!texture_) texture_ = New<Texture>(1, 1);
  texture_->SetPixel(0, 0, c);
  Shader::Globals().SetTexture(kMask, texture_);
}

void CityCheck::OnDestroy() {
  if (texture_) texture_->Destroy();
}

}  // namespace dusk::world
