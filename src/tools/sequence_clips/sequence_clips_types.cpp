/*
 * Registers the sequence tracks, the clips and the animator enum under "TimeLineExt." names, with
 * the clip fields that can be reached by name. Included registrations run first, then the enum,
 * the tracks and the clips, each base before the classes derived from it. The behaviours are not
 * described: they are made by the clips' `CreateBehaviour`.
 */
#include "battle/view/common/view_configs.h"
#include "engine/animation/animated_component.h"
#include "engine/core/types/describe.h"
#include "tools/sequence_clips/battle_clips.h"

namespace dusk::tools {
namespace {

// The tracks add no members to `SequenceTrack`, so a name and a base describe them fully. A new
// kind of track needs its own line here to be registered by name.
void DescribeTracks(TypeRegistry& types) {
  types.Class<AnimatorTrack, SequenceTrack>("TimeLineExt.AnimatorTrack");
  types.Class<AnimatorTrackCG, SequenceTrack>("TimeLineExt.AnimatorTrackCG");
  types.Class<AudioActionTrack, SequenceTrack>("TimeLineExt.AudioActionTrack");
  types.Class<ControlExtTrack, SequenceTrack>("TimeLineExt.ControlExtTrack");
  types.Class<ControlExtTrackCG, SequenceTrack>("TimeLineExt.ControlExtTrackCG");
  types.Class<EffectBulletTrack, SequenceTrack>("TimeLineExt.EffectBulletTrack");
  types.Class<EffectBulletTrackCG, SequenceTrack>("TimeLineExt.EffectBulletTrackCG");
  types.Class<EntityBulletTrack, SequenceTrack>("TimeLineExt.EntityBulletTrack");
  types.Class<SkillLifeTimeTrack, SequenceTrack>("TimeLineExt.SkillLifeTimeTrack");
  types.Class<SkillTriggerRecordTrack, SequenceTrack>("TimeLineExt.SkillTriggerRecordTrack");
}

}  // namespace

void RegisterSequenceClipTypes(TypeRegistry& types) {
  // The bases from the engine and `battle::BoneEnum`, the type of the bone fields, are not
  // described in this function, so the includes come before the classes that name them.
  types.Include(RegisterAnimationTypes);
  types.Include(battle::RegisterBattleViewTypes);
  // Described ahead of `AnimatorPlayableAsset`, which has a field of this type. The pairs are
  // written by hand: a new enumerator has no registered name until it is added here.
  types.Enum<PlayAnimatorEnum>("TimeLineExt.PlayAnimatorEnum", {{"PlayByName", PlayAnimatorEnum::PlayByName},
                                                                {"PlayByTrigger", PlayAnimatorEnum::PlayByTrigger}});
  DescribeTracks(types);
  types.Class<AnimatorPlayableAsset, SequenceClip>("TimeLineExt.AnimatorPlayableAsset")
      .Field("refAnimator", &AnimatorPlayableAsset::refAnimator)
      .Field("playAnimatorEnum", &AnimatorPlayableAsset::playAnimatorEnum)
      .Field("stringValue", &AnimatorPlayableAsset::stringValue)
      .Field("previewAnimationName", &AnimatorPlayableAsset::previewAnimationName);
  // Adds no fields; those of `AnimatorPlayableAsset` are listed once, on the base.
  types.Class<AnimatorPlayableCGAsset, AnimatorPlayableAsset>("TimeLineExt.AnimatorPlayableCGAsset");
  types.Class<AudioActionPlayableAsset, SequenceClip>("TimeLineExt.AudioActionPlayableAsset")
      .Field("audioPath", &AudioActionPlayableAsset::audioPath)
      .Field("audioName", &AudioActionPlayableAsset::audioName)
      .Field("shotStartTime", &AudioActionPlayableAsset::shotStartTime)
      .Field("shotEndTime", &AudioActionPlayableAsset::shotEndTime);
  // The fields shared by the effect and entity bullets are described here once, so the derived
  // clips below list only what they add.
  types.Class<BulletPlayableAsset, SequenceClip>("TimeLineExt.BulletPlayableAsset")
      .Field("EffectIndex", &BulletPlayableAsset::EffectIndex)
      .Field("sourceSceneObject", &BulletPlayableAsset::sourceSceneObject)
      .Field("MoveTime", &BulletPlayableAsset::MoveTime)
      .Field("casterHeroBoneName", &BulletPlayableAsset::casterHeroBoneName)
      .Field("targetHeroBoneName", &BulletPlayableAsset::targetHeroBoneName)
      .Field("OnlyHitTarget", &BulletPlayableAsset::OnlyHitTarget)
      .Field("RandGroup", &BulletPlayableAsset::RandGroup)
      .Field("CantBreak", &BulletPlayableAsset::CantBreak)
      .Field("XOffset", &BulletPlayableAsset::XOffset)
      .Field("YOffset", &BulletPlayableAsset::YOffset)
      .Field("ZOffset", &BulletPlayableAsset::ZOffset);
  types.Class<EffectBulletPlayableAsset, BulletPlayableAsset>("TimeLineExt.EffectBulletPlayableAsset");
  types.Class<EffectBulletPlayableCGAsset, EffectBulletPlayableAsset>("TimeLineExt.EffectBulletPlayableCGAsset")
      .Field("IsCGEnd", &EffectBulletPlayableCGAsset::IsCGEnd);
  // `MoveSpeed` is this clip's own and stands beside the inherited `MoveTime`; neither is computed
  // from the other here.
  types.Class<EntityBulletPlayableAsset, BulletPlayableAsset>("TimeLineExt.EntityBulletPlayableAsset")
      .Field("MoveSpeed", &EntityBulletPlayableAsset::MoveSpeed);
  // Derives from the control clip and not from the bullet clip, so fields with the same names,
  // such as `EffectIndex` and the offsets, are separate members and must be described again.
  types.Class<ControlPlayAbleExtAsset, SequenceControlClip>("TimeLineExt.ControlPlayAbleExtAsset")
      .Field("parentBoneName", &ControlPlayAbleExtAsset::parentBoneName)
      .Field("EffectIndex", &ControlPlayAbleExtAsset::EffectIndex)
      .Field("OnlyHitTarget", &ControlPlayAbleExtAsset::OnlyHitTarget)
      .Field("RandEffectInfo", &ControlPlayAbleExtAsset::RandEffectInfo)
      .Field("IsHitAsset", &ControlPlayAbleExtAsset::IsHitAsset)
      .Field("CantBreak", &ControlPlayAbleExtAsset::CantBreak)
      .Field("XOffset", &ControlPlayAbleExtAsset::XOffset)
      .Field("YOffset", &ControlPlayAbleExtAsset::YOffset)
      .Field("ZOffset", &ControlPlayAbleExtAsset::ZOffset);
  types.Class<ControlPlayAbleExtCGAsset, ControlPlayAbleExtAsset>("TimeLineExt.ControlPlayAbleExtCGAsset")
      .Field("IsCGEnd", &ControlPlayAbleExtCGAsset::IsCGEnd);
  // No fields to describe: its default length of 0.5 comes from an override of `DefaultDuration`,
  // not from stored data.
  types.Class<SkillLifeTimePlayAbleAssset, SequenceClip>("TimeLineExt.SkillLifeTimePlayAbleAssset");
  // The key here is "EffectIndx", while the bullet and control clips use "EffectIndex"; code that
  // looks fields up by name must keep the two apart.
  types.Class<SkillTriggerRecordPlayableAsset, SequenceClip>("TimeLineExt.SkillTriggerRecordPlayableAsset")
      .Field("EffectIndx", &SkillTriggerRecordPlayableAsset::EffectIndx)
      .Field("IntArgs", &SkillTriggerRecordPlayableAsset::IntArgs);
}

}  // namespace dusk::tools
