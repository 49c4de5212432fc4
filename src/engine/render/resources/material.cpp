/*
 * Keeps one shared material per shader name in each world, and works out what a material leaves
 * unset from its shader. Texture scale and offset share one vector, so each setter reads the other
 * half back before storing.
 */
#include "engine/render/resources/material.h"

#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

constexpr Vector4 kNoTiling{1, 1, 0, 0};

std::string TilingName(std::string_view texture) { return std::string(texture) + "_Tiling"; }

struct SharedMaterials {
  std::map<std::string, Ref<Material>, std::less<>> by_shader;
};

}  // namespace

Material& Material::Shared(std::string_view shader_name) {
  auto& shared = WorldLocal<SharedMaterials>().by_shader;
  if (const auto found = shared.find(shader_name); found != shared.end() && found->second) return *found->second;
  return *(shared[std::string(shader_name)] = New<Material>(shader_name));
}

int Material::RenderQueue() const {
  // An explicit queue wins, then this material's `blend`, then the shader's: overriding an opaque
  // shader with additive moves it from 2000 to 3000.
  if (queue_ >= 0) return queue_;
  return blend.value_or(shader_->Source().blend) == BlendMode::Opaque ? kOpaqueQueue : kTransparentQueue;
}

bool Material::HasProperty(std::string_view name) const {
  // The space and semicolon make the whole name match: `_TintColor` is found in `uniform vec4
  // _TintColor;`, but `_Tint` is not.
  return Find(name) || name == "_MainTex" || name == "_Color" ||
         Contains(shader_->Source().fragment, Format(" {0};", name));
}

Vector2 Material::GetTextureScale(std::string_view name) const { return Vector2(GetOr(TilingName(name), kNoTiling)); }

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Vector4 tiling = GetOr(TilingName(name), kNoTiling);
  return {tiling.z, tiling.w};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
  // Scaling an untouched texture by (2, 3) stores (2, 3, 0, 0).
  SetVector(TilingName(name), Vector4(scale, GetTextureOffset(name)));
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  SetVector(TilingName(name), Vector4(GetTextureScale(name), offset));
}

}  // namespace dusk
