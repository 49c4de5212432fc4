#include "app/look/render_util.h"

#include "engine/render/renderer.h"

namespace dusk::app {

void Render::SetSortingLayer(const SceneObject& object, const std::string& sorting_layer_name) {
  for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(/*include_inactive=*/true)) {
    renderer->SetSortingLayerName(sorting_layer_name);
  }
}

}  // namespace dusk::app
