#include "engine/core/describe.h"
#include "engine/device/device.h"
#include "engine/scene/world.h"

namespace dusk {

void RegisterDeviceTypes(TypeRegistry& types) {
  types.Include(RegisterSceneTypes);
  types.Class<WebView, Component>("Engine.WebView").Field("Frame", &WebView::frame);
}

}  // namespace dusk
