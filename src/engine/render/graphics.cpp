#include "engine/render/graphics.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <iterator>
#include <unordered_set>

#include "engine/core/types/value.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/stage.h"
#include "engine/scene/component_search.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene.h"

namespace dusk {
namespace {

constexpr Pixel kOpaqueBlack = {0, 0, 0, 255};

/// Black where the area leaves the picture.
Image PartOf(const Image& whole, PixelRect area) {
  Image part(area.width, area.height, kOpaqueBlack);
  part.Paste(whole, -std::max(area.x, -Image::kMaxSide), -std::max(area.y, -Image::kMaxSide));
  return part;
}

Image Converted(Image picture, Pixel (*convert)(Pixel)) {
  picture.Convert(convert);
  return picture;
}

void AddSceneValues(const Camera& camera, ShaderValues& values) {
  const RenderSettings& scene = RenderSettings::Current();
  values.SetVector("_CameraPosition", {camera.GetTransform().Position(), 1});
  values.SetVector("_CameraForward", {camera.GetTransform().Forward(), 0});
  values.SetVector("_ClipPlanes", {camera.near_clip_plane, camera.far_clip_plane, 0, 0});
  values.SetColor("_AmbientSky", scene.ambient_light * scene.ambient_sky_color);
  values.SetColor("_AmbientEquator", scene.ambient_light * scene.ambient_equator_color);
  values.SetColor("_AmbientGround", scene.ambient_light * scene.ambient_ground_color);
  values.SetColor("_FogColor", scene.fog_color);
  values.SetVector("_Fog", {scene.fog ? static_cast<int>(scene.fog_mode) : 0, scene.fog_start_distance,
                            scene.fog_end_distance, scene.fog_density});
  for (const Light* light : Stage::Current().lights) {
    if ((light->culling_mask & camera.culling_mask) == 0) continue;
    values.SetVector("_LightDirection", {light->GetTransform().Forward(), 0});
    values.SetColor("_LightColor", light->color * light->intensity);
    break;
  }
}

/// Turns the stage into passes for the device.
class Pipeline : public Object {
 public:
  Pipeline() {
    World::Current().On(World::Phase::Draw).Add(*this, &Pipeline::DrawFrame);
    SceneManager::OnSceneLoaded().Add(*this, [this](Scene& scene, LoadSceneMode) { Prepare(scene); });
  }

  /// Every material that the scene's renderers and cameras draw with, those switched off among them, and those of the
  /// templates loaded with it, so that none waits for its program until it first shows.
  void Prepare(const Scene& scene) {
    if (!device) return;
    std::unordered_set<const Material*> prepared;
    const auto prepare = [&](const Material* material) {
      if (prepared.insert(material).second) device->Prepare(material);
    };
    for (const Scene* each : {&scene, static_cast<const Scene*>(&SceneManager::Templates())}) {
      for (const Ref<SceneObject>& root : each->RootObjects()) {
        for (Object* found : ComponentQuery::For<Renderer>(ComponentQuery::Scope::Children, true).All(*root)) {
          const auto& renderer = dynamic_cast<const Renderer&>(*found);
          for (int i = 0; i < renderer.MaterialCount(); ++i) prepare(renderer.MaterialToDraw(i));
        }
        for (Object* found : ComponentQuery::For<Camera>(ComponentQuery::Scope::Children, true).All(*root)) {
          std::ranges::for_each(EffectsOf(dynamic_cast<const Camera&>(*found)), prepare);
        }
      }
    }
  }

  void DrawCamera(const Camera& camera) {
    // A camera whose texture was destroyed must not paint over the screen.
    if (!device || (!camera.target_texture && !camera.target_texture.IsEmpty())) return;
    const ScopeExit done([this] { depth_ = nullptr; });
    if (WantsDepthTexture(camera)) DrawDepths(camera);

    const std::vector<const Camera*> overlays = StackOf(camera);
    std::vector<const Material*> own = EffectsOf(camera);
    // The overlays' effects, listed only once one of them has any.
    std::vector<std::vector<const Material*>> theirs;
    for (size_t i = 0; i < overlays.size(); ++i) {
      std::vector<const Material*> found = EffectsOf(*overlays[i]);
      if (found.empty() && theirs.empty()) continue;
      theirs.resize(overlays.size());
      theirs[i] = std::move(found);
    }
    const Vector2Int size = camera.PixelSize();
    const RenderTexture* target = camera.target_texture.Get();
    if (own.empty() && theirs.empty()) {
      DrawView(camera, target, size, {});
      for (const Camera* overlay : overlays) DrawView(*overlay, target, size, {.is_overlay = true});
      return;
    }
    std::vector<std::vector<const Material*>> effects;
    effects.push_back(std::move(own));
    theirs.resize(overlays.size());
    std::ranges::move(theirs, std::back_inserter(effects));

    // The stack draws back and forth between two textures, each effect taking the picture as it stands.
    size_t step = 0;
    DrawView(camera, &Scratch(step, size), size, {.blank = Color::Clear()});
    for (size_t i = 0; i < effects.size(); ++i) {
      if (i > 0) DrawView(*overlays[i - 1], &Scratch(step, size), size, {.is_overlay = true});
      for (const Material* effect : effects[i]) {
        Fill(&Scratch(step + 1, size), Color::Clear(), Paint{&Scratch(step, size), effect});
        ++step;
      }
    }
    Fill(target, Background(camera), Paint{&Scratch(step, size)});
  }

