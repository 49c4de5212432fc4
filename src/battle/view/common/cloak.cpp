#include "battle/view/common/cloak.h"

#include <algorithm>

#include "app/base/logger.h"
#include "app/pool/game_object_pool.h"
#include "engine/animation/skinned/skinned_mesh_renderer.h"
#include "engine/animation/tween/tween.h"
#include "engine/render/renderers.h"

namespace dusk::battle {
namespace {

constexpr const char* kCloakShader = "Mirdun/Hero_Alpha";
constexpr const char* kDeathShader = "Mirdun/Death_Hero_Alpha";

}  // namespace

// A mesh's picture is "_Diffuse" and a sprite's is "_MainTex"; whichever is not set is white.
std::vector<ShaderSource> Cloak::Shaders() {
  return {{.name = kCloakShader, .fragment = R"(
            uniform sampler2D _Diffuse;
            uniform float _Alpha;
            vec4 Shade() { return Sample(_Diffuse, uv) * Sample(_MainTex, uv) * tint * vec4(1, 1, 1, _Alpha); })"},
          {.name = kDeathShader, .fragment = R"(
            uniform sampler2D _Diffuse;
            uniform float _Alpha;
            vec4 Shade() {
              vec4 color = Sample(_Diffuse, uv) * Sample(_MainTex, uv) * tint;
              vec3 ashen = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
              return vec4(mix(ashen, color.rgb, _Alpha), color.a * _Alpha);
            })"}};
}

void Cloak::SetAlpha(SceneObject& model, const std::string& model_name, float alpha, bool is_dead) {
  if (skins_.empty()) CollectSkins(model.GetTransform());
  DOChangeCloakingValue(model_name, alpha, is_dead);
}

void Cloak::DOChangeCloakingValue(const std::string& model_name, float alpha, bool is_dead) {
  if (alpha == 1) return Lift();
  if (!(alpha < 1) || alpha == alpha_) return;
  const bool was_opaque = std::exchange(alpha_, alpha) == 1;
  for (const Skin& skin : skins_) {
    if (!skin.renderer) continue;
    if (was_opaque) Dress(skin, is_dead, model_name);
    const Ref<Material>& worn = skin.renderer->SharedMaterial();
    // A material that a script put on in the meantime is the renderer's own to fade.
    const bool is_lent = worn && (worn == skin.cloaked || worn == skin.dead);
    (is_lent ? worn : skin.renderer->GetMaterial())->SetFloat("_Alpha", alpha);
  }
}

void Cloak::Lift() {
  if (std::exchange(alpha_, 1) == 1) return;
  for (const Skin& skin : skins_) {
    if (skin.renderer) skin.renderer->SetSharedMaterial(skin.own);
  }
}

void Cloak::CollectSkins(Transform& part) {
  for (const Ref<Renderer>& renderer : part.GetComponents<Renderer>()) {
    if (!renderer.As<MeshRenderer>() && !renderer.As<SkinnedMeshRenderer>() && !renderer.As<SpriteRenderer>()) continue;
    Skin skin{renderer, renderer->SharedMaterial()};
    // The lent materials differ only by the picture that a mesh's own material gives them; a sprite brings its own.
    // Renderers that would be lent alike share them, and so still draw together while the model fades.
    const Material* picture = renderer.As<SpriteRenderer>() ? nullptr : skin.own.Get();
    const auto alike = std::ranges::find_if(skins_, [&](const Skin& other) { return other.picture == picture; });
    skin.picture = picture;
    skin.cloaked = alike == skins_.end() ? New<Material>(kCloakShader) : alike->cloaked;
    skin.dead = alike == skins_.end() ? New<Material>(kDeathShader) : alike->dead;
    skins_.push_back(std::move(skin));
  }
  for (const Ref<Transform>& child : part.ChildrenView()) {
    // Pooled effects only visit the model's bones, and must not take its materials with them.
    if (!child->GetComponent<app::SpawnHandleHolder>()) CollectSkins(*child);
  }
}

void Cloak::Dress(const Skin& skin, bool is_dead, const std::string& model_name) {
  const Ref<Material>& lent = is_dead ? skin.dead : skin.cloaked;
  skin.renderer->SetSharedMaterial(lent);
  if (skin.renderer.As<SpriteRenderer>()) return;
  if (skin.own && skin.own->HasProperty("_BaseMap"))
    return lent->SetTexture("_Diffuse", skin.own->GetTexture("_BaseMap"));
  app::TessalLogger::LogError("英雄材质错误：" + model_name);
}

void DeathFade::Start(Component& owner, Cloak& cloak, std::string model_name, float delay) {
  constexpr float kFadeSeconds = 2;
  Cancel();
  SceneObject& model = owner.GetSceneObject();
  tween_ = Tween::To<float>(
      [&cloak] { return cloak.Alpha(); },
      [&cloak, &model, name = std::move(model_name)](float alpha) { cloak.SetAlpha(model, name, alpha, true); }, 0,
      kFadeSeconds);
  tween_->SetDelay(delay).SetTarget(owner).OnComplete([&cloak, &model] {
    model.SetActive(false);
    cloak.Lift();
  });
}

void DeathFade::Cancel() {
  if (const Ref<Tween> tween = std::exchange(tween_, nullptr)) tween->Kill();
}

bool DeathFade::IsRunning() const { return static_cast<bool>(tween_); }

}  // namespace dusk::battle
