/*
 * Fills a type registry with the kit's runtime types, binding C++ classes and members to the names
 * by which the registry knows them. RegisterKitRuntimeTypes is the way in: it includes the
 * registrations it builds on, then runs the Describe functions one after another. They share no
 * state but the registry that is passed to them. The strings stand apart from the C++ identifiers,
 * so renaming a member in C++ leaves its registered name as it was, while editing a string changes
 * that name.
 */
#include "engine/animation/animated_component.h"
#include "engine/core/types/describe.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui.h"
#include "kit/base/kit_base.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/content/object_tag.h"
#include "kit/runtime/content/ui_refresh.h"
#include "kit/runtime/controls/camera_operator.h"
#include "kit/runtime/kit_runtime.h"
#include "kit/runtime/nodes/logic_nodes.h"
#include "kit/runtime/presentation/button.h"
#include "kit/runtime/presentation/content_animator.h"
#include "kit/runtime/presentation/content_sound.h"
#include "kit/runtime/presentation/sounds.h"
#include "kit/runtime/spaces/physics_jobs.h"

namespace dusk::kit {
namespace {

// The template arguments after the first give the bases and interfaces of a type. Interfaces are
// described ahead of the classes here that list them, such as ILiveContexted before
// ContextedBehaviour.
void DescribeContent(TypeRegistry& types) {
  types.Interface<ILiveContexted>("Quenor.ContentManager.ILiveContexted");
  types.Interface<ILiveContextHolder>("Quenor.ContentManager.ILiveContextHolder");
  types.Interface<IReserved>("Quenor.ContentManager.IReserved");
  types.Interface<IUIRefresh>("Quenor.UI.IUIRefresh");
  types.Class<LiveContext>("Quenor.ContentManager.LiveContext");

  // The plus sign joins a nested type to the one around it, as .NET reflection writes it.
  // ContentAnimator+Clip and ContentSound+Sound below have the same form.
  types.Record<AssetManager::Item>("Quenor.ContentManager.AssetManager+Item")
      .Field("item", &AssetManager::Item::item)
      .Field("path", &AssetManager::Item::path);
  types.Class<AssetManager, Asset>("Quenor.ContentManager.AssetManager").Field("aItems", &AssetManager::a_items);

  types.Record<ContextTag>("Quenor.ContextTag")
      .Field("ID", &ContextTag::id)
      .Field("registerOnLaunch", &ContextTag::register_on_launch);
  types.Interface<IBehaviour, ILiveContexted>("Quenor.IBehaviour");
  types.Class<BaseBehaviour, Component>("Quenor.BaseBehaviour");
  // The bases form a chain: Button, described further down, names UIBehaviour, which leads through
  // Behaviour and BaseBehaviour to Component.
  types.Class<Behaviour, BaseBehaviour, IBehaviour>("Quenor.Behaviour").Field("contextTag", &Behaviour::context_tag);
  types.Class<UIBehaviour, Behaviour>("Quenor.UIBehaviour");
  types.Class<ContextedBehaviour, BaseBehaviour, ILiveContexted>("Quenor.ContentManager.ContextedBehaviour");
  types.Class<ObjectTag, Component>("Quenor.Utilities.ObjectTag")
      .Field("tag", &ObjectTag::tag)
      .Property("onEnableStatusChanged", &ObjectTag::on_enable_status_changed);
}

// No type in this group lists fields. The physical items write and read their state in their own
// Serialize and Deserialize, so a new member of theirs that must be stored belongs in those two
// methods.
void DescribeSpaces(TypeRegistry& types) {
  types.Class<CoroutineCore>("Quenor.Coroutines.CoroutineCore");
  types.Class<SpaceTime>("Quenor.Spaces.SpaceTime");
  types.Class<Clickables>("Quenor.Controls.Clickables");
  types.Class<TouchControl>("Quenor.Controls.TouchControl");
  types.Class<Space, Object, ILiveContextHolder, ISerializable>("Quenor.Spaces.Space");
  types.Class<Module>("Quenor.Module");
  types.Class<GameEntity, Object, ILiveContexted, IStorageElementExtraData, ISerializable>("Quenor.GameEntity");

  types.Class<SpaceObject, ContextedBehaviour, IReserved>("Quenor.Spaces.SpaceObject");
  types.Class<SpacePhysicalItemBase, GameEntity>("Quenor.Spaces.SpacePhysicalItemBase");
  types.Class<SpacePhysicalItem, SpacePhysicalItemBase>("Quenor.Spaces.SpacePhysicalItem");
  types.Class<SpacePhysicalItemLinked, SpacePhysicalItem>("Quenor.Spaces.SpacePhysicalItemLinked");
  types.Class<SpacePhysicalItem3D, SpacePhysicalItemBase>("Quenor.Spaces.SpacePhysicalItem3D");
  // SpaceCamera and CameraOperator both extend SpacePhysicalItem directly, so neither counts as a
  // kind of the other.
  types.Class<SpaceCamera, SpacePhysicalItem>("Quenor.Spaces.SpaceCamera");
  types.Class<CameraOperatorLimiter>("Quenor.Controls.CameraOperatorLimiter");
  types.Class<CameraOperator, SpacePhysicalItem>("Quenor.Controls.CameraOperator");

  // Jobs of one priority work in this order.
  types.Interface<ISpaceJob>("Quenor.Jobs.ISpaceJob");
  // The place of a line is therefore behaviour: at equal priority both physics jobs come before
  // VisibilitySpecifiedJob and SelfUpdateJob, and the two linker jobs come last. Put a new job
  // where it has to work, not simply at the end.
  types.Class<Physics2DJob, Object, ISpaceJob>("Quenor.Jobs.Physics2DJob");
  types.Class<Physics3DJob, Object, ISpaceJob>("Quenor.Jobs.Physics3DJob");
  types.Class<VisibilitySpecifiedJob, Object, ISpaceJob>("Quenor.Jobs.VisibilitySpecifiedJob");
  types.Class<SelfUpdateJob, Object, ISpaceJob>("Quenor.Jobs.SelfUpdateJob");
  types.Class<SpaceLinkerJob, Object, ISpaceJob>("Quenor.Jobs.SpaceLinkerJob");
  types.Class<SpaceLinker3DJob, Object, ISpaceJob>("Quenor.Jobs.SpaceLinker3DJob");
}

// Nodes list neither fields nor ports. Their IDs and LogNode's message go through Serialize, and
// their ports are made by the constructors of their members, so a stored connection needs only a
// node ID and a port ID.
void DescribeNodes(TypeRegistry& types) {
  types.Class<Node, Object, ISerializable>("Quenor.Nodes.Node");
  types.Class<NodeSystem, Object, ISerializable>("Quenor.Nodes.NodeSystem");
  types.Class<BasicNode, Node>("Quenor.Nodes.BasicNode");
  types.Class<LogNode, BasicNode>("Quenor.Nodes.LogNode");
  types.Class<OrBoleanNode, BasicNode>("Quenor.Nodes.OrBoleanNode");
  types.Class<AndBoleanNode, BasicNode>("Quenor.Nodes.AndBoleanNode");
  types.Class<IfNode, BasicNode>("Quenor.Nodes.IfNode");
}

void DescribeAnimation(TypeRegistry& types) {
  using Name = std::string_view;
  types.Record<ContentAnimator::Clip>("Quenor.ContentAnimator+Clip")
      .Field("name", &ContentAnimator::Clip::name)
      .Field("clip", &ContentAnimator::Clip::clip)
      .Field("reverse", &ContentAnimator::Clip::reverse);
  // Play, IsPlaying and Stop are overloaded, so Overload picks each one by its parameter list; a
  // bare member pointer would be ambiguous. The Defaults stand right after the Play with four
  // parameters and supply its two trailing floats, 1 and 0.
  types.Class<ContentAnimator, BaseBehaviour>("Quenor.ContentAnimator")
      .Field("clips", &ContentAnimator::clips)
      .Field("ignoreTimeScale", &ContentAnimator::ignore_time_scale)
      .Method("Play", Overload<Name>(&ContentAnimator::Play))
      .Method("Play", Overload<Name, WrapMode, float, float>(&ContentAnimator::Play))
      .Defaults(1, 0)
      .Method("HasClip", &ContentAnimator::HasClip)
      .Method("IsPlaying", Overload<>(&ContentAnimator::IsPlaying))
      .Method("IsPlaying", Overload<Name>(&ContentAnimator::IsPlaying))
      .Method("Stop", Overload<>(&ContentAnimator::Stop))
      .Method("Stop", Overload<Name>(&ContentAnimator::Stop))
      .Method("Complete", &ContentAnimator::Complete)
      .Method("Rewind", &ContentAnimator::Rewind)
      .Method("RewindEnd", &ContentAnimator::RewindEnd);
  // Time is bound as a Field, yet through a getter and a setter, so a write to it runs SetTime
  // instead of storing into a member. Length has a getter alone and cannot be set through the
  // registry.
  types.Class<AnimationSampler, BaseBehaviour>("Quenor.AnimationSampler")
      .Field("clip", &AnimationSampler::clip)
      .Field("Time", &AnimationSampler::Time, &AnimationSampler::SetTime)
      .Property("RealTime", &AnimationSampler::RealTime, &AnimationSampler::SetRealTime)
      .Property("Length", &AnimationSampler::Length);
}

void DescribeSounds(TypeRegistry& types) {
  types.Record<ContentSound::Sound>("Quenor.ContentSound+Sound")
      .Field("name", &ContentSound::Sound::name)
      .Field("clip", &ContentSound::Sound::clip);
  types.Class<ContentSound, BaseBehaviour>("Quenor.ContentSound")
      .Field("clips", &ContentSound::clips)
      .Method("Play", &ContentSound::Play);

  // SoundShuffle names SoundEffect as its base, not SoundBase, so it also counts as a SoundEffect;
  // Music does not.
  types.Class<SoundModifier, Object, ISerializable>("Quenor.Sounds.SoundModifier");
  types.Class<SoundPitchModifier, SoundModifier>("Quenor.Sounds.SoundPitchModifier");
  types.Class<SoundVolumeModifier, SoundModifier>("Quenor.Sounds.SoundVolumeModifier");
  types.Class<SoundBase, Object, ISerializable, ISerializableID>("Quenor.Sounds.SoundBase");
  types.Class<Music, SoundBase>("Quenor.Sounds.Music");
  types.Class<SoundEffect, SoundBase>("Quenor.Sounds.SoundEffect");
  types.Class<SoundShuffle, SoundEffect>("Quenor.Sounds.SoundShuffle");
}

// The bound names are animator, sound, eventName and interactable as fields, with onClick apart
// from them as a property.
void DescribeButton(TypeRegistry& types) {
  types.Class<Button, UIBehaviour>("Quenor.UI.Button")
      .Field("animator", &Button::animator)
      .Field("sound", &Button::sound)
      .Field("eventName", &Button::event_name)
      .Field("interactable", &Button::interactable)
      .Property("onClick", &Button::on_click)
      .Method("SetAction", &Button::SetAction)
      .Method("NoAction", &Button::NoAction);
}

}  // namespace

void RegisterKitRuntimeTypes(TypeRegistry& types) {
  // These come first because the descriptions below name bases, such as Object and Component, that
  // nothing in this code registers. The list holds the functions themselves, and they must share
  // one signature for its type to be deduced.
  for (const auto built_on : {RegisterKitBaseTypes, RegisterAnimationTypes, RegisterAudioTypes, RegisterInputTypes,
                              RegisterRenderTypes, RegisterUiTypes}) {
    types.Include(built_on);
  }
  DescribeContent(types);
  DescribeSpaces(types);
  DescribeNodes(types);
  DescribeAnimation(types);
  DescribeSounds(types);
  DescribeButton(types);
}

}  // namespace dusk::kit
