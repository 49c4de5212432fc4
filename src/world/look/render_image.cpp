/*
 * Loads a camera rig, renders it into a temporary texture and shows that texture through an image
 * widget placed in a holder. `Create` checks its arguments, then `SetUp` builds the widget and the
 * rig; from there the stage events switch rendering on and off. A routine on the rig calls
 * `Render` at the chosen rate, and each render moves the rig's parts to the render layer, draws,
 * and moves them back. Models and backgrounds are put under fixed children of the rig, so they
 * take part in that move. `Dispose` undoes the whole, and also cleans up after a failed build.
 */
#include "world/look/render_image.h"

#include "app/lua/lua_system.h"
#include "app/pool/game_object_pool.h"
#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/image.h"
#include "engine/render/resources/material.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "world/look/scene_components.h"

namespace dusk::world {
namespace {

constexpr std::string_view kPlanarShadowLayer = "PlanarShadow";
constexpr std::string_view kFullScreenShader = "Game/FullScreen";

int LayerNamed(const std::string& name) { return Layers::NameToLayer(name); }

/// The first camera on the object or below it, inactive ones too.
Ref<Camera> FirstCamera(const SceneObject& object) {
  // When there are several, the first in the order of the search wins.
  const auto cameras = object.GetComponentsInChildren<Camera>(/*include_inactive=*/true);
  return cameras.empty() ? nullptr : cameras.front();
}

/// Within `area` of texture coordinates, the part from `low` to `high` of it on each axis.
Rect Within(Rect area, Vector2 low, Vector2 high) {
  // The interpolation is unclamped, so shares below 0 or above 1 reach outside `area` at the same
  // scale. In an area from 0.5 to 1, a share of 0.25 gives 0.625.
  return Rect::FromCorners({LerpUnclamped(area.x, area.Max().x, low.x), LerpUnclamped(area.y, area.Max().y, low.y)},
                           {LerpUnclamped(area.x, area.Max().x, high.x), LerpUnclamped(area.y, area.Max().y, high.y)});
}

// A rectangle wholly outside collapses to zero width or height at the nearest edge.
Rect Clipped(Rect rect, Vector2 size) {
  return Rect::FromCorners(glm::clamp(rect.Min(), Vector2(0), size), glm::clamp(rect.Max(), Vector2(0), size));
}

void SetLightMasks(const SceneObject& object, int layer) {
  // The remainder keeps the shift within the 32 bits of the mask, as a shift by 32 or more is
  // undefined. Layer 10 gives 1024. The mask a light had before is overwritten, not remembered.
  const LayerMask mask = static_cast<LayerMask>(1U << (static_cast<uint32_t>(layer) % 32));
  for (const Ref<Light>& light : object.GetComponentsInChildren<Light>(/*include_inactive=*/true)) {
    light->culling_mask = mask;
  }
}

/// The layer of that name; a name that is none is refused, naming the parameter.
int LayerOf(std::string_view parameter, const std::string& name) {
  const int layer = LayerNamed(name);
  if (!Layers::IsValid(layer)) throw BadValue::Must(parameter, "name a layer", Value(name).Description());
  return layer;
}

void CheckLayer(std::string_view parameter, int layer) {
  if (!Layers::IsValid(layer)) {
    throw BadValue(Format("{0} must lie from 0 to {1}, got {2}", parameter, Layers::kCount - 1, layer));
  }
}

}  // namespace

Ref<RenderImage> RenderImage::Create(GraphWidget& holder) { return Create(holder, "", "", 0, 10, 1); }

Ref<RenderImage> RenderImage::Create(GraphWidget& holder, const std::string& mat_path, const std::string& camera_path,
                                     int render_layer, int hide_layer, float quality) {
  // The build waits until the constructor has finished: it can render at once, and a call of the
  // virtual `MoveLayers` from the base constructor would not reach the derived class's version.
  const Ref<RenderImage> image = new RenderImage(holder, render_layer, hide_layer, quality);
  image->SetUp(mat_path, camera_path);
  return image;
}

Ref<RenderImage> RenderImage::Create(GraphWidget& holder, const std::string& mat_path, const std::string& camera_path,
                                     const std::string& render_layer, const std::string& hide_layer, float quality) {
  // Both names are resolved before anything is built, so an unknown one throws and leaves nothing
  // to clean up.
  return Create(holder, mat_path, camera_path, LayerOf("renderLayer", render_layer), LayerOf("hideLayer", hide_layer),
                quality);
}

// Refuses bad layers and too large a texture before the rig is loaded. Sizes are cut down to whole
// pixels: a holder of 301 x 200 at quality 0.5 gives 150 x 100. Sizes of 0 or less pass here and
// are raised to 1 in `CreateTexture`.
RenderImage::RenderImage(GraphWidget& holder, int render_layer, int hide_layer, float quality)
    : render_layer_(render_layer),
      hide_layer_(hide_layer),
      holder_(&holder),
      width_(Truncate<int>(holder.Size().x * quality)),
      height_(Truncate<int>(holder.Size().y * quality)) {
  CheckLayer("renderLayer", render_layer);
  CheckLayer("hideLayer", hide_layer);
  if (width_ > Image::kMaxSide || height_ > Image::kMaxSide) {
    throw BadValue::Must("quality", Format("make a texture of at most {0} a side", Image::kMaxSide),
                         Format("{0}, which makes {1} x {2}", ToText(quality), width_, height_));
  }
}

void RenderImage::SetUp(const std::string& mat_path, const std::string& camera_path) {
  // A rig that cannot be used goes, and with it all that was made for it: nothing is left in the scene that no one
  // owns.
  try {
    Build(mat_path, camera_path);
  } catch (...) {
    // `Dispose` has to cope with a rig that is built only in part. If the holder has not yet
    // received the new image, its present content stays.
    Dispose();
    throw;
  }
}

// Checks come before use: the material and the rig with its required children are verified first,
// and the holder's content is replaced near the end. The two `refuse_` helpers always throw, so
// the code after them can rely on what they checked.
void RenderImage::Build(const std::string& mat_path, const std::string& camera_path) {
  GraphWidget& holder = *holder_;
  image_ = New<ImageWidget>();
  image_->SetSize(holder.Size());
  image_->SetPivot(holder.Pivot());
  if (!mat_path.empty()) {
    // A location that names nothing is refused here, in the call, before the loader would log it; one that names
    // something else, once it is loaded.
    const auto refuse_material = [&] {
      throw BadValue::Must("matPath", "name a material", Value(mat_path).Description());
    };
    if (!Assets::HasLocation(mat_path)) refuse_material();
    handle_ = Assets::LoadAssetSync<Material>(mat_path);
    const Ref<Material> material = handle_->Get<Material>();
    if (!material) refuse_material();
    // The image gets a copy, so that `FadeToColor` changes this image's colour and not the loaded
    // asset.
    image_->Part().material = material->Copy();
  }

  const std::string rig = camera_path.empty() ? kDefaultRig : camera_path;
  // The rig is refused as the parameter that names it, the default rig too.
  const auto refuse_rig = [&](std::string_view requirement) {
    throw BadValue::Must("cameraPath", requirement, Value(rig).Description());
  };
  if (!Assets::HasLocation(rig)) refuse_rig("name a camera rig");
  rig_handle_ = Assets::LoadAssetSync(rig);
  root_obj_ = rig_handle_->InstantiateSync();
  if (!root_obj_) refuse_rig("name a camera rig");
  root_obj_->GetTransform().SetParent(nullptr);

  camera_ = FirstCamera(*root_obj_);
  if (!camera_) refuse_rig("name a rig that holds a camera");
  // The parts fetched below are used without further checks, which holds because a rig that lacks
  // one is refused here.
  for (const char* part : {"RenderImage", "RenderImage/model_root", "RenderImage/background"}) {
    if (!root_obj_->GetTransform().Find(part)) refuse_rig(Format("name a rig that holds \"{0}\"", part));
  }
  camera_->culling_mask = Layers::MaskOf(render_layer_);
  // The camera component stays disabled, as pictures come from the explicit call in `Render`.
  // Whether the image is on the stage is shown instead by the camera's object being active.
  camera_->SetEnabled(false);
  // This camera is optional: without the child, `RejectCamera` returns null.
  if (const Ref<Transform> reject = root_obj_->GetTransform().Find("RejectCamere")) {
    reject_camera_ = reject->GetComponent<Camera>();
  }
  root_ = root_obj_->GetTransform().Find("RenderImage");
  routine_host_ = root_->GetSceneObject().AddComponent<RoutineRunner>();
  SetLayer(root_->GetSceneObject(), hide_layer_);
  model_root_ = root_obj_->GetTransform().Find("RenderImage/model_root");
  background_ = root_obj_->GetTransform().Find("RenderImage/background");

  // Only an image that can be shown takes the holder's place: a refused one leaves what the holder showed.
  holder.SetContent(image_.Get());
  image_->Listener("AddedToStage").Add(*this, [this](WidgetEvent&) { OnAddedToStage(); });
  image_->Listener("RemovedFromStage").Add(*this, [this](WidgetEvent&) { OnRemovedFromStage(); });
  // Setting the content may already have put the image on the stage, before the listeners existed,
  // so that case is handled by hand.
  if (image_->OnStage()) {
    OnAddedToStage();
  } else {
    camera_->GetSceneObject().SetActive(false);
  }
}

// The texture must exist and the camera's object be active before `Render`, which otherwise
// returns without drawing. The direct call gives a picture at once, since the timer waits a full
// interval first. The texture is made on the first showing and kept until `Dispose`, also while
// the image is off the stage.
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
  // Behind a grading pass the picture keeps its brighter colours.
  const Ref<CameraPipelineData> data = camera_->GetComponent<CameraPipelineData>();
  const bool floats =
      data && data->render_post_processing && Graphics::SupportsFormat(RenderTextureFormat::RGB111110Float);
  // A holder without a size still gets a texture of 1 x 1.
  render_texture_ =
      RenderTexture::GetTemporary(std::max(width_, 1), std::max(height_, 1), 24,
                                  floats ? RenderTextureFormat::RGB111110Float : RenderTextureFormat::ARGB32);
  image_->Part().SetTexture(render_texture_);
}

