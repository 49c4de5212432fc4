/*
 * Fetches a picture over the web and writes the body of a successful answer to a file; overlapping
 * calls for one address share a request.
 */
#include "app/ui/picture_download.h"

#include <map>

#include "engine/core/files.h"
#include "engine/scene/world.h"
#include "engine/web/web_request.h"

namespace dusk::app {
namespace {

constexpr double kStallSeconds = 30;

struct RunningDownloads {
  std::map<std::string, Weak<WebRequest>> by_url;
};

}  // namespace

void DownloadPicture(const std::string& url, const std::string& path, Action finished) {
  auto& running = WorldLocal<RunningDownloads>().by_url;
  // A finished request must not be joined, so that a later call for its address fetches it again.
  std::erase_if(running, [](const auto& entry) { return !entry.second || entry.second->IsDone(); });
  Weak<WebRequest>& request = running[url];
  if (!request) request = WebRequest::Send({.url = url, .stall_timeout = kStallSeconds});
  request->WhenDone([request, path, finished = std::move(finished)] {
    if (request->Succeeded()) Guarded([&] { WriteFile(path, request->Response().body); });
    finished();
  });
}

}  // namespace dusk::app
