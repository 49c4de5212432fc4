#include "app/quality/switches.h"
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"

namespace dusk::app {

void RegisterQualityTypes(TypeRegistry& types) {
  using enum QualityLevel;
  const std::string space = "Tessal.Services.QualityService.";
  types.Include(RegisterContainerTypes);
  types.Include(RegisterRenderTypes);

  types.Flags<QualityLevel>(space + "Api.QualityLevel", {{"None", None},
                                                         {"Level1", Level1},
                                                         {"Level2", Level2},
                                                         {"Level3", Level3},
                                                         {"Level4", Level4},
                                                         {"Level5", Level5}});
  types.Class<Quality, Component>(space + "Api.Quality")
      .Field("level", &Quality::level)
      .Method("OnQualityChange", &Quality::OnQualityChange)
      .Method("Apply", &Quality::Apply);
  types.Interface<IQualitySystem>(space + "Api.IQualitySystem")
      .Property("QualityLevel", &IQualitySystem::GetQualityLevel, &IQualitySystem::SetQualityLevel)
      .Method("Add", &IQualitySystem::Add)
      .Method("Remove", &IQualitySystem::Remove)
      .Method("UpdateQuality", &IQualitySystem::UpdateQuality);
  types.Class<QualitySystem, Service, IQualitySystem>(space + "QualitySystem").Static("Reset", &QualitySystem::Reset);
  types.Statics(space + "Api.Facade.QualitySystem").StaticProperty("That", &Facade<IQualitySystem>::That);
  types.Class<QualityServiceProvider, Component, IServiceProvider>(space + "QualityServiceProvider");
  types.Class<QualityAsset, Asset>(space + "Internal.Editor.QualityAsset")
      .Field("level", &QualityAsset::level)
      .Method("Apply", &QualityAsset::Apply);

  types.Class<SceneObjectQuality, Quality>(space + "Internal.SceneObjectQuality");
  types.Class<SceneObjectQualityRoot, Quality>(space + "Internal.SceneObjectQualityRoot");
  types.Class<ComponentQuality, Quality>(space + "Internal.ComponentQuality")
      .Field("target", &ComponentQuality::target);
  types.Class<PostProcessingQuality, Quality>(space + "Internal.PostProcessingQuality")
      .Field("postProcessBehaviour", &PostProcessingQuality::post_process_behaviour);
  types.Class<PostProcessingOnCameraQuality, Quality>(space + "Internal.PostProcessingOnCameraQuality");
  types.Class<RenderFeatureQuality, Quality>("CustomExt.Quality.RenderFeatureQuality")
      .Field("cam", &RenderFeatureQuality::cam)
      .Field("featureName", &RenderFeatureQuality::feature_name);
  types.Class<FxaaQuality, Quality>("CustomExt.Quality.FxaaQuality").Field("cam", &FxaaQuality::cam);
  types.Class<SMAAQuality, Quality>("CustomExt.Quality.SMAAQuality")
      .Field("antialiasingQuality", &SMAAQuality::antialiasing_quality)
      .Field("cam", &SMAAQuality::cam);
}

}  // namespace dusk::app
