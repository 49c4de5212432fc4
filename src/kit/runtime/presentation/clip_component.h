#pragma once
// Playing whatever an object has under one name: its animation, its sound.

#include "engine/scene/scene_object.h"

namespace dusk::kit {

class IClipComponent {
 public:
  virtual ~IClipComponent() = default;
  /// A name that it does not have is ignored.
  virtual void Play(std::string_view name) = 0;
};

namespace ClipComponent {

/// `holder` refers to a scene object or to one of its components, and may be empty or destroyed.
void PlayClip(const auto& holder, std::string_view name) {
  if (!holder || name.empty()) return;
  for (const auto& player : holder->template GetComponents<IClipComponent>()) player->Play(name);
}

}  // namespace ClipComponent
}  // namespace dusk::kit
