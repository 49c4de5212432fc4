/*
 * Runs a particle system in slices of time: its clock decides how many particles are due, new ones
 * are drawn at random from the configured ranges, and then all are moved and the expired ones
 * removed. `emission_` and `paused_` are separate states, since particles outlive the emission and
 * a pause ends neither. The frame's step and `Simulate` share `Step`, but only the former respects
 * a pause.
 */
#include "engine/animation/particles/particle_system.h"

#include <algorithm>

#include "engine/core/maths/random.h"

namespace dusk {

template <class F>
void ParticleSystem::ForFamily(bool with_children, F visit) const {
  // The cast lets one helper serve both the controls, which change the systems, and the const
  // `IsAlive`. A visitor that calls back into a control or query must pass false, or children
  // would be walked again.
  const Ref<ParticleSystem> self = const_cast<ParticleSystem*>(this);
  if (!with_children) return visit(self);
  for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) visit(system);
}

void ParticleSystem::Play(bool with_children) {
  ForFamily(with_children, [](const Ref<ParticleSystem>& system) {
    // The pause is cleared in either case. A paused system with particles left but its emission
    // over just resumes; the same system unpaused starts a new emission and keeps those particles.
    const bool resumes = std::exchange(system->paused_, false) && system->IsAlive(false);
    if (!resumes && system->emission_ != Emission::Running) system->BeginEmission();
  });
}

void ParticleSystem::Pause(bool with_children) {
  ForFamily(with_children, [](const Ref<ParticleSystem>& system) { system->paused_ = true; });
}

void ParticleSystem::Stop(bool with_children) {
  ForFamily(with_children, [](const Ref<ParticleSystem>& system) {
    system->emission_ = Emission::Over;
    // A system left paused would freeze its remaining particles instead of letting them age out.
    system->paused_ = false;
  });
}

