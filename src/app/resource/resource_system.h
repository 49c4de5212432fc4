#pragma once
// The resource service: it checks the version record, brings up "DefaultPackage", and says when that is ready.
//
//   container.Listen(ResourceEvents::OnInitializeSuccess, *this, [this] { LoadConfiguration(); });
//
// Assets are then loaded through `Assets`. A test of such a listener needs no resource service: it calls
// `Assets::Simulate()` and raises the event itself.

#include "app/resource/package_services.h"
#include "engine/assets/asset_package.h"
#include "engine/container/framework.h"

namespace dusk::app {

struct ResourceEvents {
  static constexpr std::string_view OnUserTryInitialize = "EventArgs.ResourceEventArgs.OnUserTryInitialize";
  static constexpr std::string_view OnPatchStatesChange = "EventArgs.ResourceEventArgs.OnPatchStatesChange";
  static constexpr std::string_view OnInitializeFailed = "EventArgs.ResourceEventArgs.OnInitializeFailed";
  static constexpr std::string_view OnInitializeSuccess = "EventArgs.ResourceEventArgs.InitializeSuccess";
};

struct ResourceEventArgs : Object {
  Weak<Container> application = Container::Current();
};
struct InitializeSuccessEventArgs final : ResourceEventArgs {};
struct InitializeFailedEventArgs final : ResourceEventArgs {};
struct UserTryInitializeEventArgs final : ResourceEventArgs {};
struct PatchStatesChangeEventArgs final : ResourceEventArgs {
  explicit PatchStatesChangeEventArgs(std::string new_state) : state(std::move(new_state)) {}
  std::string state;
};

class IResourceSystem {
 public:
  virtual ~IResourceSystem() = default;

  /// The mode in which the package was last initialised. Writing only stores it.
  virtual AssetPlayMode PlayMode() const = 0;
  virtual void SetPlayMode(AssetPlayMode mode) = 0;
  virtual std::string DownloadDir() const = 0;
  virtual bool IsHotfixEnabled() const = 0;
  /// The four numbers of the built-in text "AppVersion". The last becomes the package's version, if that is a number.
  virtual int OsEnum() const = 0;
  virtual int ChanelEnum() const = 0;
  virtual int MainVersion() const = 0;
  virtual int SubVersion() const = 0;
};

class ResourceSystem final : public Service, public IResourceSystem {
 public:
  /// Throws when the built-in version record is not four integers.
  explicit ResourceSystem(Framework& app_main);
  static void Describe(TypeRegistry& types);

  AssetPlayMode PlayMode() const override { return play_mode_; }
  void SetPlayMode(AssetPlayMode mode) override { play_mode_ = mode; }
  std::string DownloadDir() const override;
  bool IsHotfixEnabled() const override;
  int OsEnum() const override { return os_enum_; }
  int ChanelEnum() const override { return chanel_enum_; }
  int MainVersion() const override { return main_version_; }
  int SubVersion() const override { return sub_version_; }

  /// Initialises the package: each time a play mode is bound again or, when none is bound, at once.
  void Begin();

 private:
  void CheckVersion();
  Routine InitializePackage(AssetPlayMode mode);
  PackageParameters ParametersFor(AssetPlayMode mode) const;

  Weak<Framework> app_main_;
  AssetPlayMode play_mode_ = AssetPlayMode::EditorSimulate;
  int os_enum_ = 0;
  int chanel_enum_ = 0;
  int main_version_ = 0;
  int sub_version_ = 0;
};

class ResourceServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override;
  void ToggleRecord();

  /// Whether, and where, the locations that get loaded are written down.
  bool enabled_record = false;
  std::string record_file_path;

 private:
  std::string RecordFile() const;
};

void RegisterResourceTypes(TypeRegistry& types);

}  // namespace dusk::app
