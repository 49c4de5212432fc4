#pragma once
// The names that a game gives to its layers, from the built-in resource "ProjectSettings":
//
//   {"layers": {"Board": 8, "Hero": 9}, "sortingLayers": ["Background", "Default", "Effects"]}
//
// Sorting layers go from back to front.

namespace dusk {

/// Call it before any content is loaded. Without the resource it does nothing; a malformed one is logged.
void ApplyProjectSettings();

}  // namespace dusk
