#pragma once
// Shards: scene objects of an effect's body that are thrown, spin and fall.

#include "engine/core/maths/curve.h"
#include "match3/content/effects/effect.h"

namespace dusk::match3 {

struct ShardCallback {
  /// Added to the speed of each new shard.
  Vector2 impulse;
};

class IShardParticles {
 public:
  virtual ~IShardParticles() = default;
  virtual void Play(kit::CoroutineCore& scheduler) = 0;
  virtual bool IsPlaying() const = 0;
  /// Stops and hides all shards.
  virtual void Clear() = 0;
  virtual void Callback(const ShardCallback& callback) = 0;
};

/// Each shard draws its own values, from the main generator. Times are in seconds and angles in degrees.
class ShardParticles final : public kit::BaseBehaviour,
                             public IShardParticles,
                             public kit::SpaceTime::ISensitiveComponent {
 public:
  /// Of one kind.
  static constexpr int kMostShards = 256;

  /// One kind of shard. The template is the first of its `count`.
  struct ParticleInfo {
    Weak<Transform> transform;
    int count = 0;
  };

  /// Makes the copies of the templates anew. They are otherwise made on first use, and kept.
  void Initialize();
  void DestroyInstances();

  void Play(kit::CoroutineCore& scheduler) override;
  bool IsPlaying() const override { return !live_particles_.empty(); }
  void Clear() override;
  /// The impulse stays for later plays.
  void Callback(const ShardCallback& callback) override { impulse = callback.impulse; }
  void OnChangeTime(const Ref<kit::SpaceTime>& time) override { time_ = time; }

  kit::FloatRange lifetime = 1;
  kit::FloatRange initial_scale = 1;
  Curve scale_over_livetime = Curve::Linear(0, 0, 1, 1);
  kit::FloatRange initial_rotation = 0;
  /// For each second.
  kit::FloatRange rotation{-360, 360};
  bool random_rotation_asix = false;
  kit::FloatRange initial_speed_x{-1, 1};
  kit::FloatRange initial_speed_y{-1, 1};
  Vector2 gravity{0, -1};
  std::vector<ParticleInfo> particle_infos;
  Vector2 impulse;

 private:
  struct Particle {
    bool IsAlive() const { return time <= lifetime; }

    Weak<Transform> transform;
    float lifetime = 0;
    float time = 0;
    Vector2 position = {};
    float rotation = 0;
    Vector2 speed = {};
    float rotation_speed = 0;
    float scale = 1;
    Vector3 asix = kForward;
  };

  /// Makes them on first use.
  std::vector<Weak<Transform>> Shards();
  Routine Playing();
  Particle NewParticle(const Weak<Transform>& transform) const;
  void UpdateParticle(Particle& particle, float delta) const;

  /// Templates and copies.
  std::optional<std::vector<Weak<Transform>>> particles_;
  std::vector<Particle> live_particles_;
  Weak<kit::SpaceTime> time_;
  /// Counts the starts and the stops, each of which ends a running play.
  unsigned play_ = 0;
};

/// Holds the settings of shards that nothing simulates: its part of an effect ends at once.
class PhysicParticles final : public kit::BaseBehaviour, public IShardParticles {
 public:
  void Play(kit::CoroutineCore&) override {}
  bool IsPlaying() const override { return false; }
  void Clear() override {}
  void Callback(const ShardCallback&) override {}

  std::vector<ShardParticles::ParticleInfo> particle_infos;
  kit::FloatRange lifetime = 1;
  kit::FloatRange initial_position_offset;
  kit::FloatRange initial_speed_x{-1, 1};
  kit::FloatRange initial_speed_y{-1, 1};
  kit::FloatRange rotation{-360, 360};
  kit::FloatRange initial_scale = 1;
  Curve scale_over_livetime = Curve::Linear(0, 0, 1, 1);
};

class ShardParticelsEffectLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  bool IsSuitable(EffectBody& body) const override { return bool(body.GetComponent<IShardParticles>()); }
  Routine Logic(Ref<Effect> effect) override;
};

}  // namespace dusk::match3