  /// Clears the target to the colour, then covers it with the paint; each if there is one.
  void Fill(const RenderTexture* target, std::optional<Color> color, std::optional<Paint> paint = {}) {
    const Vector2Int size = target ? Vector2Int(target->Width(), target->Height()) : World::Current().ScreenSize();
    Record(PassKind::kFill, nullptr, {}, size, [&](RenderPass& pass) {
      pass.target = target;
      pass.clear_color = color;
      pass.clear_depth = true;
      if (paint) list_.AddRect(*paint, {-1, -1, 2, 2}, Color::White());
    });
  }

  GraphicsDevice* device = nullptr;
  int last_frame_calls = 0;

 private:
  static std::optional<Color> Background(const Camera& camera) {
    const bool clears = camera.clear == CameraClear::Color || camera.clear == CameraClear::Sky;
    return clears ? std::optional(camera.background_color) : std::nullopt;
  }

  static bool CoversScreen(const Camera& camera) { return camera.target_texture.IsEmpty() && Background(camera); }

  struct ViewStart {
    /// What a camera that keeps the picture below starts from, on a target that does not have that picture.
    std::optional<Color> blank;
    /// Draws over the picture of the camera below it in a stack, keeping its colours.
    bool is_overlay = false;
  };

  void DrawView(const Camera& camera, const RenderTexture* target, Vector2Int size, ViewStart start) {
    const Material* sky =
        !start.is_overlay && camera.clear == CameraClear::Sky ? RenderSettings::Current().sky_box.Live() : nullptr;
    if (sky) Fill(target, camera.background_color, Paint{nullptr, sky});
    Record(PassKind::kView, &camera, camera.ProjectionMatrix() * camera.ViewMatrix(), size, [&](RenderPass& pass) {
      pass.target = target;
      if (start.is_overlay) {
        const Ref<CameraPipelineData> data = camera.GetComponent<CameraPipelineData>();
        pass.clear_depth = !data || data->clear_depth;
      } else {
        if (!sky) pass.clear_color = Background(camera) ? Background(camera) : start.blank;
        pass.clear_depth = start.blank || camera.clear != CameraClear::Nothing;
      }
      pass.test_depth = true;
      AddSceneValues(camera, pass.values);
      SubmitRenderers(&camera);
    });
  }

  /// The solids that the camera sees, as distances that its shaders and those of its stack read.
  void DrawDepths(const Camera& camera) {
    const Ref<CameraPipelineData> data = camera.GetComponent<CameraPipelineData>();
    RenderTexture& depths = data->TakeDepthTexture(camera.PixelSize());
    Record(PassKind::kDepths, &camera, camera.ProjectionMatrix() * camera.ViewMatrix(), camera.PixelSize(),
           [&](RenderPass& pass) {
             pass.target = &depths;
             pass.clear_color = Color::White();
             pass.clear_depth = true;
             pass.test_depth = true;
             AddSceneValues(camera, pass.values);
             SubmitRenderers(&camera, /*solids_only=*/true);
             list_.Repaint(&Material::Shared(kCameraDepthShader));
           });
    depth_ = &depths;
  }

  /// Image effects, then post-processing, then the smoothing of edges.
  static std::vector<const Material*> EffectsOf(const Camera& camera) {
    std::vector<const Material*> effects = ImageEffectsOf(camera);
    const Ref<CameraPipelineData> data = camera.GetComponent<CameraPipelineData>();
    if (!data || !data->render_post_processing) return effects;
    Material& grading = Material::Shared(kColorGradingShader);
    GraphicsSettings::CurrentGrading().WriteTo(grading);
    const bool smooths = camera.antialiasing != Antialiasing::None;
    effects.insert(smooths ? effects.end() - 1 : effects.end(), &grading);
    return effects;
  }

