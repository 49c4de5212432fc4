#include "world/map/lines/lines_types.h"

#include "engine/animation/animated_component.h"
#include "engine/core/types/describe.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "world/map/lines/march_lines.h"

namespace dusk::world {

void RegisterMarchLineTypes(TypeRegistry& types) {
  types.Include(RegisterRenderTypes);
  types.Include(RegisterPhysicsTypes);
  types.Include(RegisterAnimationTypes);

  types.Class<MapMarchLine, Component>("MapMarchLine")
      .Method("ModifyLineColor", &MapMarchLine::ModifyLineColor)
      .Method("ModifyLineSpeed", &MapMarchLine::ModifyLineSpeed)
      .Method("ModifyLineScale", &MapMarchLine::ModifyLineScale)
      .Method("SetLineData", &MapMarchLine::SetLineData)
      .Property("Scale", &MapMarchLine::Scale, &MapMarchLine::SetScale)
      .Field("lineColor", &MapMarchLine::line_color)
      .Field("startPoint", &MapMarchLine::start_point)
      .Field("endPoint", &MapMarchLine::end_point)
      .Field("_line", &MapMarchLine::line)
      .Field("_box", &MapMarchLine::box)
      .Field("_root", &MapMarchLine::root)
      .Property("colliderList", &MapMarchLine::ColliderList);

  types.Class<LineObject, Component>("LineObject")
      .Method("Modify", &LineObject::Modify)
      .Method("ModifyLineColor", &LineObject::ModifyLineColor)
      .Method("ModifyLineSpeed", &LineObject::ModifyLineSpeed)
      .Method("ModifyLineScaleY", &LineObject::ModifyLineScaleY)
      .Method("GetYScale", &LineObject::GetYScale)
      .Field("yScale", &LineObject::y_scale)
      .Field("_modified", &LineObject::modified)
      .Field("standalone", &LineObject::standalone)
      .Field("lineColor", &LineObject::line_color)
      .Field("lineSpeed", &LineObject::line_speed)
      .Field("startPoint", &LineObject::start_point)
      .Field("endPoint", &LineObject::end_point);

  using Marches = MarchLineManager;
  types.Class<Marches, Component>("MarchLineManager")
      .StaticProperty("Instance", &Marches::Instance)
      .Method("DrawLine", &Marches::DrawLine)
      .Method("ModifyLine", &Marches::ModifyLine)
      .Method("ModifyLineColor", &Marches::ModifyLineColor)
      .Method("ModifyLineSpeed", &Marches::ModifyLineSpeed)
      .Method("ModifyLineScale", &Marches::ModifyLineScale)
      .Method("BackLine", &Marches::BackLine)
      .Method("GetLineId", &Marches::GetLineId)
      .Method("GetLineObject", &Marches::GetLineObject)
      .Field("lineTemplate", &Marches::line_template);

  types.Class<LineManager, Component>("LineManager")
      .StaticProperty("Instance", &LineManager::Instance)
      .Method("DrawLine", &LineManager::DrawLine)
      .Method("ModifyLine", &LineManager::ModifyLine)
      .Method("ModifyLineColor", &LineManager::ModifyLineColor)
      .Method("ModifyLineSpeed", &LineManager::ModifyLineSpeed)
      .Method("ModifyLineScaleY", &LineManager::ModifyLineScaleY)
      .Method("BackLine", &LineManager::BackLine)
      .Method("GetLineId", &LineManager::GetLineId)
      .Method("GetLineObject", &LineManager::GetLineObject)
      .Field("lineTemplate", &LineManager::line_template);

  types.Class<LineObjectAsset, SequenceClip>("LineObjectAsset")
      .Field("controlLine", &LineObjectAsset::control_line)
      .Field("startPoint", &LineObjectAsset::start_point)
      .Field("endPoint", &LineObjectAsset::end_point);
}

}  // namespace dusk::world
