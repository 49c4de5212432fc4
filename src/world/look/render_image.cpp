#include "world/look/render_image.h"

#include "app/lua/lua_system.h"
#include "app/pool/game_object_pool.h"
#include "engine/assets/asset_package.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/resources/material.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "world/look/scene_components.h"

namespace dusk::world {
namespace {

constexpr std::string_view kPlanarShadowLayer = "PlanarShadow";

int LayerNamed(const std::string& name) { return Layers::NameToLayer(name); }

/// The first camera on the object or below it, inactive ones too.
Ref<Camera> FirstCamera(const SceneObject& object) {
  const auto cameras = object.GetComponentsInChildren<Camera>(/*include_inactive=*/true);
  return cameras.empty() ? nullptr : cameras.front();
}

void SetLightMasks(const SceneObject& object, int layer) {
  const LayerMask mask = static_cast<LayerMask>(1U << (static_cast<uint32_t>(layer) % 32));
  for (const Ref<Light>& light : object.GetComponentsInChildren<Light>(/*include_inactive=*/true)) {
    light->culling_mask = mask;
  }
}

}  // namespace

Ref<RenderImage> RenderImage::Create(GraphWidget& holder) { return Create(holder, "", "", 0, 10, 1); }

Ref<RenderImage> RenderImage::Create(GraphWidget& holder, const std::string& mat_path, const std::string& camera_path,
                                     int render_layer, int hide_layer, float quality) {
  const Ref<RenderImage> image = new RenderImage(holder, render_layer, hide_layer, quality);
  image->SetUp(mat_path, camera_path);
  return image;
}

Ref<RenderImage> RenderImage::Create(GraphWidget& holder, const std::string& mat_path, const std::string& camera_path,
                                     const std::string& render_layer, const std::string& hide_layer, float quality) {
  return Create(holder, mat_path, camera_path, LayerNamed(render_layer), LayerNamed(hide_layer), quality);
}

RenderImage::RenderImage(GraphWidget& holder, int render_layer, int hide_layer, float quality)
    : render_layer_(render_layer),
      hide_layer_(hide_layer),
      holder_(&holder),
      width_(static_cast<int>(holder.Size().x * quality)),
      height_(static_cast<int>(holder.Size().y * quality)) {}

void RenderImage::SetUp(const std::string& mat_path, const std::string& camera_path) {
  GraphWidget& holder = *holder_;
  image_ = New<ImageWidget>();
  image_->SetSize(holder.Size());
  image_->SetPivot(holder.Pivot());
  holder.SetContent(image_.Get());
  if (!mat_path.empty()) {
    handle_ = Assets::LoadAssetSync<Material>(mat_path);
    if (const Ref<Material> material = handle_->Get<Material>()) image_->Part().material = material->Copy();
  }

  rig_handle_ = Assets::LoadAssetSync(camera_path.empty() ? kDefaultRig : camera_path);
  root_obj_ = rig_handle_->InstantiateSync();
  if (!root_obj_) throw BadValue("a camera rig", Value(camera_path.empty() ? kDefaultRig : camera_path));
  root_obj_->GetTransform().SetParent(nullptr);

  camera_ = FirstCamera(*root_obj_);
  camera_->culling_mask = Layers::MaskOf(render_layer_);
  camera_->SetEnabled(false);
  if (const Ref<Transform> reject = root_obj_->GetTransform().Find("RejectCamere")) {
    reject_camera_ = reject->GetComponent<Camera>();
  }
  root_ = root_obj_->GetTransform().Find("RenderImage");
  routine_host_ = root_->GetSceneObject().AddComponent<RoutineRunner>();
  SetLayer(root_->GetSceneObject(), hide_layer_);
  model_root_ = root_obj_->GetTransform().Find("RenderImage/model_root");
  background_ = root_obj_->GetTransform().Find("RenderImage/background");

  image_->Listener("AddedToStage").Add(*this, [this](WidgetEvent&) { OnAddedToStage(); });
  image_->Listener("RemovedFromStage").Add(*this, [this](WidgetEvent&) { OnRemovedFromStage(); });
  if (image_->OnStage()) {
    OnAddedToStage();
  } else {
    camera_->GetSceneObject().SetActive(false);
  }
}

void RenderImage::OnAddedToStage() {
  if (!render_texture_) CreateTexture();
  StartRendering(fps_);
  camera_->GetSceneObject().SetActive(true);
  Render();
}

void RenderImage::OnRemovedFromStage() {
  StopRendering();
  if (camera_) camera_->GetSceneObject().SetActive(false);
}

void RenderImage::CreateTexture() {
  render_texture_ = RenderTexture::GetTemporary(std::max(width_, 1), std::max(height_, 1), 24);
  image_->Part().SetTexture(render_texture_);
}

void RenderImage::StartRendering(int fps) {
  StopRendering();
  if (fps > 0 && routine_host_) timer_ = routine_host_->StartRoutine(RenderEvery(1.0f / static_cast<float>(fps)));
}

void RenderImage::StopRendering() {
  if (routine_host_) routine_host_->StopRoutine(timer_);
  timer_ = {};
}

Routine RenderImage::RenderEvery(float seconds) {
  while (true) {
    co_yield WaitForSeconds{seconds};
    Render();
  }
}

void RenderImage::SetFps(int fps) {
  fps_ = fps;
  StartRendering(fps);
}

void RenderImage::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  StopRendering();
  Render();
  if (!mute) StartRendering(fps_);
}