// Stops the old timer first, so that two never run side by side. At 16 frames a second the
// interval is 0.0625 seconds; a rate of 0 or less leaves the rendering stopped.
void RenderImage::StartRendering(int fps) {
  StopRendering();
  if (fps > 0 && routine_host_) timer_ = routine_host_->StartRoutine(RenderEvery(1.0f / static_cast<float>(fps)));
}

void RenderImage::StopRendering() {
  if (routine_host_) routine_host_->StopRoutine(timer_);
  timer_ = {};
}

// It has no end of its own, so whoever starts it must keep the handle in `timer_` for
// `StopRendering`.
Routine RenderImage::RenderEvery(float seconds) {
  while (true) {
    co_yield WaitForSeconds{seconds};
    Render();
  }
}

// The rate is also remembered, for the restarts after a mute, a fade or a return to the stage.
void RenderImage::SetFps(int fps) {
  fps_ = fps;
  StartRendering(fps);
}

void RenderImage::SetMute(bool mute) {
  // An unset `mute_` equals neither value, so the first call goes through even with false: it
  // renders once and restarts the timer.
  if (mute_ == mute) return;
  mute_ = mute;
  StopRendering();
  Render();
  if (!mute) StartRendering(fps_);
}

// The order matters: parts go to the render layer, where the rig's camera sees them, the texture
// is cleared of the last picture, and after drawing the parts go back to hiding. After `Dispose`
// there is no camera, and the call does nothing.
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

