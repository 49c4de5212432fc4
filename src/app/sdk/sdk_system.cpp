/*
 * Puts the SDK service, with the Google platform, into the container and passes calls and device
 * messages between it and the scripts.
 */
#include "app/sdk/sdk_system.h"

#include "engine/core/text.h"

namespace dusk::app {

SdkSystem::SdkSystem(std::unique_ptr<SDKPlatformBase> platform) : sdk_base_(std::move(platform)) {
  const SdkVendors& vendors = SdkVendors::Current();
  vendors.crash_reporter->Start(vendors.settings.crash_report_app_id, false, true);
}

void SdkSystem::CallSdk(std::string_view func_name, const Table& table) {
  if (!table) return LogError("输入的table是Null");
  sdk_base_->CallSdk(func_name, table);
}

void SdkServiceProvider::Register(Container& container) {
  // Must be stored before the service is resolved, because the SdkSystem constructor reads the
  // crash reporter's id from these settings.
  SdkVendors::Current().settings = settings;
  container.Singleton<ISdkSystem, SdkSystem>([] { return New<SdkSystem>(std::make_unique<SDKPlatformGoogle>()); });
}

void SdkServiceProvider::OnReceiveMessage(const std::string& json_data) {
  try {
    SdkUtils::CallLua(json_data);
  } catch (const std::exception& error) {
    LogError(Format("OnReceiveMessage Error: {0}", error.what()));
  }
}

}  // namespace dusk::app
