/*
 * Applies the zoom of the world map to scene objects, materials, shader values, cameras and
 * interface pages. `LodManager` stores the new state and then calls `UpdateLod` on each zoom
 * change, followed by `OnLodChange` if the level moved; both read that state through the static
 * getters of `LodBase`. Delayed shows, hides and fades are routines of the component, so a new
 * level stops the old ones before it decides again. An override of `OnLodChange` that does not
 * call the base leaves `hides` alone unless it handles them itself. `LodTintColorDxf` and
 * `FocusIn` also work in `Update`, the latter writing a limit back to the camera.
 */
#include "world/lod/lod_components.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/resources/shader.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "world/camera/world_camera.h"
#include "world/map/positions/map_positions.h"

namespace dusk::world {
namespace {

bool Has(HideType set, HideType bit) { return (static_cast<int>(set) & static_cast<int>(bit)) != 0; }

/// Where the DxF lies across a DxF range, from 0 at its first end to 1 at its second, which may be the lower. A range
/// of no width is a step at its one value.
float Across(Vector2 range, float dxf) {
  // Equal ends would divide by zero below, so they are settled here.
  if (range.y == range.x) return dxf < range.x ? 0.0f : 1.0f;
  // The signs cancel when the range runs downwards: for 20 to 10, a DxF of 12.5 gives -7.5 / -10 =
  // 0.75. Values past either end are held at 0 or 1.
  return Clamp01((dxf - range.x) / (range.y - range.x));
}

}  // namespace

// The base: show and hide by level.

void LodBase::Awake() {
  if (hides_setting_method != SetMethod::SetPosition) return;
  origin_position_.clear();
  for (const Ref<SceneObject>& hide : hides) {
    // A null entry still takes a place, as `ShowObjects` pairs positions with `hides` by index.
    origin_position_.push_back(hide ? hide->GetTransform().LocalPosition() : Vector3());
  }
}

// Adding a handler also calls it at once, so `UpdateLod` runs first, then `OnLodChange`, and
// `OnHandlerAdd` last. A subclass must have ready by then whatever those two read. The handlers
// are registered as methods of `LodBase` and reach the overrides by virtual call; `OnDisable` must
// name the same owner and methods, since removal matches on that pair.
void LodBase::OnEnable() {
  Lod().LodUpdateDispatcher().AddHandler<&LodBase::UpdateLod>(static_cast<LodBase&>(*this));
  Lod().LodChangeDispatcher().AddHandler<&LodBase::OnLodChange>(static_cast<LodBase&>(*this));
  OnHandlerAdd();
}

void LodBase::OnDisable() {
  Lod().LodUpdateDispatcher().RemoveHandler<&LodBase::UpdateLod>(static_cast<LodBase&>(*this));
  Lod().LodChangeDispatcher().RemoveHandler<&LodBase::OnLodChange>(static_cast<LodBase&>(*this));
  OnHandlerRemove();
}

float LodBase::PercentInRange() const {
  const Ref<WorldCamera> camera = WorldCamera::Instance();
  if (!camera || !camera->camera_lod_setting) return 0;
  return camera->camera_lod_setting->GetPercentByDxf(camera->CameraDxF(), range);
}

void LodBase::OnLodChange() {
  if (hides.empty()) return;
  // A wait begun for an earlier level must not show or hide anything after this one has been
  // decided.
  StopAllRoutines();
  const int level = Level();
  if (InRange(level)) {
    delay <= 0 ? Show() : ShowAfter(delay);
  } else if (hide_delay > 0 && level == to_layer && InRange(PrevLevel())) {
    if (transition) {
      // Switching an active object on again would change nothing, so it goes off first to start
      // afresh.
      if (transition->ActiveSelf()) transition->SetActive(false);
      transition->SetActive(true);
    }
    HideAfter(hide_delay);
  } else {
    Hide();
  }
}

void LodBase::ShowAfter(float seconds) {
  if (GetSceneObject().ActiveInHierarchy()) StartRoutine(Later(seconds, true));
}

void LodBase::HideAfter(float seconds) {
  if (GetSceneObject().ActiveInHierarchy()) StartRoutine(Later(seconds, false));
}

Routine LodBase::Later(float seconds, bool show) {
  co_yield WaitForSeconds{seconds};
  // `Show` stops all routines, this one included, so nothing may follow it here.
  show ? Show() : Hide();
}

void LodBase::Show() {
  StopAllRoutines();
  ShowObjects();
}

void LodBase::ShowObjects() {
  // Showing an object runs its handlers, which may give this component other objects: the walk keeps its own list.
  const std::vector<Ref<SceneObject>> objects = hides;
  for (size_t i = 0; i < objects.size(); ++i) {
    SceneObject* hide = objects[i].Live();
    if (!hide) continue;
    if (!hide->ActiveSelf()) hide->SetActive(true);
    // `hides` may have grown since `Awake` recorded the positions; objects beyond the record stay
    // where they are.
    if (hides_setting_method == SetMethod::SetPosition && i < origin_position_.size()) {
      hide->GetTransform().SetLocalPosition(origin_position_[i]);
    }
  }
}

void LodBase::Hide() {
  const std::vector<Ref<SceneObject>> objects = hides;
  for (const Ref<SceneObject>& each : objects) {
    SceneObject* hide = each.Live();
    if (!hide) continue;
    if (hides_setting_method == SetMethod::SetPosition) {
      // Under `SetPosition` the object stays active and is only moved far away, so `ShowObjects`
      // has to put it back.
      hide->GetTransform().SetLocalPosition(invalid_pos_);
    } else if (hide->ActiveSelf()) {
      hide->SetActive(false);
    }
  }
}

// By DxF.

void LodDxf::UpdateLod() {
  const float d = Dxf();
  if (d < dxf_range.x || d > dxf_range.y) {
    // The two flags make each crossing act once. While a delayed hide waits, further changes
    // outside the range return here and do not restart the wait.
    if (trigger_hide_) return;
    trigger_hide_ = true;
    trigger_show_ = false;
    // With a range of 10 to 20 and `HideType::Up`, a DxF of 25 waits for `hide_delay`, while 5
    // hides at once.
    const bool waits =
        (Has(hide_type, HideType::Down) && d < dxf_range.x) || (Has(hide_type, HideType::Up) && d > dxf_range.y);
    if (hide_type != HideType::None && hide_delay > 0 && waits) {
      StopAllRoutines();
      HideAfter(hide_delay);
    } else {
      Hide();
    }
    return;
  }
  if (trigger_show_) return;
  // `Show` also stops a delayed hide that is still waiting, so a quick return into the range keeps
  // the objects visible.
  Show();
  trigger_hide_ = false;
  trigger_show_ = true;
}

void LodEdge::UpdateLod() {
  const int level = Level();
  const auto count = static_cast<int>(levels.size());
  // A level without an entry in the list leaves the material with its last values.
  if (!material || level < 0 || count < level + 1) return;
  const Vector4 here = levels[static_cast<size_t>(level)];
  // The last entry has no next one to blend towards, so it is written as it stands. With three
  // entries, level 2 ends here and level 1 blends entries 1 and 2.
  if (count == level + 1) {
    material->SetFloat("_Extend", here.w);
    material->SetVector("_Range", Vector4(here.x, here.y, here.z, 0));
    return;
  }
  const Vector4 next = levels[static_cast<size_t>(level) + 1];
  const float t = SegPercent();
  material->SetFloat("_Extend", Lerp(here.w, next.w, t));
  material->SetVector("_Range", Lerp(Vector4(here.x, here.y, here.z, 0), Vector4(next.x, next.y, next.z, 0), t));
}

// Troop formations.

void LodFormation::Awake() {
  LodBase::Awake();
  for (const Ref<SceneObject>& hide : hides) {
    if (!hide) continue;
    for (const Ref<SpriteRenderer>& sprite : hide->GetComponentsInChildren<SpriteRenderer>(true)) {
      sprites_.push_back(sprite);
      colors_.push_back(sprite->color);
      // Only the alpha differs from the original colour, so a fade changes opacity and not hue.
      // The three lists share one index.
      fade_out_colors_.push_back(Color(sprite->color.r, sprite->color.g, sprite->color.b, 0));
    }
  }
}

// Replaces the base's rule altogether: `delay` serves both directions here, and `hide_delay`,
// `to_layer` and `transition` play no part.
void LodFormation::OnLodChange() {
  if (hides.empty()) return;
  StopAllRoutines();
  const bool active = GetSceneObject().ActiveInHierarchy();
  if (InRange(Level())) {
    if (delay <= 0) {
      Show();
    } else if (active) {
      StartRoutine(FadeIn());
    }
  } else if (delay <= 0) {
    Hide();
  } else if (active) {
    StartRoutine(FadeOut());
  }
}

void LodFormation::Paint(float t, bool in) {
  for (size_t i = 0; i < sprites_.size(); ++i) {
    // A sprite that has gone is skipped rather than erased, which keeps the lists in step.
    if (!sprites_[i]) continue;
    sprites_[i]->color = in ? Lerp(fade_out_colors_[i], colors_[i], t) : Lerp(colors_[i], fade_out_colors_[i], t);
  }
}

Routine LodFormation::FadeIn() {
  // A show stops the component's routines, this one among them.
  ShowObjects();
  for (float elapsed = 0; elapsed < delay;) {
    // Time is added before painting, so the last pass paints with t at 1 or more. With a delay of
    // 1 and frames of 0.4, t is 0.4, 0.8 and 1.2.
    elapsed += Time::DeltaTime();
    Paint(elapsed / delay, true);
    co_yield WaitForEndOfFrame{};
  }
}

Routine LodFormation::FadeOut() {
  for (float elapsed = 0;;) {
    // Tested before painting, so the last painted step stays for a frame before the objects are
    // hidden.
    if (elapsed >= delay) {
      Hide();
      co_return;
    }
    elapsed += Time::DeltaTime();
    Paint(elapsed / delay, false);
    co_yield WaitForEndOfFrame{};
  }
}

// Shader values.

void LodShaderParamAnimation::OnLodChange() {
  StopAllRoutines();
  const bool now = InRange(Level());
  const bool before = InRange(PrevLevel());
  // Only crossing an edge of the range fades. A change of level that stays on one side writes the
  // end value directly, which also settles a fade stopped above.
  if (now != before) {
    if (GetSceneObject().ActiveInHierarchy()) StartRoutine(Fade(now));
    return;
  }
  Shader::Globals().SetFloat(property_name, now ? 1.0f : 0.0f);
}

Routine LodShaderParamAnimation::Fade(bool up) {
  // Without a duration the division below would have a zero divisor, so the end value is written
  // at once.
  if (duration <= 0) {
    Shader::Globals().SetFloat(property_name, up ? 1.0f : 0.0f);
    co_return;
  }
  // The last value written is the last sample inside the duration.
  for (float t = up ? 0 : duration; up ? t <= duration : t >= 0;) {
    Shader::Globals().SetFloat(property_name, Clamp01(t / duration));
    t += up ? Time::DeltaTime() : -Time::DeltaTime();
    co_yield {};
  }
}

int LodShaderParam::PropertyId() const { return Shader::PropertyToID(property_name); }

float LodShaderParam::Value() const {
  // With a `param_range` of 2 to 6, a quarter of the way along the segment gives 3.
  return InRange(Level()) ? LerpUnclamped(param_range.x, param_range.y, SegPercent()) : invalid;
}

void LodShaderParam::UpdateLod() { Shader::Globals().SetFloat(property_name, Value()); }

void LodMaterialParam::UpdateLod() {
  if (material) material->SetFloat(property_name, Value());
}

// Materials.

void LodMaterialDxf::Awake() {
  LodBase::Awake();
  renderer_ = GetComponent<Renderer>();
}

void LodMaterialDxf::UpdateLod() {
  const float d = Dxf();
  // Both ends count and the first match wins: with 0 to 10 before 10 to 20, a DxF of 10 takes the
  // first entry. In a gap between entries the renderer keeps what it has.
  const auto chosen = std::ranges::find_if(materials, [&](const Entry& e) { return e.range.x <= d && d <= e.range.y; });
  if (chosen == materials.end() || !renderer_) return;
  if (index <= 0) {
    // Leaving here also keeps `on_material_change` from being raised again when the right material
    // is already in place.
    if (renderer_->SharedMaterial() == chosen->material) return;
    if (!manual_set_mat) renderer_->SetSharedMaterial(chosen->material);
  } else {
    // The slots are read as a list, changed in one place and handed back whole, so the other slots
    // keep their materials.
    std::vector<Ref<Material>> slots = renderer_->SharedMaterials();
    const auto slot = static_cast<size_t>(index);
    if (slot >= slots.size() || slots[slot] == chosen->material) return;
    slots[slot] = chosen->material;
    renderer_->SetSharedMaterials(std::move(slots));
  }
  on_material_change(chosen->material);
}

void LodMaterial::Awake() {
  LodBase::Awake();
  renderer_ = GetComponent<Renderer>();
}

void LodMaterial::OnLodChange() {
  LodBase::OnLodChange();
  const int level = Level();
  if (!renderer_ || level < 0 || level >= static_cast<int>(materials.size())) return;
  // An empty entry leaves the previous level's material in place.
  if (const Ref<Material>& material = materials[static_cast<size_t>(level)]) renderer_->SetSharedMaterial(material);
}

void LodGround::OnLodChange() {
  LodBase::OnLodChange();
  if (!ground) return;
  const Ref<Renderer> renderer = ground->GetComponent<Renderer>();
  if (!renderer) return;
  const int level = Level();
  const float x = level <= 0 ? 550.0f : level == 1 ? 200.0f : 100.0f;
  renderer->GetMaterial()->SetTextureScale("_MainTex", {x, x});
}

void LodTiling::UpdateLod() {
  if (!InRange(Level())) return;
  const float s = LerpUnclamped(static_cast<float>(tiling_range.x), static_cast<float>(tiling_range.y), SegPercent());
  for (const Ref<Renderer>& renderer : mesh_renderers) {
    if (renderer) renderer->GetMaterial()->SetTextureScale("_MainTex", {s, s});
  }
}

void LodTintColor::UpdateLod() {
  const int level = Level();
  // Outside the range the ends are set outright, since the segment's share says nothing about the
  // range there.
  const float t = level < range.x ? 0 : level > range.y ? 1 : SegPercent();
  const Color color = Lerp(start, end, t);
  for (const Ref<Material>& material : materials) {
    if (material) material->SetColor(color_property_name, color);
  }
}

void LodTintColorDxf::UpdateLod() {
  const Color blend = Lerp(start, end, Across(dxf_range, Dxf()));
  // Alpha is scaled with the rest: white at a ratio of 0.5 becomes 0.5 in all four channels.
  const Color color(blend.r * ratio_, blend.g * ratio_, blend.b * ratio_, blend.a * ratio_);
  for (const Ref<Material>& material : materials) {
    if (material) material->SetColor(color_property_name, color);
  }
}

void LodTintColorDxf::Update() {
  const Ref<WorldCamera> camera = WorldCamera::Instance();
  if (!camera || affect_distance <= 0) return;
  float best = std::numeric_limits<float>::max();
  float radius = 0;
  for (const Ref<ViewRange>& range : ViewRange::ViewRanges()) {
    const Vector3 apart = range->worldPos - camera->ViewCenter();
    const float squared = glm::dot(apart, apart);
    // Squares are compared, so a root is taken just once, after the loop.
    if (squared < best && range->enterIn) {
      best = squared;
      radius = range->viewRadius;
    }
  }
  // Inside the view circle the difference is negative and clamps to 0, giving a full tint. A view
  // 25 from the centre of a range with radius 5 and an `affect_distance` of 40 gives 1 - 20 / 40 =
  // 0.5. With no range to enter, `best` is still the largest float and the ratio is 0.
  ratio_ = 1 - Clamp01((std::sqrt(best) - radius) / affect_distance);
}

void FocusIn::Update() {
  const Ref<WorldCamera> camera = world_camera_;
  if (!camera) return;
  const Vector3 center = camera->ViewCenter();
  std::optional<float> least;
  for (const Ref<ViewRange>& range : ViewRange::ViewRanges()) {
    if (!range->enterIn || !range->FocusOn()) continue;
    // The range's own height is dropped, so it is measured as a point on the ground.
    const float d = glm::distance(Vector3(range->worldPos.x, 0, range->worldPos.z), center);
    const float v =
        Lerp(range->additionDistance, addition_distance, Across({range->focusRadius, range->cameraRadius}, d));
    // Where several ranges apply, the smallest limit wins. With a focus radius of 10, a camera
    // radius of 30 and a distance of 20, limits of 4 and 8 blend to 6.
    least = least ? std::min(*least, v) : v;
  }
  if (!least) return;
  camera->SetAdditionMinDistance(*least);
  // A limit past the farthest level is met there, where the camera then rests.
  if (*least > camera->CameraDxF()) camera->SetDxf(*least);
}

// Transforms, animators and cameras.

void LodScaleDxf::UpdateLod() {
  const Vector3 scale = Lerp(start, end, Across(dxf_range, Dxf()));
  for (const Ref<Transform>& transform : transforms) {
    if (transform) transform->SetLocalScale(scale);
  }
}

// The new factors take effect at once, without waiting for the next zoom change.
void LodDistance::SetFactor(float x, float y, float z, float pow, float pow_factor) {
  factor_ = {x, y, z};
  pow_ = pow;
  pow_factor_ = pow_factor;
  UpdateLod();
}

void LodDistance::UpdateLod() {
  // With factors x 2, y 0.1, z 1, a power of 2 and a power factor of -3, a distance of 5 gives 1 +
  // 2 × 2² + 0.5 = 9.5.
  const float a = use_camera_distance ? Lod().LodUpdate().camera_distance : Dxf();
  // A power of a negative base is no number; like any scale below nothing it is none, never a scale of no number. One
  // past a float's range is the largest a float holds, which a mask of 0 still takes to 0.
  const float s = std::fmin(std::fmax(factor_.z + factor_.x * std::pow(a + pow_factor_, pow_) + a * factor_.y, 0.0f),
                            std::numeric_limits<float>::max());
  IScaler& target = scaler ? *scaler : static_cast<IScaler&>(*this);
  target.SetScale(s * mask);
}

void LodAnimator::UpdateLod() {
  // The value runs over the whole range of levels, not over the present segment.
  if (animator && InRange(Level())) animator->SetFloat(var_name, PercentInRange());
}

void LodDepthCapture::Awake() {
  LodBase::Awake();
  // Must be read before `OnLodChange` first writes to the asset, or the value given back in
  // `OnDestroy` would be this component's own.
  if (render_pipeline_asset) supports_camera_depth_texture_ = render_pipeline_asset->supports_camera_depth_texture;
}

void LodDepthCapture::OnDestroy() {
  if (render_pipeline_asset && supports_camera_depth_texture_) {
    render_pipeline_asset->supports_camera_depth_texture = *supports_camera_depth_texture_;
  }
}

void LodDepthCapture::OnLodChange() {
  if (render_pipeline_asset) render_pipeline_asset->supports_camera_depth_texture = InRange(Level());
}

void LodCamera::Awake() {
  LodBase::Awake();
  world_camera = GetComponent<Camera>();
}

void LodCamera::OnLodChange() {
  LodBase::OnLodChange();
  if (world_camera) world_camera->clear = Level() > 1 ? CameraClear::Depth : CameraClear::Color;
}

// Decluttering.

void LodGroup::Awake() {
  LodBase::Awake();
  group_ = GetComponent<GroupManager>();
  // A joining item raises this event, and `UpdateGroup` then fits it to the present zoom without
  // waiting for the camera to move.
  if (group_) group_->on_group_change.Add(*this, &LodGroup::UpdateGroup);
}

void LodGroup::OnDestroy() {
  if (group_) group_->on_group_change.Remove(*this);
}

void LodGroup::Reset() {
  if (group_) group_->SetScale(1, max_scale, true);
}

void LodGroup::UpdateLod() {
  if (!group_) return;
  const int level = Level();
  if (level < range.x) {
    // Closer than the range, items have their plain size and none is hidden.
    group_->SetScale(1, max_scale, true);
  } else if (level <= range.y) {
    // Halfway through the range with a `max_scale` of 7, the scale is 0.5 × 6 + 1 = 4. Above the
    // range the scale is constant, so `OnLodChange` sets it once on arrival.
    group_->SetScale(Scale(), max_scale, false);
  }
}

void LodGroup::OnLodChange() {
  LodBase::OnLodChange();
  if (!group_) return;
  const int level = Level();
  if (level < range.x) {
    group_->SetScale(1, max_scale, true);
  } else if (level > range.y) {
    group_->SetScale(max_scale, max_scale, false);
  }
}

void LodGroup::UpdateGroup() {
  if (!group_) return;
  if (Level() < range.x) return group_->SetScale(1, max_scale, true);
  // The zoom may be the same as in the last pass; forgetting that scale makes the manager run
  // again and take in the new item.
  group_->ResetScale();
  group_->SetScale(Scale(), max_scale, false);
}

// The interface.

void LodUiController::SetComponent(const Ref<ComponentWidget>& component) {
  component_ = component;
  // The page is not set here; the new controller gets it from the next `UpdateLod`.
  controller_ = component ? component->GetController(Controller) : nullptr;
}

void LodUiController::SetDxf(float min, float max) {
  dxf_range = {min, max};
  UpdateLod();
}

void LodUiController::UpdateLod() {
  if (!controller_) return;
  const float d = Dxf();
  const std::string page = d < dxf_range.x || d > dxf_range.y ? Out : In;
  // The page is selected only when it differs, so zooming within one side does not select it
  // again.
  if (controller_->SelectedPage() != page) controller_->SetSelectedPage(page);
}

void LodUiController::OnHandlerRemove() {
  // Runs when the component is disabled, after its handlers are removed. Only the "in" page is
  // reset; "out" stays selected.
  if (controller_ && controller_->SelectedPage() == In) controller_->SetSelectedPage(None);
}

}  // namespace dusk::world