// The old model goes first, then the script function hears of the new one, and then it is
// attached. A live `model` is used as it is and the two names are ignored; otherwise they are
// joined into one location, "bundle/asset". The function is called with a null model too.
void RenderImage::LoadModel(const std::string& bundle_name, const std::string& asset_name, SceneObject* model) {
  if (!root_obj_) throw BadValue::Must("the object", "be a render image that is not disposed of", "one that is");
  UnloadModel();
  if (const Ref<app::ILuaSystem> lua = Facade<app::ILuaSystem>::That(); lua && lua->LuaEnv()) {
    if (const Function undo = app::FunctionIn(lua->LuaEnv()->Globals(), "Undo"))
      undo.Call(std::array{ToValue(Ref<SceneObject>(model))});
  }
  // "Undo" may have disposed of the image: there is no rig left to show the model in, nor anyone to free it.
  if (!root_obj_) return;
  if (!IsLive(model)) {
    model_handle_ = Assets::LoadAssetSync(bundle_name + "/" + asset_name);
    model_ = model_handle_->InstantiateSync(model_root_);
    // Keeping the local pose places the model relative to the model root, not where it stood in
    // the world.
    if (model_) model_->GetTransform().SetParent(model_root_, /*keep_world_pose=*/false);
  } else {
    // `model_handle_` stays null on this path, so unloading has just the object to give back.
    model_ = model;
    model_->GetTransform().SetParent(model_root_, /*keep_world_pose=*/false);
    if (model_->GetTransform().ChildCount() > 0) {
      SceneObject& first = model_->GetTransform().GetChild(0).GetSceneObject();
      if (const Ref<Renderer> renderer = first.GetComponent<Renderer>(); renderer && renderer->SharedMaterial()) {
        // This writes to the shared material, so other renderers that use it change too. Only the
        // model's first child is looked at.
        renderer->SharedMaterial()->SetFloat("_StencilComp", 7);
      }
    }
  }
  // Until the next render it hides with the rest of the rig.
  if (model_) MoveLayers(false);
}

