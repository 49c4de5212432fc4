#pragma once
// The loader that every package gets. Besides the toolkit's own addresses it knows "icon/Atlas/name", a picture of
// the package "Atlas_Atlas", and "texture/...", a location in the asset package; and it can show a downloaded file.

#include "engine/ui/toolkit/picture_widgets.h"

namespace dusk {
class AssetHandle;
}

namespace dusk::app {

class IUserInterfaceSystem;

/// What finishes after the loader has moved on to another address, or was disposed, is dropped.
class UiLoaderExt final : public LoaderWidget {
 public:
  static constexpr std::string_view kIconPrefix = "icon";
  static constexpr std::string_view kTexturePrefix = "texture";
  /// Where `custom_file_path` lies. A name that would leave this folder is refused.
  static std::string DownLoadTempFilePath();

  UiLoaderExt();

  void ReLoadContent() { LoadContent(); }
  /// False when the file is missing or is no picture.
  bool LoadTextureFromLocalDirectly(const std::string& local_path);
  void OnLoadOk(const Ref<Texture>& texture);

  bool is_async = true;
  std::string server_url;
  float try_times = 1;
  /// Told whether the file of `custom_file_path` could be shown.
  Callback<void(bool)> call_back;

 private:
  using Completion = void (UiLoaderExt::*)(AssetHandle&);

  void LoadExternal() override;
  void OnDispose() override;

  void ResolveAddress();
  void HoldAtlas(std::string package);
  void LoadIcon();
  void LoadTexture();
  /// The completion owns the handle.
  void Load(const std::string& location, const TypeInfo& type, Completion complete);
  void OnLoadIconComplete(AssetHandle& handle);
  void OnLoadTextureComplete(AssetHandle& handle);
  void Download(const std::string& url, const std::string& path, int attempt);

  /// The atlas package on which it holds a count.
  std::string pkg_name_;
  std::string sprite_name_;
  std::string item_url_;
  Ref<AssetHandle> handle_;
  Weak<IUserInterfaceSystem> user_interface_system_;
  /// The load whose downloaded picture is shown, which its slower stand-in must not cover.
  uint64_t downloaded_load_ = 0;
};

}  // namespace dusk::app
