// The input is a public key as Base64, a line feed, and a signed script. What is accepted is the script's own tail.

#include "app/lua/script_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using dusk::Interpreter;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string script(input.substr(input.find('\n') + 1));
  try {
    const Interpreter::Loader load = dusk::app::SignatureLoader(
        input.substr(0, input.find('\n')), [&](const std::string& name) { return Interpreter::Chunk{script, name}; });
    const std::optional<Interpreter::Chunk> chunk = load("module");
    if (!chunk || chunk->bytes != script.substr(dusk::app::kSignatureSize)) std::abort();
  } catch (const std::runtime_error&) {
    return 0;
  }
  return 0;
}
