/*
 * Describes the clip and the player to the type registry under their engine names, and ties the
 * video file endings to the function that makes a clip from a file's bytes.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/types/describe.h"
#include "engine/video/video_player.h"

namespace dusk {
namespace {

// Nothing is decoded here. A file without a readable video still becomes a clip, and the error is
// told only when a player opens it.
Ref<Object> ImportClip(const AssetSource& source) { return New<VideoClip>(source.bytes); }

}  // namespace

void RegisterVideoTypes(TypeRegistry& types) {
  // The classes below build on asset and audio types, so those registrations are pulled in first.
  types.Include(RegisterAssetTypes);
  types.Include(RegisterAudioTypes);

  types.Class<VideoClip, Asset>("Engine.VideoClip")
      .Marker(Importer{{".mp4", ".m4v", ".mov", ".mkv", ".webm", ".avi"}, &ImportClip});

  // Fields point straight at the public members, while the properties are given getters alone, so
  // playback state changes only through the methods.
  types.Class<VideoPlayer, Component>("Engine.VideoPlayer")
      .Field("Clip", &VideoPlayer::clip)
      .Field("AutoOpen", &VideoPlayer::auto_open)
      .Field("AutoStart", &VideoPlayer::auto_start)
      .Field("Loop", &VideoPlayer::loop)
      .Field("OutputGroup", &VideoPlayer::output_group)
      .Property("HasMetaData", &VideoPlayer::HasMetaData)
      .Property("CanPlay", &VideoPlayer::CanPlay)
      .Property("IsPlaying", &VideoPlayer::IsPlaying)
      .Property("IsPaused", &VideoPlayer::IsPaused)
      .Property("IsFinished", &VideoPlayer::IsFinished)
      .Property("IsSeeking", &VideoPlayer::IsSeeking)
      .Property("FramesShown", &VideoPlayer::FramesShown)
      .Property("VideoSize", &VideoPlayer::VideoSize)
      .Property("Duration", &VideoPlayer::Duration)
      .Property("CurrentTime", &VideoPlayer::CurrentTime)
      .Property("Texture", &VideoPlayer::GetTexture)
      .Method("OpenClip", &VideoPlayer::OpenClip)
      .Method("OpenFile", &VideoPlayer::OpenFile)
      .Method("Close", &VideoPlayer::Close)
      .Static("RemoveCache", &VideoPlayer::RemoveCache)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Seek", &VideoPlayer::Seek)
      .Method("Rewind", &VideoPlayer::Rewind)
      .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace dusk