void ParticleSystem::Clear(bool with_children) {
  ForFamily(with_children, [](const Ref<ParticleSystem>& system) { system->particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool with_children, bool restart) {
  ForFamily(with_children, [&](const Ref<ParticleSystem>& system) {
    if (restart) system->particles_.clear();
    if (restart || system->emission_ == Emission::NotStarted) system->BeginEmission();
    // Keeps `Animate` from adding the frame's own time to what was stepped by hand.
    system->paused_ = true;
    system->Step(seconds);
  });
}

bool ParticleSystem::IsAlive(bool with_children) const {
  if (emission_ == Emission::Running || !particles_.empty()) return true;
  bool alive = false;
  if (with_children)
    ForFamily(true, [&](const Ref<ParticleSystem>& system) { alive = alive || system->IsAlive(false); });
  return alive;
}

void ParticleSystem::SetPlaybackTime(float seconds) { time_ = SaneStep(seconds); }

Color ParticleSystem::ColorOf(const Particle& particle) const {
  // The division is sound because `Emit` keeps only particles with a lifetime above 0.
  return color * color_over_lifetime.Evaluate(particle.age / particle.lifetime);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  if (size_over_lifetime.keys.empty()) return particle.size;
  return particle.size * size_over_lifetime.Evaluate(particle.age / particle.lifetime);
}

void ParticleSystem::OnEnable() {
  AnimatedComponent::OnEnable();
  // Only itself, as each system below has its own `play_on_awake`.
  if (play_on_awake) Play(false);
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  emission_ = Emission::NotStarted;
  paused_ = false;
}

void ParticleSystem::Animate(float seconds) {
  if (IsPlaying()) Step(seconds);
}

void ParticleSystem::BeginEmission() {
  // Seeding at each start makes a nonzero seed repeat the same series of random numbers.
  random_.seed(seed_ != 0 ? seed_ : Random::Bits());
  emission_ = Emission::Running;
  time_ = 0;
  owed_ = 0;
}

/// A long step is cut into short ones, so that it leaves what as many frames would have left.
void ParticleSystem::Step(float seconds) {
  constexpr float kLongestSlice = 0.05f;
  constexpr int kMostSlices = 200;
  seconds = SaneStep(seconds);
  // A step of 0.12 becomes three slices of 0.04. Beyond 10 seconds the count stays at 200 and the
  // slices grow instead. A step of 0 makes no slice.
  const int slices = std::min(CeilToInt(seconds / kLongestSlice), kMostSlices);
  for (int i = 0; i < slices; ++i) {
    const float slice = seconds / static_cast<float>(slices);
    if (emission_ == Emission::Running) StepEmission(slice);
    for (Particle& particle : particles_) Move(particle, slice);
    // Written as a negation so that an age that is not a number is removed too.
    std::erase_if(particles_, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
  }
}

void ParticleSystem::StepEmission(float seconds) {
  const float from = time_;
  const float to = from + seconds;
  const bool laps = to >= duration;
  time_ = !laps ? to : looping ? SaneStep(Repeat(to, duration)) : SaneStep(duration);
  if (laps && !looping) emission_ = Emission::Over;
  // Tested after the clock has moved, so a disabled emission still runs out, and bursts passed
  // meanwhile are not made up for.
  if (!emission_enabled) return;

  for (const Burst& burst : bursts) {
    if (burst.time >= from && burst.time < to) Emit(burst.count);
    // Catches bursts after the wrap. With a duration of 1, a slice from 0.96 to 1.01 leaves the
    // clock at 0.01: a burst at 0.98 fires above, one at 0 fires here.
    if (laps && looping && burst.time < time_) Emit(burst.count);
  }
  // At a rate of 10, slices of 0.04 owe 0.4 each: the third reaches 1.2, emits one and keeps 0.2.
  // Whole particles that find no room are dropped, not owed. Without looping, only the time up to
  // `duration` counts.
  owed_ += SaneStep(rate * (looping ? seconds : time_ - from));
  Emit(Truncate(owed_));
  owed_ -= std::floor(owed_);
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
  particle.age += seconds;
  particle.velocity += gravity * seconds;
  // Exponential decay, so two half slices slow a particle as much as one whole slice.
  if (drag > 0) particle.velocity *= std::exp(-drag * seconds);
  particle.position += particle.velocity * seconds;
  particle.rotation += particle.spin * seconds;
}

void ParticleSystem::Emit(int count) {
  // Negative when the limit was lowered below the current count; nothing is emitted then, and the
  // existing particles stay.
  const int room = Clamp(max_particles, 0, kMostParticles) - ParticleCount();
  for (int i = 0; i < std::min(count, room); ++i) {
    const Particle particle = DrawParticle();
    if (particle.lifetime > 0) particles_.push_back(particle);
  }
}

float ParticleSystem::Draw(ParticleRange range) {
  return Lerp(range.min, range.max, static_cast<float>(random_()) / static_cast<float>(std::minstd_rand::max()));
}

/// Evenly spread over the directions within that angle of y.
Vector3 ParticleSystem::DrawDirection(float widest_degrees) {
  // Equal bands of height cover equal areas of a sphere, so an even draw of height spreads
  // directions evenly. At 180 degrees it runs from -1 to 1, the whole sphere.
  const float height = Draw({std::cos(widest_degrees * kDegToRad), 1});
  const float around = Draw({0, 2 * kPi});
  const float width = std::sqrt(std::fmax(0.0f, 1 - height * height));
  return {width * std::cos(around), height, width * std::sin(around)};
}

Particle ParticleSystem::DrawParticle() {
  // The draws happen in the order written, so reordering them changes what a given seed produces.
  Particle particle{.lifetime = Draw(lifetime), .size = Draw(size), .rotation = Draw(rotation), .spin = Draw(spin)};
  Vector3 direction = kUp;
  if (shape == Shape::Box) {
    particle.position = box_size * Vector3{Draw({-0.5f, 0.5f}), Draw({-0.5f, 0.5f}), Draw({-0.5f, 0.5f})};
  } else if (shape == Shape::Cone) {
    direction = DrawDirection(cone_angle);
    particle.position = Normalized(Vector3(direction.x, 0, direction.z)) * Draw({0, radius});
  } else {
    direction = shape == Shape::Sphere ? DrawDirection(180) : AngleAxis(Draw({0, 360}), kForward) * kRight;
    particle.position = direction * Draw({0, radius});
  }
  particle.velocity = direction * Draw(speed);
  // Converted once, at birth, so that later movement of the object leaves the particle behind. The
  // velocity is turned but not scaled.
  if (world_space) {
    particle.position = GetTransform().TransformPoint(particle.position);
    particle.velocity = GetTransform().Rotation() * particle.velocity;
  }
  return particle;
}

}  // namespace dusk
