/*
 * Reads one JSON resource and passes its sections on to the layers and the sorting layers. An
 * exception on the way ends the reading and becomes one log entry, while the settings taken before
 * it stay in force.
 */
#include "engine/render/project_settings.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"

namespace dusk {
namespace {

constexpr std::string_view kResource = "ProjectSettings";

void NameLayers(const Table& layers) {
  for (const auto& [name, number] : layers.Entries()) {
    const int layer = layers.Get<int>(name);
    // Checked entry by entry: a layer of 32 throws here, and the layers named before it keep their
    // new names.
    if (!Layers::IsValid(layer)) throw BadValue(Format("a layer from 0 to 31 for \"{0}\"", name), number);
    Layers::SetName(layer, ToText(name));
  }
}

}  // namespace

void ApplyProjectSettings() {
  if (!Resources::Exists(kResource)) return;
  try {
    const Table settings = ParseJson(Resources::LoadText(kResource)).As<Table>();
    for (const auto& [key, value] : settings.Entries()) {
      if (key == "layers") {
        NameLayers(settings.Get<Table>(key));
      } else if (key == "sortingLayers") {
        SortingLayers::SetOrder(settings.Get<std::vector<std::string>>(key));
      } else {
        // An unknown key is an error, so that a misspelt section shows up in the log.
        throw BadValue(Format("there is no setting \"{0}\"", key));
      }
    }
  } catch (const std::exception& error) {
    LogError(Format("{0}: {1}", kResource, error.what()));
  }
}

}  // namespace dusk
