#pragma once
// Notices about the scenes as a whole.

#include "engine/core/event.h"

namespace dusk {

/// Another scene has become the active one. On a load that is before any of its objects wakes.
Event<>& OnActiveSceneChanged();

}  // namespace dusk
