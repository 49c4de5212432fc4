#pragma once
// Small components for cameras and scene objects.

#include "engine/scene/component.h"

namespace dusk::world {

/// An empty component for other code to run routines on.
class RoutineRunner final : public Component {};

/// Kept for scenes that carry it; it does nothing.
class SyncManager final : public Component {};

/// For the scripts, which cannot tell a destroyed object from a live one otherwise.
struct EngineObjectExtensionForScripts {
  static bool IsNull(const Object* target) { return !IsLive(target); }
};

}  // namespace dusk::world
