#pragma once
// Draws the particles of the system on its object as pictures that face the camera.

#include "engine/animation/particles/particle_system.h"
#include "engine/render/renderer.h"

namespace dusk {

class ParticleRenderer final : public Renderer {
 public:
  void Submit(DrawList& list) override;

  /// A particle's size is its width. Without a sprite it is a square of the material's texture.
  Ref<Sprite> sprite;

 private:
  Weak<ParticleSystem> system_;
  /// Kept from frame to frame, so that drawing allocates nothing once the system has been at its largest.
  std::vector<Vertex> quads_;
};

}  // namespace dusk
