/*
 * Describes the march lines, the straight lines, their two managers and the sequence clip to the
 * type registry, under the names that scripts and authored data use. The march ribbon's shader
 * source is attached to its class as a marker. Lists of path points share one domain that bounds
 * their length before the drawing code has to make boxes for them.
 */
#include "world/map/lines/lines_types.h"

#include "engine/animation/animated_component.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/resources/shader.h"
#include "world/map/lines/march_lines.h"

namespace dusk::world {
namespace {

// The pattern repeats every 1 / 0.6, about 1.67, units of u. The base rate of 0.3 keeps it moving
// at speed 0; at speed 1 the rate is 1.8, six times as fast. Since the tint's alpha is spent on
// the speed, opacity is worked out here: along the middle it runs from 0.6 between chevrons to 1
// on them, and it fades to 0 at both edges.
constexpr const char* kMarchLine = R"(
    // Chevrons run along the line (u is its length in units, with a tiled texture); the line's alpha is its speed.
    vec4 Shade() {
      float speed = tint.a;
      float run = fract(uv.x * 0.6 - _Time * (0.3 + 1.5 * speed));
      float chevron = smoothstep(0.0, 0.12, run) * (1.0 - smoothstep(0.5, 0.62, run));
      float body = 1.0 - smoothstep(0.32, 0.5, abs(uv.y - 0.5));
      return vec4(tint.rgb * _Color.rgb * (0.7 + 0.45 * chevron), body * (0.6 + 0.4 * chevron));
    })";

/// A march path: one box is made for each of its segments.
Domain MarchPoints() {
  // An empty string accepts the value; other text is the reason for refusing it. A value that is
  // no table counts as 0 points. A path of 4096 points passes and needs 4095 boxes, while 4097
  // points are refused.
  return Domain::Where([](const Value& value) -> std::string {
    const size_t count = value.If<Table>() ? value.If<Table>()->Length() : 0;
    if (count == 0) return "must hold at least one point, got none";
    return count <= MapMarchLine::kMostPoints
               ? ""
               : Format("must hold at most {0} points, got {1}", MapMarchLine::kMostPoints, count);
  });
}

}  // namespace

void RegisterMarchLineTypes(TypeRegistry& types) {
  types.Include(RegisterRenderTypes);
  types.Include(RegisterPhysicsTypes);
  types.Include(RegisterAnimationTypes);

  // `Scale` goes straight to `SetScale`, while `ModifyLineScale` first raises a negative value to
  // 0. `colliderList` and `_material` are given a getter only.
  types.Class<MapMarchLine, Component>("MapMarchLine")
      .Marker(ShaderSource{"World/MarchLine", kMarchLine})
      .Method("ModifyLineColor", &MapMarchLine::ModifyLineColor)
      .Method("ModifyLineSpeed", &MapMarchLine::ModifyLineSpeed)
      .Method("ModifyLineScale", &MapMarchLine::ModifyLineScale)
      .Method("SetLineData", &MapMarchLine::SetLineData)
      .Argument(0, "posArray", MarchPoints())
      .Property("Scale", &MapMarchLine::Scale, &MapMarchLine::SetScale)
      .Field("lineColor", &MapMarchLine::line_color)
      .Field("startPoint", &MapMarchLine::start_point)
      .Field("endPoint", &MapMarchLine::end_point)
      .Field("_line", &MapMarchLine::line)
      .Field("_box", &MapMarchLine::box)
      .Field("_root", &MapMarchLine::root)
      .Property("colliderList", &MapMarchLine::ColliderList)
      .Property("_material", &MapMarchLine::EndPointMaterial);

  // A new `yScale` reaches the bar only when `ModifyLineSpeed` next writes the repeats. Setting
  // `_modified` on a standalone line makes its next `Update` lay it between its own points again.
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
  // The path is argument 1 here because the id comes first; in `SetLineData` it is argument 0.
  types.Class<Marches, Component>("MarchLineManager")
      .StaticProperty("Instance", &Marches::Instance)
      .Method("DrawLine", &Marches::DrawLine)
      .Argument(1, "arrayList", MarchPoints())
      .Method("ModifyLine", &Marches::ModifyLine)
      .Argument(1, "arrayList", MarchPoints())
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

  // These fields hold names, not objects: `CreateBehaviour` looks them up in the director that
  // plays the clip.
  types.Class<LineObjectAsset, SequenceClip>("LineObjectAsset")
      .Field("controlLine", &LineObjectAsset::control_line)
      .Field("startPoint", &LineObjectAsset::start_point)
      .Field("endPoint", &LineObjectAsset::end_point);
}

}  // namespace dusk::world
