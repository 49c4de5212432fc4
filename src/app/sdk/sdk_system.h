#pragma once
// The SDK bridge: the one call through which scripts reach sign-in, tracking, sharing and customer service. Results
// come back as JSON texts to the scripts' `SDKManager.ReceiveMessage`.

#include "app/sdk/platforms.h"
#include "engine/container/container.h"

namespace dusk::app {

class ISdkSystem {
 public:
  virtual ~ISdkSystem() = default;
  virtual bool EnableSdk() const = 0;
  virtual void CallSdk(std::string_view func_name, const Table& table) = 0;
};

class SdkSystem final : public Service, public ISdkSystem {
 public:
  /// Starts crash reporting. The other SDKs wait for "initSdk".
  explicit SdkSystem(std::unique_ptr<SDKPlatformBase> platform);

  bool EnableSdk() const override { return sdk_base_->IsEnableSDK(); }
  void CallSdk(std::string_view func_name, const Table& table) override;

 private:
  std::unique_ptr<SDKPlatformBase> sdk_base_;
};

class SdkServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<ISdkSystem>(); }
  /// Where the device's own code sends its messages for the scripts.
  void OnReceiveMessage(const std::string& json_data);

  SdkSettings settings;
};

void RegisterSdkTypes(TypeRegistry& types);

}  // namespace dusk::app
