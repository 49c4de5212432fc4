#pragma once
// How the name of a module becomes the bytes of a script.

#include "engine/script/interpreter.h"

namespace dusk::app {

/// The built-in text that holds, as Base64, the key against which scripts are checked.
inline constexpr std::string_view kPublicKeyResource = "key_ras.pub";
/// A signed script is its RSA-1024 signature followed by the chunk.
inline constexpr size_t kSignatureSize = 128;

/// "Battle/HeroView" is the asset "Lua/battle_heroview.lua". Throws when the package does not have it.
std::optional<Interpreter::Chunk> LoadFromPackage(const std::string& module);

/// Checks and strips the signature of what `source` gives. Throws for a malformed key; the loader throws for a script
/// that does not verify.
Interpreter::Loader SignatureLoader(std::string_view public_key_base64, Interpreter::Loader source);

/// Plain scripts that ship with the game, for the play modes whose scripts are not packed: "Lua/<module>.lua" among
/// the built-in resources or in the plain content folder.
std::optional<Interpreter::Chunk> LoadShippedScript(const std::string& module);

#if DUSK_DEBUG_BUILD
/// Fetches "<address>/<module>.lua" while the main thread waits, at most `timeout_seconds`: the server is on the
/// developer's own network, so a silent one may hold a frame up only briefly. A failure is logged with the address
/// asked, and the search goes on.
Interpreter::Loader DebugLoader(std::string address, float timeout_seconds = 2);
#endif

}  // namespace dusk::app
