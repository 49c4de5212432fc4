/*
 * Turns module names into Lua chunks for the interpreter from three sources: the asset package,
 * the scripts shipped plain with the game, and a debug server. A source gives a chunk, or an empty
 * result that leaves the module to another loader; the package source throws instead. The
 * signature loader wraps any such source, and passes a chunk on only after its signature has been
 * checked and removed.
 */
#include "app/lua/script_loaders.h"

#include "engine/assets/asset_package.h"
#include "engine/assets/resources.h"
#include "engine/core/system/codec.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/web/http.h"

namespace dusk::app {

using Chunk = Interpreter::Chunk;

namespace {

/// Errors and tracebacks name a script by its path in the content folder, as the packer does, not by the flattened
/// name under which it is packed.
std::string ContentPath(const std::string& module) { return "Lua/" + module + ".lua"; }

}  // namespace

std::optional<Chunk> LoadFromPackage(const std::string& module) {
  const std::string location = "Lua/" + ToLower(Replace(module, "/", "_")) + ".lua";
  std::optional<std::string> text = Assets::LoadText(location);
  if (!text) throw ScriptError(Format("module '{0}' not found: the package has no {1}", module, ContentPath(module)));
  return Chunk{std::move(*text), ContentPath(module)};
}

Interpreter::Loader SignatureLoader(std::string_view public_key_base64, Interpreter::Loader source) {
  std::string key = FromBase64(public_key_base64);
  RsaVerify(key, {}, {});  // A broken key shows now, not at the first script.
  // The key and the source are moved into the returned loader, so it depends on nothing of the
  // caller's.
  return [key = std::move(key), source = std::move(source)](const std::string& module) {
    std::optional<Chunk> chunk = source(module);
    if (!chunk) return chunk;
    const std::string_view bytes = chunk->bytes;
    // Without this check a shorter script would make substr throw an out_of_range that does not
    // name the module.
    if (bytes.size() < kSignatureSize) throw ScriptError(module + " length less than 128!");
    if (!RsaVerify(key, bytes.substr(kSignatureSize), bytes.substr(0, kSignatureSize))) {
      throw ScriptError(module + " has invalid signature!");
    }
    // A file of 1128 bytes leaves a chunk of 1000. The view above points into these bytes, so it
    // must not be read after this.
    chunk->bytes.erase(0, kSignatureSize);
    return chunk;
  };
}

// Dots become folders here: "Battle.HeroView" is looked for as "Lua/Battle/HeroView.lua". A
// built-in resource wins over a file of the same name in the content folder.
std::optional<Chunk> LoadShippedScript(const std::string& module) {
  const std::string name = "Lua/" + Replace(module, ".", "/") + ".lua";
  if (Resources::Exists(name)) return Chunk{Resources::LoadText(name), name};
  const auto path = PathInside(World::Current().PackageFolder() + "/content", name);
  auto bytes = path ? ReadFile(*path) : std::nullopt;
  return bytes ? std::optional(Chunk{std::move(*bytes), name}) : std::nullopt;
}

#if DUSK_DEBUG_BUILD
Interpreter::Loader DebugLoader(std::string address, float timeout_seconds) {
  return [address = std::move(address), timeout_seconds](const std::string& module) -> std::optional<Chunk> {
    const std::string url = address + "/" + module + ".lua";
    HttpClient client;
    const auto transfer = client.Send({.url = url, .timeout = timeout_seconds});
    const HttpResponse& response = transfer->Wait();
    if (response.result == HttpResult::Success) return Chunk{response.body, ContentPath(module)};
    const char* kind = response.result == HttpResult::ProtocolError ? ": HTTP Error: " : ": Error: ";
    // Only the last part of the address opens the message: "HeroView.lua" for the module
    // "Battle/HeroView".
    LogError(Split(url, '/').back() + kind + response.error + " (asked " + url + " of the debug script server)");
    return std::nullopt;
  };
}
#endif

}  // namespace dusk::app
