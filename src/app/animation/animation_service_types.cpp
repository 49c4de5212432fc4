/*
 * Publishes the animation service, its interfaces, the tween helpers and a particle component to a
 * TypeRegistry under fixed string names. RegisterAnimationServiceTypes is the entry point: it
 * includes the registrations of other modules, then describes the interfaces, the service built on
 * them, and the static helpers. In these chains a Defaults call belongs to the method named just
 * before it and supplies values for its last parameters. The strings are what the registry is
 * given, so renaming a C++ member leaves them as they are, while editing a string changes the
 * published name.
 */
#include "app/animation/animation_system.h"
#include "app/animation/real_particle_system.h"
#include "app/animation/tween_util.h"
#include "app/base/main.h"
#include "engine/core/types/describe.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/loop/script_routine.h"
#include "engine/ui/toolkit/widget.h"
#include "engine/ui/ui.h"

namespace dusk::explore {
namespace {

// The C++ interfaces declare no default arguments, so the ones for these methods exist only here.
// For DoMove, the pair Ease::Unset and false fills ease and ignore_time_scale, its last two
// parameters; DoRotate and DoCameraShake get none.
void DescribeInterfaces(TypeRegistry& types) {
  using Text = const std::string&;
  using Skeletons = ISkeletonAnimSystem;
  types.Interface<ITweenSystem>("Game.Services.AnimationService.Api.ITweenSystem")
      .Method("To", &ITweenSystem::To)
      .Defaults(Ease::Unset)
      .Method("DoMove", &ITweenSystem::DoMove)
      .Defaults(Ease::Unset, false)
      .Method("DOLocalMove", &ITweenSystem::DOLocalMove)
      .Defaults(Ease::Unset)
      .Method("DoRotate", &ITweenSystem::DoRotate)
      .Method("DoCameraShake", &ITweenSystem::DoCameraShake)
      .Method("DoKill", &ITweenSystem::DoKill);
  // ChangeComponent has two forms under one name, and a plain member pointer to it would be
  // ambiguous. Overload picks one by its parameter list, the second parameter being text in one
  // and Sprite* in the other.
  types.Interface<Skeletons>("Game.Services.AnimationService.Api.ISkeletonAnimSystem")
      .Method("OnCreateSkeletonAnimationObject", &Skeletons::OnCreateSkeletonAnimationObject)
      .Method("CreateSkeletonAnimationObject", &Skeletons::CreateSkeletonAnimationObject)
      .Method("ClearTracks", &Skeletons::ClearTracks)
      .Method("PlayAnimation", &Skeletons::PlayAnimation)
      .Method("OnEvent", &Skeletons::OnEvent)
      .Method("SetEmptyAnimation", &Skeletons::SetEmptyAnimation)
      .Method("GetAnimationDuration", &Skeletons::GetAnimationDuration)
      .Method("OnComplete", &Skeletons::OnComplete)
      .Method("SetFacingDir", &Skeletons::SetFacingDir)
      .Method("ChangeSkin", &Skeletons::ChangeSkin)
      .Method("ChangeComponent", Overload<SceneObject*, Text, Text, Text, Text>(&Skeletons::ChangeComponent))
      .Method("ChangeComponent", Overload<SceneObject*, Sprite*, Text, Text, Text>(&Skeletons::ChangeComponent))
      .Method("GetBonePosition", &Skeletons::GetBonePosition)
      .Method("SetSortingOrder", &Skeletons::SetSortingOrder)
      .Method("SetSkeletonColor", &Skeletons::SetSkeletonColor);
  types.Interface<ITimeLineSystem>("Game.Services.AnimationService.Api.ITimeLineSystem")
      .Method("PlayTimeLine", &ITimeLineSystem::PlayTimeLine);
  types
      .Interface<IAnimationSystem, ITweenSystem, Skeletons, ITimeLineSystem>(
          "Game.Services.AnimationService.Api.IAnimationSystem")
      .Method("OnSceneChange", &IAnimationSystem::OnSceneChange);
}

void DescribeService(TypeRegistry& types) {
  types.Enum<TrackEventType>("Game.Services.AnimationService.TrackEventType",
                             {{"OnComplete", TrackEventType::OnComplete}, {"OnEvent", TrackEventType::OnEvent}});
  // DoCameraFov and DoColor belong to no interface, so they are bound to the concrete class and
  // cannot be called through IAnimationSystem.
  types.Class<AnimationSystem, Service, IAnimationSystem>("Game.Services.AnimationService.AnimationSystem")
      .Property("AppMain", &AnimationSystem::app_main)
      .Method("DoCameraFov", &AnimationSystem::DoCameraFov)
      .Defaults(Ease::Unset)
      .Method("DoColor", &AnimationSystem::DoColor)
      .Defaults(Ease::Unset);
  types.Statics("Game.Services.AnimationService.Api.Facade.AnimationSystem")
      .StaticProperty("That", &Facade<IAnimationSystem>::That);
  types.Class<TimeLineBeh, Component>("Game.Services.AnimationService.TimeLineBeh")
      .Method("PlayTimeLine", &TimeLineBeh::PlayTimeLine);
  types.Class<AnimationServiceProvider, Component, IServiceProvider>(
      "Game.Services.AnimationService.AnimationServiceProvider");
}

// Pointers to functions carry no default arguments, so defaults from the TweenUtil declaration are
// given again here and have to be changed in both places. DoLocalPath's three values fill
// path_type, on_complete and ease. Its argument 3 is path_type, counting transform as 0, points as
// 1 and duration as 2.
void DescribeTweenUtil(TypeRegistry& types) {
  types.Statics("TweenUtil")
      .Static("DoLocalMove", &TweenUtil::DoLocalMove)
      .Defaults(Ease::OutQuad)
      .Static("DoLocalPath", &TweenUtil::DoLocalPath)
      .Defaults(PathType::Linear, nullptr, Ease::OutQuad)
      .Argument(3, "pathType", Domain())  // Named; its enumeration bounds it.
      .Static("DoLocalRotate", &TweenUtil::DoLocalRotate)
      .Defaults(Ease::Linear)
      .Static("DoUiRotationY", &TweenUtil::DoUiRotationY)
      .Defaults(Ease::Linear)
      .Static("DoUiDisplayPosition", &TweenUtil::DoUiDisplayPosition)
      .Defaults(Ease::OutQuad)
      .Static("DoUiPosition", &TweenUtil::DoUiPosition)
      .Defaults(Ease::Linear)
      .Static("DoUiScale", &TweenUtil::DoUiScale)
      .Defaults(Ease::OutQuad)
      .Static("DoSequence", &TweenUtil::DoSequence)
      .Static("DoKill", &TweenUtil::DoKill);
}

}  // namespace

void RegisterAnimationServiceTypes(TypeRegistry& types) {
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterWidgetTypes);
  types.Include(app::RegisterAppBaseTypes);
  DescribeInterfaces(types);
  DescribeService(types);
  DescribeTweenUtil(types);
  types.Class<RealParticleSystem, Component>("RealParticleSystem")
      .Field("_mParticle", &RealParticleSystem::particles)
      .Field("SpeedPercent", &RealParticleSystem::speed_percent)
      .Field("IsCG", &RealParticleSystem::is_cg);
}

}  // namespace dusk::explore