// The object goes back before the handle it was made from is released. With nothing loaded, both
// steps are skipped.
void RenderImage::UnloadModel() {
  if (model_) app::GameObjectSpawnHandleExtensions::Restore(model_);
  model_ = nullptr;
  if (model_handle_) model_handle_->Release();
  model_handle_ = nullptr;
}

void RenderImage::FadeToColor(const std::string& key, Color color, float duration) {
  if (!routine_host_) return;
  // The rendering shares the rig's routines; it goes on at its rate, whatever becomes of the fade.
  const bool rendering = timer_ && !timer_.IsDone();
  // This also ends an earlier fade where it stands, even if the check below then keeps a new one
  // from starting. A new fade on the same key goes on from the colour reached.
  routine_host_->StopAllRoutines();
  timer_ = {};
  if (rendering) StartRendering(fps_);
  if (!root_ || !root_->GetSceneObject().ActiveInHierarchy() || !image_ || !image_->Part().material) return;
  fade_ = routine_host_->StartRoutine(Fade(key, color, duration));
}

// The parameters are taken by value because the routine runs on after the caller has returned,
// when a reference to the caller's string could dangle. A duration of 0 or less leaves the colour
// unchanged.
Routine RenderImage::Fade(std::string key, Color color, float duration) {
  if (duration <= 0) co_return;
  const Ref<Material> material = image_->Part().material;
  const Color start = material->GetColor(key);
  for (float t = 0; t < duration;) {
    // Time is added before the colour is set, and the share is clamped, so the last step lands on
    // the target: with a duration of 0.1 and frames of 0.04 seconds the shares are 0.4, 0.8 and 1.
    t += Time::DeltaTime();
    material->SetColor(key, Lerp(start, color, Clamp01(t / duration)));
    co_yield WaitForEndOfFrame();
  }
}

// Order matters: the timer stops while its host is still known, and the model leaves before the
// rig, since it hangs below the rig's root and would otherwise go with it. The rig's handle is
// released after its instance has gone back.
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
  // A later image made in the same holder has taken its place there, and keeps it.
  if (const Ref<GraphWidget> holder = holder_; holder && image_ && holder->GetContent() == image_) {
    holder->SetContent(nullptr);
  }
  if (image_) image_->Dispose();
  image_ = nullptr;
  // The rig's parts went with it.
  camera_ = nullptr;
  reject_camera_ = nullptr;
  root_ = nullptr;
  model_root_ = nullptr;
  background_ = nullptr;
  routine_host_ = nullptr;
}

