#pragma once
// Changes to how whole scene objects are drawn, the scene's fog and the global shader keywords; `Util.Render` to the
// scripts.

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/scene_object.h"

namespace dusk::app {

class Render {
 public:
  /// The pipeline that draws every camera from now on; none for the plain one.
  static void SetRenderPipeline(const Ref<RenderPipelineAsset>& asset) { GraphicsSettings::SetRenderPipeline(asset); }
  /// The layers of the names, one bit each. A name that is no layer counts as layer −1, whose shift sets bit 31.
  static LayerMask MaskOf(std::initializer_list<std::string_view> layer_names);

  /// Gives the mask it had.
  static LayerMask SetCullingMask(Camera& camera, LayerMask mask = 0);
  static void SetCullingMask(Camera& camera, std::initializer_list<std::string_view> layer_names);
  /// For every active light on the object and its active descendants.
  static void SetLightCullingMask(SceneObject& object, std::initializer_list<std::string_view> layer_names);
  /// On the object and all below it.
  static void SetLayer(SceneObject& object, const std::string& layer_name);

  // These change the renderer's own copy of its material, and no other user of it.
  /// The vector's components are x, y, w and z in this order.
  static void SetTiling(SceneObject& object, const std::string& property, float x, float y, float w, float z);
  static void SetColor(SceneObject& object, const std::string& property, Color color);
  static void SetRenderQueue(SceneObject& object, int render_queue);

  // These go to every renderer on the object and below it, inactive ones too.
  static void SetSortingLayer(const SceneObject& object, const std::string& sorting_layer_name);
  /// A `mask` above 0 keeps each renderer's own order within a band of that size: with 100, a renderer at 7 given 3
  /// gets 307.
  static void SetSortingOrder(const SceneObject& object, int sorting_order, int mask = 0);
  static void SetSortingLayerAndOrder(const SceneObject& object, const std::string& sorting_layer_name,
                                      int sorting_order, int mask = 0);
  static void SetSortingLayerAndOrderAndRenderQueue(const SceneObject& object, const std::string& sorting_layer_name,
                                                    int sorting_order, int render_queue, int mask = 0);
  static int GetSortingOrder(int renderer_sorting_order, int sorting_order, int mask);
  /// Refuses a sorting order whose band of `mask` orders a renderer cannot hold.
  static void CheckBand(int sorting_order, int mask);

  static void SetFogMode(FogMode mode) { RenderSettings::Current().fog_mode = mode; }
  static void EnableFog(bool enabled) { RenderSettings::Current().fog = enabled; }
  static void SetFogDistence(float start, float end);
  static void SetFogColor(Color color) { RenderSettings::Current().fog_color = color; }
  static void SetFogDensity(float density) { RenderSettings::Current().fog_density = density; }
  static void EnableKeyword(const std::string& keyword);
  static void DisableKeyword(const std::string& keyword);
};

}  // namespace dusk::app
