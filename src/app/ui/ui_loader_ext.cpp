/*
 * Turns an address into a sprite of an atlas package or a texture asset, and can cover that with a
 * picture file fetched from a server. A readable local file ends the load at once; otherwise the
 * address's own picture stands in while the download runs. Completions compare the load number
 * they began with, so late results for an earlier address are dropped.
 */
#include "app/ui/ui_loader_ext.h"

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/ui/user_interface_system.h"
#include "engine/assets/asset_package.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/widget_package.h"
#include "net/http/download_handler.h"

namespace dusk::app {
namespace {

constexpr int kMaxKeptFiles = 500;

}  // namespace

std::string UiLoaderExt::DownLoadTempFilePath() { return World::Current().DataFolder() + "/Avatar"; }

UiLoaderExt::UiLoaderExt() : user_interface_system_(Facade<IUserInterfaceSystem>::That()) {}

bool UiLoaderExt::LoadTextureFromLocalDirectly(const std::string& local_path) {
  std::optional<Image> image = Image::DecodeFile(local_path, Image::kMaxOutsidePixels);
  if (!image) return false;
  OnLoadOk(New<Texture>(std::move(*image)));
  FileUtils::CleanFolder(DownLoadTempFilePath(), "*.*", kMaxKeptFiles);
  return true;
}

void UiLoaderExt::OnLoadOk(const Ref<Texture>& texture) {
  // A disposed loader drops the texture, although `LoadTextureFromLocalDirectly` still returns
  // true.
  if (!IsDisposed()) SetTexture(texture);
}

void UiLoaderExt::LoadExternal() {
  if (!Contains(Url(), "/")) return TessalLogger::LogError(Url() + "正确的资源路径应该是 bunle名字/asset名字");
  if (custom_file_path.empty()) return ResolveAddress();

  const std::string remote = server_url + "/" + custom_file_path;
  const std::optional<std::string> path = PathInside(DownLoadTempFilePath(), custom_file_path);
  if (path && LoadTextureFromLocalDirectly(*path)) return call_back(true);
  // Comes before the check of `path`, so a refused file name still leaves the address's own
  // picture on show.
  ResolveAddress();
  if (!path) {
    TessalLogger::LogError(Format("The picture file \"{0}\" would lie outside its folder", custom_file_path));
    return call_back(false);
  }
  FileUtils::ResetFile(*path);
  Download(remote, *path, 1);
}

void UiLoaderExt::OnDispose() {
  if (handle_) std::exchange(handle_, {})->Release();
  HoldAtlas({});
}

// The prefix is matched in any case, but the parts keep theirs: "icon/Hero/sword" holds the
// package "Atlas_Hero" and asks it for "sword".
void UiLoaderExt::ResolveAddress() {
  const std::string lower = ToLower(Url());
  if (lower.starts_with(kIconPrefix)) {
    const std::vector<std::string> parts = Split(Url(), '/');
    if (parts.size() < 3) return TessalLogger::LogError(Format("\"{0}\" should be icon/atlas/name", Url()));
    HoldAtlas("Atlas_" + parts[1]);
    sprite_name_ = parts[2];
    item_url_ = Format("{0}{1}/{2}", WidgetPackage::kScheme, pkg_name_, sprite_name_);
    LoadIcon();
  } else if (lower.starts_with(kTexturePrefix)) {
    HoldAtlas({});
    LoadTexture();
  } else if (custom_file_path.empty()) {
    TessalLogger::LogError("错误的url配置" + Url() + " , url必须以Icon或则Texture开头 ，  请策划人员检查相关配置表");
  }
}

void UiLoaderExt::HoldAtlas(std::string package) {
  const std::string old = std::exchange(pkg_name_, std::move(package));
  // Goes to the system that took the count, hence before the new lookup below. If the same atlas
  // is held again, its count may pass from 1 to 0 and back, which unloads nothing, because
  // `IncRef` only changes the number.
  if (user_interface_system_ && !old.empty()) user_interface_system_->IncRef(old, -1);
  if (pkg_name_.empty()) return;
  user_interface_system_ = Facade<IUserInterfaceSystem>::That();
  if (user_interface_system_) user_interface_system_->IncRef(pkg_name_, 1);
}

void UiLoaderExt::LoadIcon() {
  if (WidgetPackage::Find(pkg_name_)) return LoadFromPackage(item_url_);
  Load("UI/" + pkg_name_ + "_fui", TypeOf<TextAsset>(), &UiLoaderExt::OnLoadIconComplete);
}

void UiLoaderExt::LoadTexture() { Load(Url(), TypeOf<Texture>(), &UiLoaderExt::OnLoadTextureComplete); }

void UiLoaderExt::Load(const std::string& location, const TypeInfo& type, Completion complete) {
  if (!Assets::HasLocation(location)) return;
  // A location that must be fetched first is loaded asynchronously even when `is_async` is false.
  const bool is_remote = Assets::NeedsDownload(location);
  if (is_remote && !Assets::IsRemoteReady()) return;
  AssetHandle& handle =
      is_async || is_remote ? *Assets::LoadAssetAsync(location, &type) : *Assets::LoadAssetSync(location, &type);
  handle.WhenDone([&handle, complete, self = Weak<UiLoaderExt>(this), number = LoadNumber()] {
    // Three cases give the handle back unused: the loader is gone, it has begun another load, or
    // the downloaded file of this same load is already on show.
    if (!self || self->LoadNumber() != number || self->downloaded_load_ == number) return handle.Release();
    ((*self).*complete)(handle);
  });
}

void UiLoaderExt::OnLoadIconComplete(AssetHandle& handle) {
  // Held until the package has been added and the sprite asked for, whichever way the function
  // ends.
  const ScopeExit release([&] { handle.Release(); });
  if (user_interface_system_) user_interface_system_->TryAddPackage(pkg_name_);
  LoadFromPackage(item_url_);
}

void UiLoaderExt::OnLoadTextureComplete(AssetHandle& handle) {
  // The new handle stays with the loader for as long as its texture may be shown, until another
  // texture completes or the loader is disposed.
  if (const Ref<AssetHandle> old = std::exchange(handle_, handle)) old->Release();
  OnLoadOk(handle.Get<Texture>());
}

void UiLoaderExt::Download(const std::string& url, const std::string& path, int attempt) {
  // Attempts count from 1: with `try_times` at 2, the first and second run, and the third call
  // reports failure.
  if (static_cast<float>(attempt) > try_times) return call_back(false);
  const auto on_finished = [=, self = Weak<UiLoaderExt>(this), number = LoadNumber()] {
    if (!self || self->LoadNumber() != number) return;
    if (self->LoadTextureFromLocalDirectly(path)) {
      self->downloaded_load_ = number;
      return self->call_back(true);
    }
    LogError(Format("第{0}次失败: {1}", attempt, path));
    FileUtils::ResetFile(path);
    self->Download(url, path, attempt + 1);
  };
  net::DownLoadHandler::Get(url, path, on_finished)->Start();
}

}  // namespace dusk::app
