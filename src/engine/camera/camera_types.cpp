/*
 * Describes the lens record, the virtual camera and the camera brain to the type registry, so that
 * their settings and state can be reached by name.
 */
#include "engine/animation/animated_component.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/types/describe.h"

namespace dusk {

void RegisterCameraTypes(TypeRegistry& types) {
  types.Include(RegisterAnimationTypes);
  types.Record<LensSettings>("Engine.LensSettings")
      .Field("FieldOfView", &LensSettings::field_of_view)
      .Field("OrthographicSize", &LensSettings::orthographic_size)
      .Field("NearClipPlane", &LensSettings::near_clip_plane)
      .Field("FarClipPlane", &LensSettings::far_clip_plane)
      .Field("Orthographic", &LensSettings::orthographic);
  // The live camera is a static property without a setter: it follows from priority and order of
  // enabling.
  types.Class<VirtualCamera, Component>("Engine.VirtualCamera")
      .StaticProperty("Live", &VirtualCamera::Live)
      .Field("Lens", &VirtualCamera::lens)
      .Field("Priority", &VirtualCamera::priority);
  // The blend settings can be written, while the active camera and the blending state are given as
  // getters only.
  types.Class<CameraBrain, Component>("Engine.CameraBrain")
      .Field("DefaultBlend", &CameraBrain::default_blend)
      .Field("IgnoreTimeScale", &CameraBrain::ignore_time_scale)
      .Property("ActiveVirtualCamera", &CameraBrain::ActiveVirtualCamera)
      .Property("IsBlending", &CameraBrain::IsBlending)
      .Property("OnCameraActivated", &CameraBrain::on_camera_activated)
      .Method("Cut", &CameraBrain::Cut);
}

}  // namespace dusk
