#include "engine/input/clipboard.h"

#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

/// Without a system clipboard each world keeps its own, so that no test sees another's copy.
struct OwnClipboard {
  std::string text;
};

// The system's clipboard belongs to the process, not to one world.
std::unique_ptr<Clipboard::System>& SystemClipboard() {
  static std::unique_ptr<Clipboard::System> system;
  return system;
}

}  // namespace

std::string Clipboard::Text() {
  const auto& system = SystemClipboard();
  return system ? system->Text() : WorldLocal<OwnClipboard>().text;
}

void Clipboard::SetText(const std::string& text) {
  if (const auto& system = SystemClipboard()) return system->SetText(text);
  WorldLocal<OwnClipboard>().text = text;
}

void Clipboard::UseSystem(std::unique_ptr<System> system) { SystemClipboard() = std::move(system); }

}  // namespace dusk
