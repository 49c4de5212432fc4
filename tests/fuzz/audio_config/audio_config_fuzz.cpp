// Any text, read as the audio configuration and as a material, gives tables or an error.

#include "app/audio/audio_config.h"

namespace dusk::app {
namespace {

void UseConfig(const AudioConfig& config) {
  for (const auto& [key, states] : config.event_triggers) {
    for (const AudioStatePtr& state : states) {
      if (const auto& tag = state->tag) FillPlaceholders(*tag, {"text", 1, 0.5f});
      for (const AudioGroupPtr& group : state->include) group->GetName({"text", 1, 0.5f});
    }
  }
}

}  // namespace
}  // namespace dusk::app

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dusk::app;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    AudioMaterial::ParseMat("material", text);
    UseConfig(AudioConfig::InitConfig(text));
  } catch (const std::runtime_error&) {
    return 0;  // Refusing it is right.
  }
  return 0;
}