// First takes the rectangle as shares of the image, then maps those into the sprite's area, or the
// whole texture without a sprite. In a plain image of 200 x 100, the part at x 50, y 0 of size 100
// x 25 gives u from 0.25 to 0.75 and v from 0.75 to 1. Parts outside the image are clipped off
// beforehand.
Rect RenderImage::GetImageUvRect(const ImageWidget& image, Rect local_rect, std::array<Vector2, 4>& uv) {
  const Vector2 size = image.Size();
  const Rect part = Clipped(local_rect, size);
  const Ref<Sprite>& sprite = image.Part().sprite;
  Rect whole = sprite ? sprite->UvArea() : Rect{0, 0, 1, 1};
  // The floor keeps an image without width or height from dividing by zero.
  const Vector2 safe{std::max(size.x, 1e-6f), std::max(size.y, 1e-6f)};
  // The image's y runs down, the texture's up.
  Vector2 low{part.x / safe.x, (size.y - part.Max().y) / safe.y};
  Vector2 high{part.Max().x / safe.x, (size.y - part.y) / safe.y};
  const Vector4 border = sprite ? sprite->border : Vector4();
  if (border != Vector4()) {
    // The borders keep their pixels; the middle cell stretches over what is left of the image.
    const Vector2 pixels = sprite->PixelArea().Size();
    const float left = border.x, bottom = border.y, right = border.z, top = border.w;
    // With a sprite 100 pixels wide and borders of 20, the middle runs from 0.2 to 0.8. In an
    // image 200 wide it covers 160 units, so x = 20 maps to 0.2 and x = 100 to 0.5.
    whole = Within(whole, {left / pixels.x, bottom / pixels.y}, {1 - right / pixels.x, 1 - top / pixels.y});
    const Vector2 stretched{std::max(size.x - left - right, 1e-6f), std::max(size.y - top - bottom, 1e-6f)};
    low = {(part.x - left) / stretched.x, ((size.y - part.Max().y) - bottom) / stretched.y};
    high = {(part.Max().x - left) / stretched.x, ((size.y - part.y) - bottom) / stretched.y};
  }
  const Rect result = Within(whole, low, high);
  uv = {result.Min(), Vector2{result.x, result.Max().y}, result.Max(), Vector2{result.Max().x, result.y}};
  return result;
}

