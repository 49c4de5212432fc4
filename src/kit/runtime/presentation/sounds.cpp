/*
 * Plays stored sounds, either by posting an audio event or by loading a clip and handing it to a
 * source. Playing a clip starts a global routine, whose callback takes the single music source or
 * the next effect source once the load is done. Sources, loaded clips and the music volume are
 * shared by the whole world.
 */
#include "kit/runtime/presentation/sounds.h"

#include <unordered_map>

#include "app/audio/audio_api.h"
#include "engine/assets/asset_package.h"
#include "engine/scene/loop/world.h"
#include "kit/base/text/serializator.h"
#include "kit/base/util/collections.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

// The object and its sources are held weakly, so one that has been destroyed is made again at its
// next use. The music volume is kept here to reach a source that is made later.
struct Player {
  Ref<AudioSource> NewSource() {
    if (!object) {
      object = SceneObject::Create("SoundController");
      object->KeepAcrossScenes();
    }
    return object->AddComponent<AudioSource>();
  }

  Weak<SceneObject> object;
  Weak<AudioSource> music;
  float music_volume_multiplier = 1;
  std::array<Weak<AudioSource>, SoundController::kMaxEffects> effects;
  size_t next_effect = 0;
  std::unordered_map<std::string, Ref<AssetHandle>> clips;
};

}  // namespace

void SoundController::PostEvent(const std::string& key) { app::PostAudio(key); }

bool SoundController::PostIfEvent(std::string_view path) {
  if (!path.starts_with(kEventPrefix)) return false;
  PostEvent(std::string(path.substr(kEventPrefix.size())));
  return true;
}

Routine SoundController::GetClip(std::string path, Callback<void(const Ref<AudioClip>&)> loaded) {
  Ref<AssetHandle>& known = WorldLocal<Player>().clips[path];
  if (!known || !known->IsValid()) known = Assets::LoadAssetAsync<AudioClip>(std::string(kFolder) + path);
  // Its own copy, since another call for this path may replace an invalid entry during the wait.
  const Ref<AssetHandle> handle = known;
  if (!handle->IsDone()) co_yield handle;
  loaded(handle->Get<AudioClip>());
}

void SoundController::PlayMusic(const Ref<AudioClip>& clip) {
  Player& player = WorldLocal<Player>();
  if (!player.music) player.music = player.NewSource();
  AudioSource& music = *player.music;
  if (music.Clip() == clip && music.IsPlaying()) return;
  music.loop = true;
  music.SetVolume(player.music_volume_multiplier);
  music.SetClip(clip);
  music.Play();
}

float SoundController::MusicVolumeMultiplier() { return WorldLocal<Player>().music_volume_multiplier; }

void SoundController::SetMusicVolumeMultiplier(float multiplier) {
  Player& player = WorldLocal<Player>();
  player.music_volume_multiplier = multiplier;
  if (player.music) player.music->SetVolume(multiplier);
}

AudioSource& SoundController::NextEffectSource() {
  Player& player = WorldLocal<Player>();
  // Slots are taken in turn, whether or not they still sound: the 17th effect finds the counter at
  // 16, and 16 % 16 = 0 is the slot of the first.
  Weak<AudioSource>& source = player.effects[player.next_effect++ % kMaxEffects];
  if (!source) source = player.NewSource();
  source->Stop();
  // The last effect's modifiers have left their values on the source. Volume modifiers multiply,
  // so without this a factor of 0.5 would give 0.5, then 0.25 at the next use.
  source->SetVolume(1);
  source->SetPitch(1);
  return *source;
}

float SoundRangeModifier::Draw() const { return QRandom::Main().Range(min, max); }

void SoundRangeModifier::Serialize(Writer& writer) const {
  writer.Write("min", min);
  writer.Write("max", max);
}

void SoundRangeModifier::Deserialize(const Reader& reader) {
  reader.Read("min", min);
  reader.Read("max", max);
}

Storage<SoundBase>& SoundBase::GetStorage() { return SharedStorage<SoundBase>("Sounds"); }

void SoundBase::Serialize(Writer& writer) const { writer.Write("ID", id_); }
void SoundBase::Deserialize(const Reader& reader) { reader.Read("ID", id_); }

void Music::Play() {
  if (path.empty() || SoundController::PostIfEvent(path)) return;
  GlobalCoroutine::Run(SoundController::GetClip(path, [](const Ref<AudioClip>& clip) {
    if (clip) SoundController::PlayMusic(clip);
  }));
}

void Music::Serialize(Writer& writer) const {
  SoundBase::Serialize(writer);
  writer.Write("path", path);
}

void Music::Deserialize(const Reader& reader) {
  SoundBase::Deserialize(reader);
  reader.Read("path", path);
}

void SoundEffect::Play() {
  // Chosen once and kept, because a second call may draw another path.
  const std::string chosen = ChoosePath();
  if (chosen.empty() || SoundController::PostIfEvent(chosen)) return;
  // The list is copied, so the effect may change its own or be gone by the time the clip has
  // loaded.
  GlobalCoroutine::Run(SoundController::GetClip(chosen, [applied = modifiers](const Ref<AudioClip>& clip) {
    if (!clip) return;
    // Taken only when the clip is there, so that a missing one does not cut off an older effect.
    AudioSource& source = SoundController::NextEffectSource();
    source.SetClip(clip);
    for (const Ref<SoundModifier>& modifier : applied) {
      if (modifier) modifier->Apply(source);
    }
    source.Play();
  }));
}

void SoundEffect::Serialize(Writer& writer) const {
  SoundBase::Serialize(writer);
  if (!path.empty()) writer.Write("path", path);
  writer.Write("modifiers", modifiers);
}

void SoundEffect::Deserialize(const Reader& reader) {
  SoundBase::Deserialize(reader);
  reader.Read("path", path);
  reader.ReadCollection("modifiers", modifiers);
}

// The choice is not remembered here, so one path may come twice in a row. An empty entry, when
// drawn, makes Play return without a sound.
std::string SoundShuffle::ChoosePath() const { return GetRandom(paths); }

void SoundShuffle::Serialize(Writer& writer) const {
  SoundEffect::Serialize(writer);
  writer.Write("paths", paths);
}

void SoundShuffle::Deserialize(const Reader& reader) {
  SoundEffect::Deserialize(reader);
  reader.ReadCollection("paths", paths);
}

}  // namespace dusk::kit
