/*
 * Runs `OnDestroy` while the asset still counts as live, then ends it.
 */
#include "engine/assets/asset.h"

namespace dusk {

void Asset::Destroy() {
  if (IsEnded()) return;
  OnDestroy();
  MarkEnded();
}

}  // namespace dusk
