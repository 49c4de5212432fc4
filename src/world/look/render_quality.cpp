#include "world/look/render_quality.h"

#include "engine/render/graphics.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"

namespace dusk::world {
namespace {

/// The scene whose cameras never draw into a texture of their own.
constexpr std::string_view kPlainScene = "Glimmerfold";

struct CameraTextures {
  int width = 0;
  int height = 0;
  CameraRenderTexture::Catcher catcher;
};

CameraTextures& Shared() { return WorldLocal<CameraTextures>(); }

}  // namespace

void LightShadowQuality::Awake() {
  if (const Ref<Light> light = light_shadow) light_shadows_ = light->shadows;
  Quality::Awake();
}

void LightShadowQuality::OnQualityChange(bool is_on) {
  if (const Ref<Light> light = light_shadow) light->shadows = is_on ? light_shadows_ : LightShadows::None;
}

void FullScreenFit::Start() {
  const Vector2 screen(World::Current().ScreenSize());
  const float wider = (screen.x / design_resolution.x) / (screen.y / design_resolution.y);
  GetTransform().SetLocalScale({wider * begin_scale_.x, begin_scale_.y, begin_scale_.z});
}

int& CameraRenderTexture::Width() { return Shared().width; }
int& CameraRenderTexture::Height() { return Shared().height; }

void CameraRenderTexture::Catch(Catcher callback) {
  Shared().catcher = std::move(callback);
  const Ref<CameraRenderTexture> live = Instance();
  if (live && live->render_texture && Shared().catcher) Shared().catcher(live->render_texture.Get());
}

void CameraRenderTexture::Awake() {
  MonoSingleton::Awake();
  if (SceneManager::ActiveScene().Name() == kPlainScene || !render_to_texture) return;
  const Vector2Int screen = World::Current().ScreenSize();
  const int width = Width() > 0 ? Width() : screen.x;
  const int height = Height() > 0 ? Height() : screen.y;
  const RenderTextureFormat format = Graphics::SupportsFormat(RenderTextureFormat::ARGBHalf)
                                         ? RenderTextureFormat::ARGBHalf
                                         : RenderTextureFormat::ARGB32;
  render_texture = New<RenderTexture>(width, height, 24, format);
  if (const Ref<Camera> camera = GetComponent<Camera>()) camera->target_texture = render_texture;
  if (Shared().catcher) Shared().catcher(render_texture.Get());
}

void CameraRenderTexture::OnDestroy() {
  if (render_to_texture && render_texture) render_texture->Destroy();
}

}  // namespace dusk::world
