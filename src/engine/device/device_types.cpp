/*
 * Describes WebView and its frame to the type registry as "Engine.WebView", after including the
 * scene types.
 */
#include "engine/core/types/describe.h"
#include "engine/device/device.h"
#include "engine/scene/loop/world.h"

namespace dusk {

void RegisterDeviceTypes(TypeRegistry& types) {
  types.Include(RegisterSceneTypes);
  types.Class<WebView, Component>("Engine.WebView").Field("Frame", &WebView::frame);
}

}  // namespace dusk
