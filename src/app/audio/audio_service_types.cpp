/*
 * Describes the audio service's interfaces, components and mixer asset to the type registry, under
 * names that are independent of the C++ ones. RegisterAudioServiceTypes is the entry: it includes
 * the container and audio types first, then describes the internal types, and last the public
 * interface and the service that implements it. A renamed C++ member needs no change to its
 * registered name, whereas a changed string changes what users of the registry must ask for.
 */
#include "app/audio/audio_system.h"
#include "engine/core/types/describe.h"

namespace dusk::app {
namespace {

void DescribeInternals(TypeRegistry& types) {
  types.Class<AudioMixerAsset, Asset>("Tessal.Services.AudioService.Internal.AudioMixerAsset")
      .Field("audioMixers", &AudioMixerAsset::audio_mixers)
      .Method("FindAudioMixerGroup", &AudioMixerAsset::FindAudioMixerGroup);
  types.Interface<ICallback>("Tessal.Services.AudioService.Internal.ICallback").Method("Invoke", &ICallback::Invoke);

  types.Class<AudioMono, Component>("Tessal.Services.AudioService.Internal.AudioMono")
      .Method("VolumeTo", &AudioMono::VolumeTo);
  // "audioId" and "Location" are two names for the same value, so both have to follow a change of
  // AudioId.
  types.Class<AudioSourceHandler, Component>("Tessal.Services.AudioService.Internal.AudioSourceHandler")
      .Property("instanceId", &AudioSourceHandler::SetupId)
      .Property("audioId", &AudioSourceHandler::AudioId)
      .Property("Location", &AudioSourceHandler::AudioId)
      .Property("Event", &AudioSourceHandler::EventKey)
      .Property("GroupName", &AudioSourceHandler::GroupName)
      .Property("MatName", &AudioSourceHandler::MatName)
      .Property("Output", &AudioSourceHandler::Output)
      .Property("AudioSource", &AudioSourceHandler::GetAudioSource)
      .Property("Elapsed", &AudioSourceHandler::Elapsed)
      .Property("IsDefault", &AudioSourceHandler::IsDefault)
      .Method("Stop", &AudioSourceHandler::Stop)
      .Defaults(false);

  types.Class<PostAudioEvent, Component>("Tessal.Services.AudioService.Internal.PostAudioEvent")
      .Field("key", &PostAudioEvent::key);
  // This one is registered under a different prefix than the other components, so its name cannot
  // be worked out from theirs.
  types.Class<MuteAudioSource, Component>("Util.MuteAudioSource")
      .Field("path", &MuteAudioSource::path)
      .Field("param", &MuteAudioSource::param)
      .Field("threshold", &MuteAudioSource::threshold);
}

}  // namespace

void RegisterAudioServiceTypes(TypeRegistry& types) {
  using Text = const std::string&;
  types.Include(RegisterContainerTypes);
  types.Include(RegisterAudioTypes);
  DescribeInternals(types);

  // PushArg has several signatures, so Overload has to pick the member by its parameter. The
  // overload for literals is left out; the text one covers it. PushInt and PushFloat have one
  // signature and are passed directly.
  types.Interface<IAudioSystem>("Tessal.Services.AudioService.Api.IAudioSystem")
      .Property("AudioMixerAsset", &IAudioSystem::GetAudioMixerAsset)
      .Method("PushArg", Overload<Text>(&IAudioSystem::PushArg))
      .Method("PushArg", Overload<bool>(&IAudioSystem::PushArg))
      .Method("PushArg", Overload<const Ref<SceneObject>&>(&IAudioSystem::PushArg))
      .Method("PushInt", &IAudioSystem::PushInt)
      .Method("PushFloat", &IAudioSystem::PushFloat)
      .Method("PostEvent", &IAudioSystem::PostEvent);

  // Here PushArg is bound to the single method PushValue instead of the three typed overloads of
  // the interface. PostEvent is described with one, two and three texts.
  types.Class<AudioSystem, Service, IAudioSystem>("Tessal.Services.AudioService.AudioSystem")
      .Property("AudioMono", &AudioSystem::GetAudioMono)
      .Property("AudioSourceHandlers", &AudioSystem::AudioSourceHandlers)
      .Method("PushArg", &AudioSystem::PushValue)
      .Method("PostEvent", Overload<Text>(&AudioSystem::PostEvent))
      .Method("PostEvent", Overload<Text, Text>(&AudioSystem::PostEvent))
      .Method("PostEvent", Overload<Text, Text, Text>(&AudioSystem::PostEvent));

  types.Statics("Tessal.Services.AudioService.Api.Facade.AudioSystem")
      .StaticProperty("That", &Facade<IAudioSystem>::That);
  types.Class<AudioServiceProvider, Component, IServiceProvider>("Tessal.Services.AudioService.AudioServiceProvider");
}

}  // namespace dusk::app
