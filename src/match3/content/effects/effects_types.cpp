/*
 * Registers the effect types, their providers and their components under fixed string names,
 * together with the fields and methods that are reachable by name. DescribeEffects is the entry
 * point: it describes the effect and its body, then the providers, the shard types and the
 * remaining components. The order of the providers carries meaning, since the list that a body
 * filters follows it.
 */
#include "engine/core/types/describe.h"
#include "match3/content/effects/animation_event.h"
#include "match3/content/effects/effect_providers.h"
#include "match3/content/effects/lined_explosion.h"
#include "match3/content/effects/node_effect.h"
#include "match3/content/effects/shard_particles.h"

namespace dusk::match3 {
namespace {

/// The providers of an effect start in this order.
void DescribeProviders(TypeRegistry& types) {
  using Provider = IEffectLogicProvider;
  // A new provider needs an entry here as well as its class, because the effects find their
  // providers by looking up the described types with this interface.
  types.Interface<Provider>("Quenor.Effects.IEffectLogicProvider");
  types.Class<AnimationEffectLogicProvider, Object, Provider>("Quenor.Effects.AnimationEffectLogicProvider");
  types.Class<SoundEffectLogicProvider, Object, Provider>("Quenor.Effects.SoundEffectLogicProvider");
  types.Class<NodeEffectLogicProvider, Object, Provider>("Quenor.Effects.NodeEffectLogicProvider");
  types.Class<ParticlesEffectLogicProvider, Object, Provider>("Quenor.Effects.ParticlesEffectLogicProvider");
  types.Class<RepaintEffectLogicProvider, Object, Provider>("Quenor.Effects.RepaintEffectLogicProvider");
  // Drives whatever component on the body's root has IShardParticles, so both shard classes
  // described below share this one provider.
  types.Class<ShardParticelsEffectLogicProvider, Object, Provider>("Quenor.Effects.ShardParticelsEffectLogicProvider");
  types.Class<LinedExplosionLogicProvider, Object, Provider>("Quenor.Effects.LinedExplosionLogicProvider");
  types.Class<SlotHighlighterLogicProvider, Object, Provider>("Quenor.Effects.SlotHighlighterLogicProvider");
  // This name has another prefix than its neighbours. The names are plain strings and do not
  // follow from the C++ namespace.
  types.Class<TransitionEffectLogicProvider, Object, Provider>("QMatchThree.Core.TransitionEffectLogicProvider");
}

void DescribeShards(TypeRegistry& types) {
  using Info = ShardParticles::ParticleInfo;
  // ShardParticles holds a list of these records: each names a template transform and the number
  // of shards to make from it.
  types.Record<Info>("Quenor.Effects.ShardParticles+ParticleInfo")
      .Field("transform", &Info::transform)
      .Field("count", &Info::count);
  types.Interface<IShardParticles>("Quenor.Effects.IShardParticles");
  // The keys are strings apart from the members, such as "initialScale" for `initial_scale`, so
  // renaming a member leaves its key as it was. `impulse`, which is added to the starting speed,
  // has no entry, nor has the state of a running play.
  types.Class<ShardParticles, kit::BaseBehaviour, IShardParticles>("Quenor.Effects.ShardParticles")
      .Field("lifetime", &ShardParticles::lifetime)
      .Field("initialScale", &ShardParticles::initial_scale)
      .Field("scaleOverLivetime", &ShardParticles::scale_over_livetime)
      .Field("initialRotation", &ShardParticles::initial_rotation)
      .Field("rotation", &ShardParticles::rotation)
      .Field("randomRotationAsix", &ShardParticles::random_rotation_asix)
      .Field("initialSpeedX", &ShardParticles::initial_speed_x)
      .Field("initialSpeedY", &ShardParticles::initial_speed_y)
      .Field("gravity", &ShardParticles::gravity)
      .Field("particleInfos", &ShardParticles::particle_infos);
  // Has the same interface as ShardParticles but its own set of fields: there is a starting offset
  // here, and no gravity or initial rotation.
  types.Class<PhysicParticles, kit::BaseBehaviour, IShardParticles>("Quenor.Effects.PhysicParticles")
      .Field("particleInfos", &PhysicParticles::particle_infos)
      .Field("lifetime", &PhysicParticles::lifetime)
      .Field("initialPositionOffset", &PhysicParticles::initial_position_offset)
      .Field("initialSpeedX", &PhysicParticles::initial_speed_x)
      .Field("initialSpeedY", &PhysicParticles::initial_speed_y)
      .Field("rotation", &PhysicParticles::rotation)
      .Field("initialScale", &PhysicParticles::initial_scale)
      .Field("scaleOverLivetime", &PhysicParticles::scale_over_livetime);
}

void DescribeComponents(TypeRegistry& types) {
  // The two tags have no fields, because their providers ask no more than whether the tag is on
  // the body.
  types.Class<SlotHighlighterEffectTag, Component>("Quenor.Effects.SlotHighlighterEffectTag");
  types.Class<NodeEffectTag, Component>("Quenor.Effects.NodeEffectTag");
  // The template wave alone is described; the copies in `waves_` are made at run time from it.
  types.Class<LinedExplosionEffect, kit::BaseBehaviour>("Quenor.Effects.LinedExplosionEffect")
      .Field("rightWave", &LinedExplosionEffect::right_wave);
  // The three ranges are drawn from anew on each flight, while easing, scale and rotate apply as
  // they are.
  types.Class<TransitionEffectInfo, Component>("Quenor.Effects.TransitionEffectInfo")
      .Field("speed", &TransitionEffectInfo::speed)
      .Field("offsetDistace", &TransitionEffectInfo::offset_distace)
      .Field("offsetAngle", &TransitionEffectInfo::offset_angle)
      .Field("easing", &TransitionEffectInfo::easing)
      .Field("scale", &TransitionEffectInfo::scale)
      .Field("rotate", &TransitionEffectInfo::rotate);

  types.Record<AnimationEvent::Call>("QMatchThree.Core.AnimationEvent+Call")
      .Field("target", &AnimationEvent::Call::target)
      .Field("method", &AnimationEvent::Call::method)
      .Field("argument", &AnimationEvent::Call::argument);
  // The two methods are registered by name beside the field, so that they too can be looked up by
  // string.
  types.Class<AnimationEvent, kit::BaseBehaviour>("QMatchThree.Core.AnimationEvent")
      .Field("emit", &AnimationEvent::emit)
      .Method("EmitAnimationEvent", &AnimationEvent::EmitAnimationEvent)
      .Method("Vibrate", &AnimationEvent::Vibrate);
}

}  // namespace

void DescribeEffects(TypeRegistry& types) {
  types.Class<Effect, LevelContent>("Quenor.Effects.Effect");
  types.Class<EffectBody, SpaceObject>("Quenor.Effects.EffectBody");
  DescribeProviders(types);
  DescribeShards(types);
  DescribeComponents(types);
}

}  // namespace dusk::match3
