/*
 * Gives the desktop's answers about the device as JSON messages, returning the language and free
 * space at once but posting the device id for later.
 */
#include "app/sdk/vendors.h"

#include <filesystem>

#include "app/sdk/sdk_system.h"
#include "engine/core/types/json.h"
#include "engine/device/device.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"

namespace dusk::app {

SdkVendors& SdkVendors::Current() { return WorldLocal<SdkVendors>(); }

void DeviceFacts::GetDeviceId() {
  // Posted rather than called, so the answer arrives after GetDeviceId returns; if no provider is
  // found, it is dropped.
  World::Current().Post([] {
    if (const auto provider = SceneManager::FindComponent<SdkServiceProvider>()) {
      provider->OnReceiveMessage(WriteJson(Table::Map({{"funcName", "getDeviceIdResult"}, {"deviceId", nullptr}})));
    }
  });
}

std::string DeviceFacts::GetLanguage() {
  return WriteJson(Table::Map({{"funcName", "getLanguageResult"}, {"language", Device::Current().Language()}}));
}

std::string DeviceFacts::GetFreeDiskSpace() {
  const auto bytes = std::filesystem::space(World::Current().DataFolder()).available;
  return WriteJson(Table::Map({{"funcName", "getFreeDiskSpaceResult"}, {"freeDiskSpace", bytes}}));
}

}  // namespace dusk::app
