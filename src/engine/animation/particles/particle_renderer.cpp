/*
 * Builds one quad for each particle in a shared buffer, then adds that buffer to the draw list
 * once for each material. Position, rotation and scale are worked into the corners here, so the
 * list's own transform is reset before they are added.
 */
#include "engine/animation/particles/particle_renderer.h"

#include "engine/render/camera.h"

namespace dusk {

void ParticleRenderer::Submit(DrawList& list) {
  if (!system_) system_ = GetComponent<ParticleSystem>();
  if (!system_) return;
  const Texture* texture = sprite ? sprite->texture.Live() : nullptr;
  const Rect uv = texture ? sprite->UvArea() : Rect{0, 0, 1, 1};
  // A sprite area of 32 by 64 pixels gives 2: at scale 1, a particle of size 1 is 1 wide and 2
  // high.
  const float tallness = texture ? sprite->PixelArea().height / sprite->PixelArea().width : 1;
  const Quaternion facing = list.GetCamera() ? list.GetCamera()->GetTransform().Rotation() : Quaternion();
  const Vector3 scale = GetTransform().WorldScale();
  // Halved because the corners lie on both sides of the centre.
  const Vector3 right = facing * kRight * (scale.x / 2);
  const Vector3 up = facing * kUp * (scale.y / 2);
  const Matrix4 space = system_->world_space ? Matrix4() : GetTransform().LocalToWorld();

  list.SetTransform({});
  quads_.clear();
  for (const Particle& particle : system_->Particles()) {
    const float size = system_->SizeOf(particle);
    const float cosine = std::cos(particle.rotation * kDegToRad) * size;
    const float sine = std::sin(particle.rotation * kDegToRad) * size;
    const Vector3 across = right * cosine + up * sine;
    // The stretch comes after the turn, so it follows the picture's own height and not the
    // camera's up.
    const Vector3 along = (up * cosine - right * sine) * tallness;
    const Vector3 center = MultiplyPoint(space, particle.position);
    const Pixel color = system_->ColorOf(particle).Bytes();
    quads_.insert(quads_.end(), {{center - across - along, uv.Min(), color},
                                 {center - across + along, {uv.x, uv.Max().y}, color},
                                 {center + across + along, uv.Max(), color},
                                 {center + across - along, {uv.Max().x, uv.y}, color}});
  }
  for (const Material* material : MaterialsToDraw(list)) list.AddQuads({texture, material}, quads_);
}

}  // namespace dusk