  /// One of two textures that a chain of effects draws back and forth between.
  const RenderTexture& Scratch(size_t step, Vector2Int size) {
    Ref<RenderTexture>& texture = scratch_[step % 2];
    if (texture && texture->Size() != Vector2(size)) texture->Destroy();
    if (!texture) texture = New<RenderTexture>(size.x, size.y);
    return *texture;
  }

  void DrawFrame() {
    if (!device) return;
    std::vector<Ref<Camera>>& cameras = cameras_;
    const ScopeExit forget([&] { cameras.clear(); });
    Camera::AllInto(cameras);
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return !DrawsOnItsOwn(*camera); });
    // Textures first, so that the screen shows this frame's.
    for (const Ref<Camera>& camera : cameras) {
      if (camera->target_texture) DrawCamera(*camera);
    }
    const auto first = std::ranges::find_if(cameras, [](const auto& camera) { return !camera->target_texture; });
    if (first == cameras.end() || !CoversScreen(**first)) Fill(nullptr, Color::Black());
    for (const Ref<Camera>& camera : cameras) {
      if (!camera->target_texture) DrawCamera(*camera);
    }
    DrawOverlays();
    ++frame_;
    device->EndFrame();
    last_frame_calls = std::exchange(calls_, 0);
  }

  void DrawOverlays() {
    constexpr float kDepthRange = 1e5f;
    const Vector2Int size = World::Current().ScreenSize();
    const Matrix4 pixels = glm::orthoLH_NO<float>(0, size.x, 0, size.y, -kDepthRange, kDepthRange);
    Record(PassKind::kOverlays, nullptr, pixels, size, [&](RenderPass&) { SubmitRenderers(nullptr); });
  }

  static bool IsSolid(const Renderer& renderer, int material) {
    const Material* drawn = renderer.MaterialToDraw(std::max(material, 0));
    return drawn && drawn->RenderQueue() <= Material::kLastOpaqueQueue;
  }

  void SubmitRenderers(const Camera* camera, bool solids_only = false) {
    for (const auto [renderer, material] : Stage::Current().InDrawingOrder(camera)) {
      if (!renderer->IsActiveAndEnabled() || (solids_only && !IsSolid(*renderer, material))) continue;
      list_.SetTransform(camera ? renderer->GetTransform().LocalToWorld() : Matrix4());
      list_.SetPropertyBlock(renderer->PropertyBlock());
      list_.SetMaterialSlot(material);
      Guarded([&] { renderer->Submit(list_); });
      list_.SetPropertyBlock(nullptr);
      list_.SetMaterialSlot(-1);
      list_.ClearClips();
    }
  }

  /// What a pass draws, by which it finds its values of the last frame.
  enum class PassKind { kFill, kView, kDepths, kOverlays };

  template <class Describe>
  void Record(PassKind kind, const Camera* camera, const Matrix4& view_projection, Vector2Int size, Describe describe) {
    if (!device) return;
    if (std::exchange(recording_, true)) throw std::logic_error("nothing can be drawn while a renderer is submitting");
    const ScopeExit done([this] { recording_ = false; });
    list_.Begin(camera, view_projection, size);
    RenderPass& pass = NextPass(kind, camera);
    pass.values.BeginRewrite();
    pass.values.SetFloat("_Time", Time::Now());
    pass.values.SetVector("_TargetSize", {size.x, size.y, 0, 0});
    if (depth_) pass.values.SetTexture("_CameraDepthTexture", Ref<Texture>(depth_));
    {
      const ScopeExit rewritten([&] { pass.values.EndRewrite(); });
      describe(pass);
    }
    list_.Regroup(pass.test_depth && (!pass.target || pass.target->Depth() > 0));
    device->Draw(pass);
    calls_ += static_cast<int>(list_.Commands().size());
  }

