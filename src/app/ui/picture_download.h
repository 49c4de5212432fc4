#pragma once
// Fetches the picture files of `UiLoaderExt`. This is the loader's only way to the network.

#include <string>

#include "engine/core/callback.h"

namespace dusk::app {

/// Calls `finished` on a later frame, whether or not there is a file at `path` by then. A second call for an address
/// that is still being fetched joins the first.
void DownloadPicture(const std::string& url, const std::string& path, Action finished);

}  // namespace dusk::app
