#pragma once
// The list of modules that make up the game.

namespace dusk {

/// Describes every module's classes, in a fixed order.
void RegisterAllTypes();

}  // namespace dusk
