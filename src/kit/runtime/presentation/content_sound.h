#pragma once
// The named sounds of one piece of content.

#include "kit/runtime/content/behaviour.h"
#include "kit/runtime/presentation/clip_component.h"

namespace dusk::kit {

class ContentSound final : public BaseBehaviour, public IClipComponent {
 public:
  /// Seconds of game time within which a path is not played again, by any component.
  static constexpr float kLimiterDelay = 0.03f;

  struct Sound {
    std::string name;
    /// "event:/" and a key of the audio service, or else the ID of a kit sound.
    std::string clip;
  };

  void Play(std::string_view name) override;

  std::vector<Sound> clips;
};

}  // namespace dusk::kit
