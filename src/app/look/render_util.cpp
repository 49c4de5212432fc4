/*
 * Turns layer names into bit masks and applies masks, layers, material values, sorting and fog.
 * The sorting order setters share one path: CheckBand refuses an order that would not fit, then
 * ForEachRenderer walks the object's tree and GetSortingOrder works out each renderer's new order.
 * Tiling, colour and the plain render queue go through OwnMaterial to the one renderer on the
 * object itself. Nothing is stored here; fog and keywords are written to settings that the whole
 * engine shares.
 */
#include "app/look/render_util.h"

#include <limits>

#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/render/renderer.h"

namespace dusk::app {
namespace {

template <class Change>
void ForEachRenderer(const SceneObject& object, const Change& change) {
  for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(/*include_inactive=*/true)) {
    change(*renderer);
  }
}

// Needs a renderer on the object itself, as one on a child does not count, and that renderer must
// have a material.
Material& OwnMaterial(SceneObject& object) { return *object.GetComponent<Renderer>()->GetMaterial(); }

}  // namespace

LayerMask Render::MaskOf(std::initializer_list<std::string_view> layer_names) {
  uint32_t mask = 0;
  // The cast to unsigned comes before the remainder, so the shift stays within 0 to 31 even for
  // layer −1: 4294967295 % 32 is 31. Layers 0 and 5 give 1 | 32 = 33; a repeated name changes
  // nothing and an empty list gives 0.
  for (const std::string_view name : layer_names) mask |= 1U << (static_cast<uint32_t>(Layers::NameToLayer(name)) % 32);
  return static_cast<LayerMask>(mask);
}

LayerMask Render::SetCullingMask(Camera& camera, LayerMask mask) { return std::exchange(camera.culling_mask, mask); }

void Render::SetCullingMask(Camera& camera, std::initializer_list<std::string_view> layer_names) {
  camera.culling_mask = MaskOf(layer_names);
}

void Render::SetLightCullingMask(SceneObject& object, std::initializer_list<std::string_view> layer_names) {
  const LayerMask mask = MaskOf(layer_names);
  for (const Ref<Light>& light : object.GetComponentsInChildren<Light>()) {
    if (light->GetSceneObject().ActiveInHierarchy()) light->culling_mask = mask;
  }
}

void Render::SetLayer(SceneObject& object, const std::string& layer_name) {
  object.SetLayerOfTree(Layers::NameToLayer(layer_name));
}

void Render::SetTiling(SceneObject& object, const std::string& property, float x, float y, float w, float z) {
  OwnMaterial(object).SetVector(property, Vector4(x, y, w, z));
}

void Render::SetColor(SceneObject& object, const std::string& property, Color color) {
  OwnMaterial(object).SetColor(property, color);
}

void Render::SetRenderQueue(SceneObject& object, int render_queue) { OwnMaterial(object).SetRenderQueue(render_queue); }

void Render::SetSortingLayer(const SceneObject& object, const std::string& sorting_layer_name) {
  ForEachRenderer(object, [&](Renderer& renderer) { renderer.SetSortingLayerName(sorting_layer_name); });
}

int Render::GetSortingOrder(int renderer_sorting_order, int sorting_order, int mask) {
  if (mask <= 0) return sorting_order;
  CheckBand(sorting_order, mask);
  // The remainder drops the band of an earlier call, so repeated calls do not add up: with mask
  // 100, a renderer at 307 moved to 5 gets 500 + 7 = 507. One at −5 gets 495.
  return static_cast<int>(int64_t{sorting_order} * mask + renderer_sorting_order % mask);
}

void Render::CheckBand(int sorting_order, int mask) {
  if (mask <= 0) return;
  // The band's orders run from sortingOrder × mask to mask − 1 beyond it either way, as the remainder's sign goes.
  const int64_t band = int64_t{sorting_order} * mask;
  // With mask 100, a sorting order of 21474835 passes, as 2147483500 + 99 fits in an int, while
  // 21474836 reaches 2147483699 and is refused.
  if (band - (mask - 1) < std::numeric_limits<int>::min() || band + (mask - 1) > std::numeric_limits<int>::max()) {
    throw BadValue(Format("sortingOrder {0} in bands of mask {1} must give orders from {2} to {3}", sorting_order, mask,
                          std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
}

void Render::SetSortingOrder(const SceneObject& object, int sorting_order, int mask) {
  // Checked before the walk, so that a refused order throws with no renderer changed yet, and does
  // so even when the object has no renderers.
  CheckBand(sorting_order, mask);
  ForEachRenderer(object, [&](Renderer& renderer) {
    renderer.SetSortingOrder(GetSortingOrder(renderer.SortingOrder(), sorting_order, mask));
  });
}

void Render::SetSortingLayerAndOrder(const SceneObject& object, const std::string& sorting_layer_name,
                                     int sorting_order, int mask) {
  CheckBand(sorting_order, mask);
  ForEachRenderer(object, [&](Renderer& renderer) {
    renderer.SetSortingLayerName(sorting_layer_name);
    renderer.SetSortingOrder(GetSortingOrder(renderer.SortingOrder(), sorting_order, mask));
  });
}

void Render::SetSortingLayerAndOrderAndRenderQueue(const SceneObject& object, const std::string& sorting_layer_name,
                                                   int sorting_order, int render_queue, int mask) {
  CheckBand(sorting_order, mask);
  ForEachRenderer(object, [&](Renderer& renderer) {
    renderer.SetSortingLayerName(sorting_layer_name);
    renderer.SetSortingOrder(GetSortingOrder(renderer.SortingOrder(), sorting_order, mask));
    // Unlike SetRenderQueue, this reaches the material of every renderer in the tree.
    renderer.GetMaterial()->SetRenderQueue(render_queue);
  });
}

void Render::SetFogDistence(float start, float end) {
  RenderSettings::Current().fog_start_distance = start;
  RenderSettings::Current().fog_end_distance = end;
}

void Render::EnableKeyword(const std::string& keyword) { Shader::Globals().EnableKeyword(keyword); }
void Render::DisableKeyword(const std::string& keyword) { Shader::Globals().DisableKeyword(keyword); }

}  // namespace dusk::app
