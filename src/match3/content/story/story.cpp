/*
 * Connects the flowchart engine's sound hooks to the game's audio. The provider waits for the
 * resource system to report success, then stores two function pointers that the engine's commands
 * and dialogue can call.
 */
#include "match3/content/story/story.h"

#include "app/audio/audio_system.h"
#include "app/resource/resource_system.h"
#include "engine/flowchart/commands.h"

namespace dusk::match3 {
namespace {

// Gives an empty reference for an unknown source name, and also while there is no audio system or
// mixer asset.
Ref<AudioMixerGroup> MixerGroupOf(const std::string& source_name) {
  const auto audio = Facade<app::IAudioSystem>::That().As<app::AudioSystem>();
  const Ref<app::AudioMixerAsset> mixers = audio ? audio->GetAudioMixerAsset() : nullptr;
  if (!mixers) return {};
  if (source_name == PlaySoundCommand::kMusicSource) return mixers->FindAudioMixerGroup("Master/Background");
  if (source_name == PlaySoundCommand::kAmbianceSource || source_name == PlaySoundCommand::kSoundEffectSource) {
    return mixers->FindAudioMixerGroup("Master/Sound");
  }
  return {};
}

void PostClick() { app::PostAudio(app::GameEvent("FlowchartClick")); }

}  // namespace

void StoryServiceProvider::Register(Container& container) {
  // Nothing is looked up here; MixerGroupOf asks for the audio system anew at each call.
  container.Listen(app::ResourceEvents::OnInitializeSuccess, *this, Action([] {
                     PlaySoundCommand::FindMixerGroup() = &MixerGroupOf;
                     DialogWriter::InputClick() = &PostClick;
                   }));
}

}  // namespace dusk::match3
