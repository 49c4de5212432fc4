/*
 * Describes the word filter to the type registry: the interface with its one query, the class
 * behind it, the provider that registers it, and a static property through which scripts get the
 * current filter.
 */
#include "app/resource/resource_system.h"
#include "app/word_filter/word_filter_system.h"
#include "engine/core/types/describe.h"

namespace dusk::app {

void RegisterWordFilterTypes(TypeRegistry& types) {
  types.Include(RegisterResourceTypes);
  types.Interface<IWordFilterSystem>("Tessal.Services.WordFilterService.Api.IWordFilterSystem")
      .Method("HasDirtyWord", &IWordFilterSystem::HasDirtyWord);
  types.Class<WordFilterSystem, Service, IWordFilterSystem>("Tessal.Services.WordFilterService.WordFilterSystem")
      .Method("Init", &WordFilterSystem::Init);
  // `That` has no setter, so scripts can only read it.
  types.Statics("Tessal.Services.WordFilterService.Api.Facade.WordFilterSystem")
      .StaticProperty("That", &Facade<IWordFilterSystem>::That);
  types.Class<WordFilterServiceProvider, Component, IServiceProvider>(
      "Tessal.Services.WordFilterService.WordFilterServiceProvider");
}

}  // namespace dusk::app
