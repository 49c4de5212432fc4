#pragma once
// The kit's access to text files.

#include <optional>
#include <string>

#include "engine/core/routine.h"

namespace dusk::kit {

enum class TextCatalog {
  StreamingAssets = 0,         ///< "builtin" in the package folder: plain files that ship with the game.
  EditorDefaultResources = 1,  ///< Holds nothing in a running game.
  Persistent = 2,              ///< The data folder.
  BundleFolder = 3,            ///< "Match3" in the asset packages.
};

namespace TextData {

/// Without a byte order mark. Nothing when the file is missing, or the path leads out of the catalog's folder.
/// A folder that is a URL is fetched from, and this waits for the answer.
std::optional<std::string> LoadText(std::string_view path, TextCatalog catalog = TextCatalog::StreamingAssets);
/// The same, but it yields while it waits.
Routine LoadTextProcess(std::string path, Callback<void(const std::optional<std::string>&)> get_result,
                        TextCatalog catalog = TextCatalog::StreamingAssets);

}  // namespace TextData
}  // namespace dusk::kit
