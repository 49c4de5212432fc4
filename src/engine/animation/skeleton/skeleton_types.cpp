/*
 * Tells the type registry which names stand for the members of the skeleton types, so that code
 * which knows only the registry can reach them. The plain records and the asset that uses them
 * come first, then the classes that play and draw a skeleton. Nothing is kept here: all that is
 * described goes into the registry that the caller hands in.
 */
#include "engine/animation/skeleton/skeleton_types.h"

#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/core/types/describe.h"

namespace dusk {
namespace {

void DescribeData(TypeRegistry& types) {
  using Data = SkeletonData;
  // The key "int" cannot be the member's own name, because it is a C++ keyword, hence `int_value`.
  types.Record<SkeletonEvent>("Engine.SkeletonEvent")
      .Field("time", &SkeletonEvent::time)
      .Field("name", &SkeletonEvent::name)
      .Field("int", &SkeletonEvent::int_value);
  types.Record<Data::Bone>("Engine.SkeletonBone")
      .Field("name", &Data::Bone::name)
      .Field("parent", &Data::Bone::parent)
      .Field("position", &Data::Bone::position)
      .Field("rotation", &Data::Bone::rotation)
      .Field("scale", &Data::Bone::scale);
  types.Record<Data::Slot>("Engine.SkeletonSlot")
      .Field("name", &Data::Slot::name)
      .Field("bone", &Data::Slot::bone)
      .Field("attachment", &Data::Slot::attachment)
      .Field("color", &Data::Slot::color);
  types.Record<Data::Attachment>("Engine.SkeletonAttachment")
      .Field("sprite", &Data::Attachment::sprite)
      .Field("position", &Data::Attachment::position)
      .Field("rotation", &Data::Attachment::rotation)
      .Field("scale", &Data::Attachment::scale);
  types.Record<Data::AnimationSource>("Engine.SkeletonMotion")
      .Field("tracks", &Data::AnimationSource::tracks)
      .Field("events", &Data::AnimationSource::events)
      .Field("duration", &Data::AnimationSource::duration);
  // Bones, slots and animations are given as a getter with a setter, while the skins are bound
  // straight to the member. Keep the setters in place when changing these lines, since a direct
  // binding would go round them.
  types.Class<Data, Asset>("Engine.SkeletonData")
      .Constructor<>()
      .Field("Bones", &Data::Bones, &Data::SetBones)
      .Field("Slots", &Data::Slots, &Data::SetSlots)
      .Field("Skins", &Data::skins)
      .Field("Animations", &Data::Animations, &Data::SetAnimations);
}

}  // namespace

void DescribeSkeletons(TypeRegistry& types) {
  DescribeData(types);
  types.Class<TrackEntry>("Engine.TrackEntry")
      .Property("AnimationName", &TrackEntry::AnimationName)
      .Property("TrackIndex", &TrackEntry::TrackIndex)
      .Property("TrackTime", &TrackEntry::TrackTime)
      .Property("Loop", &TrackEntry::Loop);
  // An `Argument` line names no method: it belongs to the `Method` just above it, so the two must
  // move together. Both calls that put an animation on a track declare a track index of 0 or more.
  types.Class<Skeleton>("Engine.Skeleton")
      .Property("Scale", &Skeleton::scale)
      .Property("Color", &Skeleton::color)
      .Property("Skin", &Skeleton::SkinName, &Skeleton::SetSkin)
      .Property("OnComplete", &Skeleton::on_complete)
      .Property("OnEvent", &Skeleton::on_event)
      .Method("SetAnimation", &Skeleton::SetAnimation)
      .Argument(0, "track_index", Domain::AtLeast(0))
      .Method("AddAnimation", &Skeleton::AddAnimation)
      .Argument(0, "track_index", Domain::AtLeast(0))
      .Method("SetEmptyAnimation", &Skeleton::SetEmptyAnimation)
      .Method("GetCurrent", &Skeleton::GetCurrent)
      .Method("ClearTracks", &Skeleton::ClearTracks);
  // `Defaults(false)` belongs to `Initialize`, the method named just before it.
  types.Class<SkeletonPlayer, AnimatedComponent>("Engine.SkeletonPlayer")
      .Field("Data", &SkeletonPlayer::Data, &SkeletonPlayer::SetData)
      .Field("StartingSkin", &SkeletonPlayer::starting_skin)
      .Field("Loop", &SkeletonPlayer::loop)
      .Field("TimeScale", &SkeletonPlayer::time_scale)
      .Field("AnimationName", &SkeletonPlayer::AnimationName, &SkeletonPlayer::SetAnimationName)
      .Property("Skeleton", &SkeletonPlayer::GetSkeleton)
      .Method("Initialize", &SkeletonPlayer::Initialize)
      .Defaults(false);
  // Adds no members of its own to those of its base, which is described just above.
  types.Class<SkeletonAnimation, SkeletonPlayer>("Engine.SkeletonAnimation");
  types.Class<SkeletonMeshRenderer, MeshRenderer>("Engine.SkeletonMeshRenderer");
}

}  // namespace dusk
