#pragma once
// The interface module.
//
//   layer/      anchored rectangles, canvases, graphics, layout and the pointer: all of it scene components
//   controls/   the built-in buttons, toggles, sliders, input fields, scrolling and progress bars, also components
//   toolkit/    widgets that wrap those for scripts, and the packages that they are made from (widget_package.h)
//
// A screen of built-in controls is a template like any other:
//
//   {"name": "Menu", "components": [{"type": "UiCanvas", "DesignResolution": [720, 1280]}], "children": [
//     {"name": "Play", "components": [
//       {"type": "UiRect", "AnchoredPosition": [0, -200], "SizeDelta": [320, 96]},
//       {"type": "UiShape", "Radius": 24, "Color": "#F5B041"}, {"type": "UiButton"}]}]}

#include "engine/core/object.h"

namespace dusk {

/// The layer and the built-in controls.
void RegisterUiTypes(TypeRegistry& types);
/// Those, and the toolkit.
void RegisterWidgetTypes(TypeRegistry& types);

}  // namespace dusk
