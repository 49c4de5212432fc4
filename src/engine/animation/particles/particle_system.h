#pragma once
// Emits and moves particles. A `ParticleRenderer` on the same object draws them.
//
//   {"type": "ParticleSystem", "Looping": false, "Rate": 0, "Bursts": [[0, 20]], "Lifetime": [0.3, 0.6], "Speed": 4}

#include <random>

#include "engine/animation/animated_component.h"
#include "engine/core/maths/color.h"
#include "engine/core/maths/curve.h"

namespace dusk {

/// Each particle draws its own value. Written as one number, or as [min, max].
struct ParticleRange {
  float min = 0;
  float max = min;
};

template <class T>
struct Convert;
/// Its form, a number or [min, max], is in the animation module's descriptions, the one file that converts it.
template <>
struct Convert<ParticleRange>;

struct Particle {
  /// In the system's own space, or in the world's when it is set to that.
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float lifetime = 0;
  float size = 0;
  /// Degrees, and degrees a second.
  float rotation = 0;
  float spin = 0;
};

class ParticleSystem final : public AnimatedComponent {
 public:
  static constexpr int kMostParticles = 10000;

  /// A circle lies in the x-y plane and emits outwards. A cone and a box emit along y.
  enum class Shape { Circle = 0, Sphere = 1, Cone = 2, Box = 3 };
  struct Burst {
    float time = 0;
    int count = 0;
  };

  /// Resumes a paused system, and starts over one that has stopped emitting.
  void Play(bool with_children = true);
  void Pause(bool with_children = true);
  /// Stops emitting. The particles live on.
  void Stop(bool with_children = true);
  void Clear(bool with_children = true);
  /// Steps it by hand and leaves it paused.
  void Simulate(float seconds, bool with_children = true, bool restart = true);
  void Emit(int count);

  bool IsPlaying() const { return !paused_ && IsAlive(false); }
  bool IsPaused() const { return paused_; }
  /// Whether it has particles or may still emit some.
  bool IsAlive(bool with_children = true) const;

  /// Seconds into the running pass of `duration`.
  float PlaybackTime() const { return time_; }
  void SetPlaybackTime(float seconds);
  /// Holds from the next start. With 0 each start draws a seed from the engine.
  uint32_t RandomSeed() const { return seed_; }
  void SetRandomSeed(uint32_t seed) { seed_ = seed; }

  const std::vector<Particle>& Particles() const { return particles_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  float duration = 1;
  bool looping = true;
  bool play_on_awake = true;
  bool world_space = false;
  int max_particles = 1000;

  bool emission_enabled = true;
  /// Particles a second.
  float rate = 10;
  std::vector<Burst> bursts;
  Shape shape = Shape::Circle;
  float radius = 0;
  /// From a cone's axis to its side, in degrees.
  float cone_angle = 25;
  Vector3 box_size{1};

  ParticleRange lifetime{1};
  ParticleRange speed{1};
  ParticleRange size{0.2f};
  ParticleRange rotation;
  ParticleRange spin;
  Color color = Color::White();
  Vector3 gravity;
  /// The rate at which speed decays, for each second.
  float drag = 0;
  /// Both multiply, over a life from 0 to 1. Without keys they change nothing.
  Gradient color_over_lifetime;
  Curve size_over_lifetime;

 private:
  enum class Emission { NotStarted, Running, Over };

  void OnEnable() override;
  void OnDisable() override;
  void Animate(float seconds) override;

  /// Calls `visit` with this system, or with it and every one below it; the first lists nothing.
  template <class F>
  void ForFamily(bool with_children, F visit) const;
  void BeginEmission();
  void Step(float seconds);
  void StepEmission(float seconds);
  void Move(Particle& particle, float seconds) const;
  float Draw(ParticleRange range);
  Vector3 DrawDirection(float widest_degrees);
  Particle DrawParticle();

  std::vector<Particle> particles_;
  std::minstd_rand random_;
  uint32_t seed_ = 0;
  Emission emission_ = Emission::NotStarted;
  float time_ = 0;
  /// The fraction of a particle that the rate has built up.
  float owed_ = 0;
  bool paused_ = false;
};

}  // namespace dusk