  /// The pass that drew the same in the last frame (the same kind, camera and place among those), set up anew but
  /// for its values, which keep what did not change from frame to frame, so that a device finds them as it left them.
  RenderPass& NextPass(PassKind kind, const Camera* camera) {
    const auto alike = [&](const KeptPass& kept) { return kept.kind == kind && kept.camera == camera; };
    const auto place = static_cast<int>(
        std::ranges::count_if(passes_, [&](const KeptPass& kept) { return alike(kept) && kept.frame == frame_; }));
    const auto same = std::ranges::find_if(
        passes_, [&](const KeptPass& kept) { return alike(kept) && kept.frame != frame_ && kept.place == place; });
    KeptPass* found = same == passes_.end() ? nullptr : &*same;
    if (!found) {
      // Else the one left longest, or a new one: passes drawn without end, as by a tool that draws outside frames,
      // go round the ones there are.
      constexpr size_t kKeptPasses = 32;
      const auto oldest = std::ranges::min_element(passes_, {}, &KeptPass::frame);
      if (passes_.size() < kKeptPasses && (oldest == passes_.end() || oldest->frame + 1 >= frame_)) {
        found = &passes_.emplace_back(KeptPass{.pass = std::make_unique<RenderPass>(list_)});
      } else {
        found = &*oldest;
      }
    }
    *found = {kind, camera, place, frame_, std::move(found->pass)};
    RenderPass& pass = *found->pass;
    pass.target = nullptr;
    pass.clear_color.reset();
    pass.clear_depth = false;
    pass.test_depth = false;
    return pass;
  }

  DrawList list_;
  /// The cameras of a frame, kept from frame to frame as storage only.
  std::vector<Ref<Camera>> cameras_;
  struct KeptPass {
    PassKind kind = PassKind::kFill;
    const Camera* camera = nullptr;
    /// Among those of its kind and camera in its frame.
    int place = 0;
    /// The frame that it last drew in.
    uint64_t frame = 0;
    std::unique_ptr<RenderPass> pass;
  };
  /// The passes of the frames drawn, kept for the same passes of the next frame.
  std::vector<KeptPass> passes_;
  uint64_t frame_ = 1;
  std::array<Ref<RenderTexture>, 2> scratch_;
  /// Of the camera being drawn, when it has one.
  RenderTexture* depth_ = nullptr;
  int calls_ = 0;
  bool recording_ = false;
};

}  // namespace

void Graphics::SetDevice(GraphicsDevice* device) { WorldLocal<Pipeline>().device = device; }

bool Graphics::IsDrawing() { return WorldLocal<Pipeline>().device != nullptr; }

int Graphics::DrawCallCount() { return WorldLocal<Pipeline>().last_frame_calls; }

void Graphics::Render(const Camera& camera) { WorldLocal<Pipeline>().DrawCamera(camera); }

void Graphics::Blit(const Texture* source, const RenderTexture& target, const Material* material) {
  if (source == &target) throw BadValue::Must("source", "be another texture than the target", "the target itself");
  WorldLocal<Pipeline>().Fill(&target, Color::Clear(), Paint{source, material});
}

void Graphics::Clear(const RenderTexture& target, Color color) { WorldLocal<Pipeline>().Fill(&target, color); }

Image Graphics::Read(const Texture& source) {
  GraphicsDevice* device = WorldLocal<Pipeline>().device;
  const auto* drawn = dynamic_cast<const RenderTexture*>(&source);
  if (drawn && device && !drawn->IsEnded()) return device->Read(drawn);
  if (source.GetImage().Pixels().empty()) return Image(source.Width(), source.Height());
  if (source.KeptAlpha() == Texture::Alpha::Premultiplied) return Converted(source.GetImage(), Unpremultiplied);
  return source.GetImage();
}

Image Graphics::ReadScreen() {
  const Vector2Int size = World::Current().ScreenSize();
  return ReadScreen({0, 0, size.x, size.y});
}

Image Graphics::ReadScreen(PixelRect area) {
  GraphicsDevice* device = WorldLocal<Pipeline>().device;
  return PartOf(device ? device->Read(nullptr) : Image(), area);
}

void Graphics::ReadPixels(Texture& into, PixelRect area, Vector2Int at, const RenderTexture* source) {
  Image part = source ? PartOf(Read(*source), area) : ReadScreen(area);
  if (into.KeptAlpha() == Texture::Alpha::Premultiplied) part = Converted(std::move(part), Premultiplied);
  into.Paste(part, at.x, at.y);
}

int Graphics::MemoryMegabytes() {
  const GraphicsDevice* device = WorldLocal<Pipeline>().device;
  return device ? device->MemoryMegabytes() : 0;
}

bool Graphics::SupportsFormat(RenderTextureFormat format) {
  const GraphicsDevice* device = WorldLocal<Pipeline>().device;
  return device ? device->Supports(format) : GraphicsDevice::IsPlain(format);
}

}  // namespace dusk
