#include "engine/core/types/describe.h"
#include "engine/ui/ui.h"
#include "world/camera/media_player_ext.h"
#include "world/camera/skeleton_loop_animation.h"

namespace dusk::world {
namespace {

void DescribeMediaPlayerExt(TypeRegistry& types) {
  types.Enum<MediaPathType>("World.MediaPathType",
                            {{"AbsolutePathOrURL", MediaPathType::AbsolutePathOrURL},
                             {"RelativeToProjectFolder", MediaPathType::RelativeToProjectFolder},
                             {"RelativeToStreamingAssetsFolder", MediaPathType::RelativeToStreamingAssetsFolder},
                             {"RelativeToDataFolder", MediaPathType::RelativeToDataFolder},
                             {"RelativeToPersistentDataFolder", MediaPathType::RelativeToPersistentDataFolder}});
  types.Statics("MediaPlayerExt")
      .Static("OpenMedia", Overload<SceneObject*, const std::string&, bool, bool>(&MediaPlayerExt::OpenMedia))
      .Static("OpenMedia", Overload<SceneObject*, int, const std::string&, bool, bool>(&MediaPlayerExt::OpenMedia))
      .Defaults(true, false)
      .Static("RemoveCache", &MediaPlayerExt::RemoveCache)
      .Static("Play", &MediaPlayerExt::Play)
      .Static("Pause", &MediaPlayerExt::Pause)
      .Static("Rewind", &MediaPlayerExt::Rewind)
      .Static("Stop", &MediaPlayerExt::Stop)
      .Static("IsReady", &MediaPlayerExt::IsReady)
      .Static("IsPaused", &MediaPlayerExt::IsPaused)
      .Static("IsFinished", &MediaPlayerExt::IsFinished)
      .Static("GetDuration", &MediaPlayerExt::GetDuration)
      .Static("GetCurrentTime", &MediaPlayerExt::GetCurrentTime)
      .Static("Seek", &MediaPlayerExt::Seek)
      .Static("AddListener", &MediaPlayerExt::AddListener)
      .Static("RemoveListener", &MediaPlayerExt::RemoveListener)
      .Static("HasValidTexture", &MediaPlayerExt::HasValidTexture)
      .Static("GetMainTexture", &MediaPlayerExt::GetMainTexture);
}

void DescribeSkeletonLoops(TypeRegistry& types) {
  types.Record<SkeletonLoopData>("World.SkeletonLoopData")
      .Field("animationName", &SkeletonLoopData::animationName)
      .Field("minLoopTimes", &SkeletonLoopData::minLoopTimes)
      .Field("maxLoopTimes", &SkeletonLoopData::maxLoopTimes)
      .Field("loopTimes", &SkeletonLoopData::loopTimes)
      .Field("playTimes", &SkeletonLoopData::playTimes)
      .Field("randomTimes", &SkeletonLoopData::randomTimes);
  types.Class<SkeletonLoopBase, Component>("World.SkeletonLoopBase")
      .Field("skeletonLoopDatas", &SkeletonLoopBase::skeletonLoopDatas)
      .Field("_loopIndex", &SkeletonLoopBase::_loopIndex)
      .Method("PlayAnimation", &SkeletonLoopBase::PlayAnimation);
  types.Class<SkeletonLoopAnimation, SkeletonLoopBase>("World.SkeletonLoopAnimation")
      .Field("skeletonAnimation", &SkeletonLoopAnimation::skeletonAnimation);
  types.Class<SkeletonLoopAnimationForUI, SkeletonLoopBase>("World.SkeletonLoopAnimationForUI")
      .Field("skeletonGraphic", &SkeletonLoopAnimationForUI::skeletonGraphic);
  types.Class<SkeletonOverView, Component>("World.SkeletonOverView")
      .Field("SkeletonAnimation", &SkeletonOverView::SkeletonAnimation)
      .Field("Loop", &SkeletonOverView::Loop)
      .Property("Animations", &SkeletonOverView::Animations)
      .Method("PlayAnimation", &SkeletonOverView::PlayAnimation)
      .Method("ClearTrack", &SkeletonOverView::ClearTrack);
}

}  // namespace

void RegisterWorldCameraTypes(TypeRegistry& types) {
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterVideoTypes);
  types.Include(RegisterWidgetTypes);
  DescribeMediaPlayerExt(types);
  DescribeSkeletonLoops(types);
}

}  // namespace dusk::world
