/*
 * Gives renderers and mesh filters a new look when a layer is reached or an object is enabled, and
 * does nothing where the component is absent.
 */
#include "match3/content/pieces/layer_visuals.h"

#include "kit/base/util/collections.h"

namespace dusk::match3 {

void SpriteLayerTrigger::OnLayer() {
  if (const auto renderer = GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

void ReshapeLayerTrigger::OnLayer() {
  if (const auto filter = GetComponent<MeshFilter>()) filter->mesh = mesh_asset;
}

void SetRandomSprite::OnEnable() {
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  if (renderer) renderer->sprite = kit::GetRandom(sprites);
}

void SpriteHelper::SetTexture(const Ref<Texture>& texture) {
  const auto renderer = GetComponent<SpriteRenderer>();
  if (!renderer) return;
  // The size is read at this call, so rescaling the object later needs another one.
  renderer->GetMaterial()->SetTexture("_Tex", texture);
  renderer->GetMaterial()->SetVector("_Size", Vector4(renderer->WorldBounds().size, 0));
}

}  // namespace dusk::match3
