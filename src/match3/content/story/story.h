#pragma once
// The game's side of the story flowcharts (engine/flowchart/flowchart.h). It needs no board.
//
//   loading_commands.h   other stories, objects, pictures and screens; closing
//   playing_commands.h   sequences, skeletal animations, sounds and transitions
//   flowchart_skip.h     hurrying and skipping
//   erase_handler.h      a picture that the player rubs away

#include "engine/container/container.h"
#include "engine/scene/component.h"

namespace dusk::match3 {

/// Binds no service: when the asset packages are ready it leads the stories' sounds to the audio service.
class StoryServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container&) override {}
};

void RegisterStoryTypes(TypeRegistry& types);

}  // namespace dusk::match3