void RenderImage::Render() {
  if (!camera_ || !camera_->GetSceneObject().ActiveInHierarchy() || !render_texture_) return;
  MoveLayers(true);
  camera_->target_texture = render_texture_;
  Graphics::Clear(*render_texture_, Color::Clear());
  camera_->Render();
  MoveLayers(false);
}

void RenderImage::MoveLayers(bool to_render) {
  SetLayer(root_->GetSceneObject(), to_render ? render_layer_ : hide_layer_);
}

void RenderImage::SetLayer(SceneObject& object, int layer) {
  object.SetLayerOfTree(layer);
  SetLightMasks(object, layer);
}

void RenderImage::LoadModel(const std::string& bundle_name, const std::string& asset_name, SceneObject* model) {
  UnloadModel();
  if (const Ref<app::ILuaSystem> lua = Facade<app::ILuaSystem>::That(); lua && lua->LuaEnv()) {
    if (const Function undo = app::FunctionIn(lua->LuaEnv()->Globals(), "Undo"))
      undo.Call(std::array{ToValue(Ref<SceneObject>(model))});
  }
  if (!IsLive(model)) {
    model_handle_ = Assets::LoadAssetSync(bundle_name + "/" + asset_name);
    model_ = model_handle_->InstantiateSync(model_root_);
    if (model_) model_->GetTransform().SetParent(model_root_, /*keep_world_pose=*/false);
  } else {
    model_ = model;
    model_->GetTransform().SetParent(model_root_, /*keep_world_pose=*/false);
    if (model_->GetTransform().ChildCount() > 0) {
      SceneObject& first = model_->GetTransform().GetChild(0).GetSceneObject();
      if (const Ref<Renderer> renderer = first.GetComponent<Renderer>(); renderer && renderer->SharedMaterial()) {
        renderer->SharedMaterial()->SetFloat("_StencilComp", 7);
      }
    }
  }
  // Until the next render it hides with the rest of the rig.
  if (model_) MoveLayers(false);
}

void RenderImage::UnloadModel() {
  if (model_) app::GameObjectSpawnHandleExtensions::Restore(model_);
  model_ = nullptr;
  if (model_handle_) model_handle_->Release();
  model_handle_ = nullptr;
}

void RenderImage::FadeToColor(const std::string& key, Color color, float duration) {
  if (routine_host_) routine_host_->StopAllRoutines();
  timer_ = {};
  if (!root_ || !root_->GetSceneObject().ActiveInHierarchy() || !image_ || !image_->Part().material) return;
  fade_ = routine_host_->StartRoutine(Fade(key, color, duration));
  // Stopping every routine of the rig stopped the rendering too; it goes on.
  if (image_->OnStage() && !Mute()) StartRendering(fps_);
}

Routine RenderImage::Fade(std::string key, Color color, float duration) {
  if (duration <= 0) co_return;
  const Ref<Material> material = image_->Part().material;
  const Color start = material->GetColor(key);
  for (float t = 0; t < duration;) {
    t += Time::DeltaTime();
    material->SetColor(key, Lerp(start, color, Clamp01(t / duration)));
    co_yield WaitForEndOfFrame();
  }
}

void RenderImage::Dispose() {
  if (handle_) handle_->Release();
  handle_ = nullptr;
  StopRendering();
  UnloadModel();
  if (root_obj_) app::GameObjectSpawnHandleExtensions::Restore(root_obj_);
  root_obj_ = nullptr;
  if (rig_handle_) rig_handle_->Release();
  rig_handle_ = nullptr;
  RenderTexture::ReleaseTemporary(render_texture_.Get());
  render_texture_ = nullptr;
  if (const Ref<GraphWidget> holder = holder_) holder->SetContent(nullptr);
  if (image_) image_->Dispose();
  image_ = nullptr;
  camera_ = nullptr;
  routine_host_ = nullptr;
}

Ref<RenderImageRestoreLayer> RenderImageRestoreLayer::Create(GraphWidget& holder, const std::string& mat_path,
                                                             const std::string& camera_path, int render_layer,
                                                             int hide_layer, float quality) {
  const Ref<RenderImageRestoreLayer> image = new RenderImageRestoreLayer(holder, render_layer, hide_layer, quality);
  image->SetUp(mat_path, camera_path);
  image->GetCamera()->culling_mask = Layers::MaskOf(render_layer) | Layers::MaskOf(LayerNamed("PlanarShadow"));
  return image;
}

Ref<RenderImageRestoreLayer> RenderImageRestoreLayer::Create(GraphWidget& holder, const std::string& mat_path,
                                                             const std::string& camera_path,
                                                             const std::string& render_layer,
                                                             const std::string& hide_layer, float quality) {
  return Create(holder, mat_path, camera_path, LayerNamed(render_layer), LayerNamed(hide_layer), quality);
}

void RenderImageRestoreLayer::MoveLayers(bool to_render) {
  const int shadow_layer = LayerNamed(std::string(kPlanarShadowLayer));
  for (const Ref<Transform>& part : root_->GetComponentsInChildren<Transform>(/*include_inactive=*/true)) {
    SceneObject& object = part->GetSceneObject();
    if (object.Layer() == shadow_layer) continue;
    if (to_render) {
      original_layer_dics_.try_emplace(object.InstanceId(), object.Layer());
      object.SetLayer(render_layer_);
    } else if (const auto found = original_layer_dics_.find(object.InstanceId()); found != original_layer_dics_.end()) {
      object.SetLayer(found->second);
    }
  }
  SetLightMasks(root_->GetSceneObject(), to_render ? render_layer_ : hide_layer_);
}

}  // namespace dusk::world