// Builds a square of four corners with the pictures' texture coordinates and gives it to the rig's
// background object. Calling it again replaces the mesh and material of the call before. After
// `Dispose` it does nothing.
void RenderImage::SetBackground(ImageWidget& image1, ImageWidget* image2) {
  if (!background_ || !image_ || !camera_) return;
  Vector3 place = background_->LocalPosition();
  place.z = camera_->far_clip_plane;
  background_->SetLocalPosition(place);

  // This image's rectangle as each background image sees it.
  const auto under = [&](const ImageWidget& image, std::array<Vector2, 4>& uv) {
    const Vector2 a = image.GlobalToLocal(image_->LocalToGlobal({0, 0}));
    const Vector2 b = image.GlobalToLocal(image_->LocalToGlobal(image_->Size()));
    // The corners are sorted because the change of coordinates may swap them, as under a mirrored
    // widget.
    return GetImageUvRect(image, Rect::FromCorners(glm::min(a, b), glm::max(a, b)), uv);
  };
  std::array<Vector2, 4> uv1{};
  std::array<Vector2, 4> uv2{};
  const Rect area = under(image1, uv1);
  if (image2) under(*image2, uv2);

  const Ref<Mesh> mesh = New<Mesh>();
  std::vector<Vector3> corners;
  for (const Vector2& uv : uv1) {
    // Stretches the area to run from -1 to 1 on both axes: with u from 0.25 to 0.75, 0.25 becomes
    // -1 and 0.75 becomes 1.
    corners.push_back({2 * (uv.x - area.x) / std::max(area.width, 1e-6f) - 1,
                       2 * (uv.y - area.y) / std::max(area.height, 1e-6f) - 1, 0});
  }
  mesh->SetVertices(corners);
  mesh->SetUvs(0, {uv1.begin(), uv1.end()});
  if (image2) mesh->SetUvs(1, {uv2.begin(), uv2.end()});
  mesh->SetColors(std::vector<Color>(4, Color::White()));
  // The indices rely on the order in which `GetImageUvRect` returns the corners, going round the
  // rectangle; another order would fold the square.
  mesh->SetTriangles({0, 1, 2, 2, 3, 0});

  SceneObject& holder = background_->GetSceneObject();
  Ref<MeshFilter> filter = holder.GetComponent<MeshFilter>();
  if (!filter) filter = holder.AddComponent<MeshFilter>();
  Ref<MeshRenderer> renderer = holder.GetComponent<MeshRenderer>();
  if (!renderer) renderer = holder.AddComponent<MeshRenderer>();
  // Nothing here casts or takes shadows: the engine's only shadows are the planar ones, which it does not carry.
  filter->mesh = mesh;
  // A new material for each call starts without the second picture of an earlier one, so its
  // texture and switch are set only when `image2` is given.
  const Ref<Material> material = New<Material>(Shader::Find(kFullScreenShader));
  material->SetTexture("_MainTex", image1.Part().GetTexture());
  if (image2) {
    material->SetTexture("_Tex2", image2->Part().GetTexture());
    material->SetFloat("_Tex2On", 1);
  }
  renderer->SetSharedMaterial(material);
}

Ref<RenderImageRestoreLayer> RenderImageRestoreLayer::Create(GraphWidget& holder, const std::string& mat_path,
                                                             const std::string& camera_path, int render_layer,
                                                             int hide_layer, float quality) {
  const Ref<RenderImageRestoreLayer> image = new RenderImageRestoreLayer(holder, render_layer, hide_layer, quality);
  image->SetUp(mat_path, camera_path);
  // Parts on the shadow layer are never moved to the render layer, so the camera must see both.
  // This has to follow `SetUp`, which sets the mask to the render layer alone.
  image->GetCamera()->culling_mask =
      Layers::MaskOf(render_layer) | Layers::MaskOf(LayerNamed(std::string(kPlanarShadowLayer)));
  return image;
}

Ref<RenderImageRestoreLayer> RenderImageRestoreLayer::Create(GraphWidget& holder, const std::string& mat_path,
                                                             const std::string& camera_path,
                                                             const std::string& render_layer,
                                                             const std::string& hide_layer, float quality) {
  return Create(holder, mat_path, camera_path, LayerOf("renderLayer", render_layer), LayerOf("hideLayer", hide_layer),
                quality);
}

// Works part by part instead of setting one layer for the whole tree. A part on layer 5 is noted
// at its first render, drawn on the render layer and put back on 5. One that no render has met has
// no entry, and hiding leaves it on its own layer.
void RenderImageRestoreLayer::MoveLayers(bool to_render) {
  const int shadow_layer = LayerNamed(std::string(kPlanarShadowLayer));
  for (const Ref<Transform>& part : root_->GetComponentsInChildren<Transform>(/*include_inactive=*/true)) {
    SceneObject& object = part->GetSceneObject();
    if (object.Layer() == shadow_layer) continue;
    if (to_render) {
      // An entry that exists is not overwritten, so the first layer noted for an object stays.
      original_layer_dics_.try_emplace(object.InstanceId(), object.Layer());
      object.SetLayer(render_layer_);
    } else if (const auto found = original_layer_dics_.find(object.InstanceId()); found != original_layer_dics_.end()) {
      object.SetLayer(found->second);
    }
  }
  // Lights are not restored one by one: their masks switch between the render and the hide layer.
  SetLightMasks(root_->GetSceneObject(), to_render ? render_layer_ : hide_layer_);
}

}  // namespace dusk::world
