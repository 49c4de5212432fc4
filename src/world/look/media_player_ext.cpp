/*
 * Lets scripts drive the VideoPlayer on a scene object through static functions. How a missing
 * player is met depends on the helper used: ExpectPlayer throws, PlayerOrReport logs and the call
 * does nothing more, and callers of PlayerOn quietly do nothing or answer false or null. Opening
 * goes through Open or OpenFromPackages, and the events of listened players reach one callback
 * that they share.
 */
#include "world/look/media_player_ext.h"

#include "engine/assets/asset_package.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {
namespace {

/// The one callback that every listened player tells.
struct MediaListener final : Object {
  MediaPlayerExt::EventCallback onMediaPlayerEventCallback;
};

/// Marks the shared handler among a player's others.
constexpr char kSharedHandler = 0;

Ref<VideoPlayer> PlayerOn(SceneObject* obj) { return IsLive(obj) ? obj->GetComponent<VideoPlayer>() : nullptr; }

/// Throws, back to the script, without a player.
VideoPlayer& ExpectPlayer(SceneObject* obj) {
  const Ref<VideoPlayer> player = PlayerOn(obj);
  if (!player) throw BadValue::Must("obj", "be a scene object with a video player", ToValue(obj).Description());
  // The local Ref ends here, so the reference holds good while the scene object keeps its player.
  return *player;
}

Ref<VideoPlayer> PlayerOrReport(SceneObject* obj) {
  Ref<VideoPlayer> player = PlayerOn(obj);
  if (!player) LogError("MediaPlayerExt mediaPlayer is null");
  return player;
}

void OpenFromPackages(VideoPlayer& player, const std::string& location, bool auto_play) {
  std::optional<std::string> bytes;
  if (Assets::HasLocation(location)) bytes = Assets::LoadText(location);
  if (!bytes) LogError(Format("There is no video at \"{0}\"", location));
  // A missing video is logged and still reaches OpenClip, as a null clip.
  player.OpenClip(bytes ? New<VideoClip>(std::move(*bytes)) : nullptr, auto_play);
}

void Open(VideoPlayer& player, int path_type, const std::string& path, bool auto_play) {
  const World& world = World::Current();
  // RelativeToDataFolder is resolved against PackageFolder, and DataFolder serves the persistent
  // one: "intro.mp4" becomes PackageFolder() + "/intro.mp4" for the first. A number that matches
  // no case goes on to the throw.
  switch (static_cast<MediaPathType>(path_type)) {
    case MediaPathType::AbsolutePathOrURL:
    case MediaPathType::RelativeToProjectFolder: return player.OpenFile(path, auto_play);
    case MediaPathType::RelativeToStreamingAssetsFolder: return OpenFromPackages(player, path, auto_play);
    case MediaPathType::RelativeToDataFolder: return player.OpenFile(world.PackageFolder() + "/" + path, auto_play);
    case MediaPathType::RelativeToPersistentDataFolder:
      return player.OpenFile(world.DataFolder() + "/" + path, auto_play);
  }
  throw BadValue("a path type from 0 to 4", Value(path_type));
}

}  // namespace

void MediaPlayerExt::OpenMedia(SceneObject* obj, const std::string& path, bool auto_start, bool loop) {
  const Ref<VideoPlayer> player = PlayerOrReport(obj);
  if (!player) return;
  player->auto_open = true;
  player->auto_start = auto_start;
  player->loop = loop;
  OpenFromPackages(*player, path, auto_start);
}

void MediaPlayerExt::OpenMedia(SceneObject* obj, int path_type, const std::string& path, bool auto_play, bool loop) {
  const Ref<VideoPlayer> player = PlayerOrReport(obj);
  if (!player) return;
  player->loop = loop;
  // A bad path type throws here, after loop has already been changed.
  Open(*player, path_type, path, auto_play);
}

void MediaPlayerExt::RemoveCache(SceneObject* obj, const std::string& url) {
  // The cache belongs to the class and not to one player; the object merely has to carry a player
  // for the removal to happen.
  if (PlayerOrReport(obj)) VideoPlayer::RemoveCache(url);
}

void MediaPlayerExt::Play(SceneObject* obj) { ExpectPlayer(obj).Play(); }
void MediaPlayerExt::Pause(SceneObject* obj) { ExpectPlayer(obj).Pause(); }
void MediaPlayerExt::Rewind(SceneObject* obj) { ExpectPlayer(obj).Rewind(); }

void MediaPlayerExt::Stop(SceneObject* obj) {
  const Ref<VideoPlayer> player = PlayerOn(obj);
  if (!player) return;
  player->Stop();
  player->Seek(0);
}

bool MediaPlayerExt::IsReady(SceneObject* obj) {
  const Ref<VideoPlayer> player = PlayerOn(obj);
  // Being opened is not enough: a frame has to have been shown. IsPaused and IsFinished rest on
  // this, so they are false until then, and they can use PlayerOn's result without a null test.
  return player && player->HasMetaData() && player->CanPlay() && player->FramesShown() > 0;
}
bool MediaPlayerExt::IsPaused(SceneObject* obj) { return IsReady(obj) && PlayerOn(obj)->IsPaused(); }
bool MediaPlayerExt::IsFinished(SceneObject* obj) { return IsReady(obj) && PlayerOn(obj)->IsFinished(); }

double MediaPlayerExt::GetDuration(SceneObject* obj) { return ExpectPlayer(obj).Duration(); }
double MediaPlayerExt::GetCurrentTime(SceneObject* obj) { return ExpectPlayer(obj).CurrentTime(); }
void MediaPlayerExt::Seek(SceneObject* obj, float time) { ExpectPlayer(obj).Seek(time); }

void MediaPlayerExt::AddListener(SceneObject* obj, EventCallback callback) {
  // Looked up before the callback is stored, so an object without a player throws and leaves the
  // shared callback as it was.
  VideoPlayer& player = ExpectPlayer(obj);
  WorldLocal<MediaListener>().onMediaPlayerEventCallback = std::move(callback);
  // Once for each player, however often it is listened to.
  player.on_event.RemoveKeyed(&kSharedHandler);
  // After AddListener(a, f) and AddListener(b, g), events of a and b both go to g.
  player.on_event.AddKeyed(&kSharedHandler, [](VideoPlayer&, MediaEventType type, MediaErrorCode code) {
    // Read at each event, so that a later `AddListener` is what every player tells.
    const EventCallback& told = WorldLocal<MediaListener>().onMediaPlayerEventCallback;
    if (told) told(static_cast<int>(type), static_cast<int>(code));
  });
}

// Takes the handler off this player; the stored callback stays for the others.
void MediaPlayerExt::RemoveListener(SceneObject* obj) { ExpectPlayer(obj).on_event.RemoveKeyed(&kSharedHandler); }

bool MediaPlayerExt::HasValidTexture(VideoPlayer* player) { return IsLive(player) && player->GetTexture(); }

Ref<Texture> MediaPlayerExt::GetMainTexture(SceneObject* obj) {
  const Ref<VideoPlayer> player = PlayerOn(obj);
  // A missing player fails HasValidTexture first, so it is not dereferenced.
  return HasValidTexture(player.Live()) ? player->GetTexture() : nullptr;
}

}  // namespace dusk::world
