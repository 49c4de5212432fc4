/*
 * Describes the audio types to the type registry under their "Engine" names, and ties the sound
 * file extensions to the clip importer. The member names double as keys in content, as in the
 * mixer's "Parameters" and "Groups", so renaming one breaks the content that uses it.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/types/describe.h"

namespace dusk {
namespace {

// Decoding throws for an unknown format and the clip's constructor for samples that cannot be
// played, so either error leaves through the import.
Ref<Object> ImportClip(const AssetSource& source) { return New<AudioClip>(DecodeAudio(source.bytes)); }

void DescribeMixer(TypeRegistry& types) {
  types.Record<AudioParameter>("Engine.AudioParameter")
      .Field("Name", &AudioParameter::name)
      .Field("Value", &AudioParameter::value);
  types.Record<AudioGroupLayout>("Engine.AudioGroupLayout")
      .Field("Path", &AudioGroupLayout::path)
      .Field("Volume", &AudioGroupLayout::volume)
      .Field("Pitch", &AudioGroupLayout::pitch);
  types.Class<AudioMixerGroup>("Engine.AudioMixerGroup")
      .Property("Name", &AudioMixerGroup::Name)
      .Property("Path", &AudioMixerGroup::Path)
      .Property("Mixer", &AudioMixerGroup::Mixer);
  // Groups are read and written as plain layouts: `SetGroups` builds the group objects anew from
  // the list.
  types.Class<AudioMixer, Asset>("Engine.AudioMixer")
      .Field("Parameters", &AudioMixer::parameters)
      .Field("Groups", &AudioMixer::Groups, &AudioMixer::SetGroups)
      .Method("FindMatchingGroups", &AudioMixer::FindMatchingGroups)
      .Method("GetFloat", &AudioMixer::GetFloat)
      .Method("SetFloat", &AudioMixer::SetFloat);
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& types) {
  // The asset types come in here because the clip and the mixer name `Asset` as their base.
  types.Include(RegisterAssetTypes);
  DescribeMixer(types);

  types.Class<AudioClip, Asset>("Engine.AudioClip")
      .Marker(Importer{{".wav", ".ogg"}, &ImportClip})
      .Property("Length", &AudioClip::Length)
      .Property("Channels", &AudioClip::Channels)
      .Property("Frequency", &AudioClip::Frequency);

  // Clip, volume and pitch go through their setters, so values set by name are held to the same
  // ranges as in C++. The default of 1 for `PlayOneShot` is repeated because a member function
  // pointer does not carry default arguments.
  types.Class<AudioSource, Component>("Engine.AudioSource")
      .Field("Clip", &AudioSource::Clip, &AudioSource::SetClip)
      .Field("Volume", &AudioSource::Volume, &AudioSource::SetVolume)
      .Field("Pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
      .Field("Loop", &AudioSource::loop)
      .Field("Mute", &AudioSource::mute)
      .Field("PlayOnAwake", &AudioSource::play_on_awake)
      .Field("OutputGroup", &AudioSource::output_group)
      .Property("PlaybackTime", &AudioSource::PlaybackTime, &AudioSource::SetPlaybackTime)
      .Property("IsPlaying", &AudioSource::IsPlaying)
      .Method("Play", &AudioSource::Play)
      .Method("PlayOneShot", &AudioSource::PlayOneShot)
      .Defaults(1.0f)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);

  // Static, since volume and pause belong to the world's playback and not to one listener.
  types.Class<AudioListener, Component>("Engine.AudioListener")
      .StaticProperty("Volume", &AudioListener::Volume, &AudioListener::SetVolume)
      .StaticProperty("IsPaused", &AudioListener::IsPaused, &AudioListener::SetPaused);
}

}  // namespace dusk
