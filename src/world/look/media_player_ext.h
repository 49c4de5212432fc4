#pragma once
// How the scripts open, control and query the video player on a scene object, and hear its events as two numbers.

#include "engine/video/video_player.h"

namespace dusk::world {

/// Where a path of `OpenMedia` starts. The streaming assets are the content of the asset packages.
enum class MediaPathType {
  AbsolutePathOrURL = 0,
  RelativeToProjectFolder = 1,
  RelativeToStreamingAssetsFolder = 2,
  RelativeToDataFolder = 3,
  RelativeToPersistentDataFolder = 4
};

class MediaPlayerExt {
 public:
  /// The event type and the error code of every player that `AddListener` was given.
  using EventCallback = Callback<void(int, int)>;

  /// These two write an error and do nothing when `obj` has no player.
  static void OpenMedia(SceneObject* obj, const std::string& path, bool auto_start, bool loop);
  static void OpenMedia(SceneObject* obj, int path_type, const std::string& path, bool auto_play = true,
                        bool loop = false);
  static void RemoveCache(SceneObject* obj, const std::string& url);

  // The operations below throw when `obj` has no player, but for `Stop` and the questions.
  static void Play(SceneObject* obj);
  static void Pause(SceneObject* obj);
  static void Rewind(SceneObject* obj);
  /// Leaves the player paused at time 0.
  static void Stop(SceneObject* obj);
  /// Open, with meta data, able to play, and a frame shown.
  static bool IsReady(SceneObject* obj);
  static bool IsPaused(SceneObject* obj);
  static bool IsFinished(SceneObject* obj);
  static double GetDuration(SceneObject* obj);
  static double GetCurrentTime(SceneObject* obj);
  static void Seek(SceneObject* obj, float time);

  /// The callback replaces the one before, for every player; this player then tells it its events.
  static void AddListener(SceneObject* obj, EventCallback callback);
  /// This player stops telling the callback, which stays.
  static void RemoveListener(SceneObject* obj);

  static bool HasValidTexture(VideoPlayer* player);
  /// Empty unless `HasValidTexture`.
  static Ref<Texture> GetMainTexture(SceneObject* obj);
};

}  // namespace dusk::world
