/*
 * Maps a catalog to a folder and reads a text below it: over HTTP when the folder is a URL, from
 * the asset packages for BundleFolder, and from plain files otherwise. LoadText waits for the
 * answer, while LoadTextProcess yields during a remote request and leaves the other cases to
 * LoadText.
 */
#include "kit/base/storage/text_data.h"

#include "engine/assets/asset_package.h"
#include "engine/assets/resources.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/web/web_request.h"

namespace dusk::kit::TextData {
namespace {

using Text = std::optional<std::string>;

std::string FolderOf(TextCatalog catalog) {
  switch (catalog) {
    case TextCatalog::StreamingAssets: return Format("{0}/{1}", World::Current().PackageFolder(), Resources::kFolder);
    case TextCatalog::Persistent: return World::Current().DataFolder();
    case TextCatalog::BundleFolder: return "Match3";
    // An empty folder makes FullPath return nothing, so this catalog reads like a missing file.
    default: return "";
  }
}

Text FullPath(std::string_view path, TextCatalog catalog) {
  const std::string folder = FolderOf(catalog);
  return folder.empty() ? Text() : PathInside(folder, path);
}

// Judged by the folder alone; a path that contains "://" does not make a catalog remote.
bool IsRemote(TextCatalog catalog) { return Contains(FolderOf(catalog), "://"); }
HttpRequest RequestFor(const std::string& url) { return {.url = url, .timeout = 15}; }

Text WithoutByteOrderMark(Text text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text && text->starts_with(kMark)) text->erase(0, kMark.size());
  return text;
}

Text TextOf(const HttpResponse& response) {
  // Any error discards the body, even when one has arrived.
  return response.error.empty() ? WithoutByteOrderMark(response.body) : std::nullopt;
}

Text ReadAsset(const std::string& location) {
  return Assets::HasLocation(location) ? Assets::LoadText(location) : std::nullopt;
}

}  // namespace

Text LoadText(std::string_view path, TextCatalog catalog) {
  const Text full_path = FullPath(path, catalog);
  if (!full_path) return std::nullopt;
  if (IsRemote(catalog)) return TextOf(WebRequest::SendAndWait(RequestFor(*full_path)));
  return WithoutByteOrderMark(catalog == TextCatalog::BundleFolder ? ReadAsset(*full_path) : ReadFile(*full_path));
}

// The path is taken by value because the routine can still run after the caller's string is gone.
Routine LoadTextProcess(std::string path, Callback<void(const Text&)> get_result, TextCatalog catalog) {
  const Text full_path = FullPath(path, catalog);
  if (full_path && IsRemote(catalog)) {
    const Ref<WebRequest> request = WebRequest::Send(RequestFor(*full_path));
    while (!request->IsDone()) co_yield {};
    get_result(TextOf(request->Response()));
  } else {
    // A path that was refused also ends up here, so the callback still gets its answer: nothing.
    get_result(LoadText(path, catalog));
  }
}

}  // namespace dusk::kit::TextData
