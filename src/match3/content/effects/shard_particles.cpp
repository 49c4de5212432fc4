/*
 * Throws shards out of a body and moves them by hand, without physics. Shards are built on first
 * use from the templates and then kept for later plays. Playing makes one particle per shard and
 * steps them each frame, while `play_` tells the current play from older ones. The provider hands
 * over its callback records, starts the play on the space's scheduler and clears it on the way
 * out.
 */
#include "match3/content/effects/shard_particles.h"

#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"

namespace dusk::match3 {

void ShardParticles::Initialize() {
  DestroyInstances();
  std::vector<Weak<Transform>> shards;
  for (const ParticleInfo& info : std::vector(particle_infos)) {
    const Ref<Transform> original = info.transform;
    if (!original || info.count <= 0) continue;
    shards.emplace_back(original);
    // The original is the first shard, so a count of 3 makes two copies. kMostShards caps the
    // total per template.
    for (int made = 1; made < std::min(info.count, kMostShards); ++made) {
      const Ref<SceneObject> copy = Instantiate(original->GetSceneObject(), original->Parent());
      copy->SetName(original->Name());
      shards.emplace_back(copy->GetTransform());
    }
  }
  particles_ = std::move(shards);
}

void ShardParticles::DestroyInstances() {
  if (!particles_) return;
  for (const Weak<Transform>& shard : *particles_) {
    // Templates belong to the body and are spared; the copies alone are destroyed.
    const auto is_template = [&](const ParticleInfo& info) { return info.transform == shard; };
    if (shard && std::ranges::none_of(particle_infos, is_template)) shard->GetSceneObject().Destroy();
  }
  particles_.reset();
}

std::vector<Weak<Transform>> ShardParticles::Shards() {
  if (!particles_) Initialize();
  return particles_.value_or(std::vector<Weak<Transform>>());
}

void ShardParticles::Play(kit::CoroutineCore& scheduler) {
  if (!Shards().empty()) scheduler.Run(Playing());
}

void ShardParticles::Clear() {
  // Playing runs on the scheduler apart from the effect's own routine, so raising the number is
  // what makes it stop.
  ++play_;
  live_particles_.clear();
  for (const Weak<Transform>& shard : Shards()) {
    if (shard) shard->GetSceneObject().SetActive(false);
  }
}

Routine ShardParticles::Playing() {
  const unsigned play = ++play_;
  live_particles_.clear();
  for (const Weak<Transform>& shard : Shards()) live_particles_.push_back(NewParticle(shard));

  while (IsPlaying()) {
    co_yield {};
    // If play 1 is followed by play 2, the first resumes, sees 1 against 2, and leaves without
    // touching the particles of the second.
    if (play != play_) co_return;
    const float delta = time_ ? time_->Delta() : Time::DeltaTime();
    for (Particle& particle : live_particles_) UpdateParticle(particle, delta);
    // Dead particles go after the update, since UpdateParticle is what switches their shards off.
    std::erase_if(live_particles_, [](const Particle& particle) { return !particle.IsAlive(); });
  }
}

ShardParticles::Particle ShardParticles::NewParticle(const Weak<Transform>& transform) const {
  QRandom& random = QRandom::Main();
  Particle particle{transform};
  particle.lifetime = random.Range(lifetime);
  particle.rotation = random.Range(initial_rotation);
  if (random_rotation_asix) {
    const auto angle = [&] { return random.Range(0.0f, 360.0f); };
    particle.asix = FromEuler(Vector3{angle(), angle(), angle()}) * kForward;
  }
  particle.speed = Vector2{random.Range(initial_speed_x), random.Range(initial_speed_y)} + impulse;
  particle.rotation_speed = random.Range(rotation);
  particle.scale = random.Range(initial_scale);
  // A step of zero places, turns and scales the shard at once, before the first frame passes.
  UpdateParticle(particle, 0);
  return particle;
}

void ShardParticles::UpdateParticle(Particle& particle, float delta) const {
  particle.time += delta;
  const Ref<Transform> shard = particle.transform;
  if (!shard) return;
  shard->GetSceneObject().SetActive(particle.IsAlive());
  if (!particle.IsAlive()) return;

  // Speed changes before position: from rest, a gravity of -10 over 0.1 seconds gives a speed of
  // -1 and a move of -0.1.
  particle.speed += gravity * delta;
  particle.position += particle.speed * delta;
  particle.rotation += particle.rotation_speed * delta;
  shard->SetLocalPosition(Vector3(particle.position, 0));
  shard->SetLocalRotation(AngleAxis(particle.rotation, particle.asix));
  // The share of life that has passed: 0.5 seconds of 2 gives 0.25 on the scale curve.
  const float age = InverseLerp(0, particle.lifetime, particle.time);
  shard->SetLocalScale(Vector3(particle.scale * scale_over_livetime.Evaluate(age)));
}

Routine ShardParticelsEffectLogicProvider::Logic(Ref<Effect> effect) {
  const auto shards = effect->FindOnBody<IShardParticles>();
  if (!shards) co_return;
  // Passes on every ShardCallback, not just the first, and does so before Play so that the new
  // particles can reflect them.
  for (const std::any& callback : effect->callbacks) {
    if (const auto* record = std::any_cast<ShardCallback>(&callback)) shards->Callback(*record);
  }
  const ScopeExit clear([&] {
    if (shards) Guarded([&] { shards->Clear(); });
  });
  shards->Play(*effect->space->scheduler);
  while (shards && shards->IsPlaying()) co_yield {};
}

}  // namespace dusk::match3
