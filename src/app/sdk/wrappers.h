#pragma once
// One wrapper for each vendor's SDK: it starts it, passes calls on, and turns its callbacks into JSON messages for the
// scripts. All are called on the main thread.

#include "app/sdk/vendors.h"
#include "engine/scene/component.h"

namespace dusk::app {

struct SdkUtils {
  /// Hands a message to `SDKManager.ReceiveMessage`. Without an interpreter that is logged, and the message is lost.
  static void CallLua(const std::string& json_data);
  static void Log(std::string_view info);
  static void LogWarning(std::string_view info);
  static void LogError(std::string_view info);
};

/// A tracked event. `config` holds its name for each service; a service without a name passes it over.
struct SdkEventInfo {
  TextMap config;
  TextMap event_params;
};

struct GoogleSdkUtils {
  static void Init();
  static void Login(bool is_bind);
  static void Logout();
};

/// Keeps the events that are tracked before it has started.
struct FacebookSdkUtils {
  static void Init();
  static void Login(bool is_bind);
  static void Logout();
  static void TrackEvent(const SdkEventInfo& event);
  static void Share(const MaybeText& url);
};

struct AppleSdkUtils {
  static void Init();
  /// Tries a quick login, and then a full one.
  static void Login(bool is_bind);
  static void Logout() {}
};

/// Keeps the events that are tracked before it has started.
struct FirebaseSdkUtils {
  static void Init();
  static void TrackEvent(const SdkEventInfo& event);
};

struct AppsFlyerSdkUtils {
  static void Init();
  static void SetAfUserId(const MaybeText& id);
  static void TrackEvent(const SdkEventInfo& event);
};

/// Hears the attribution service, and only writes to that service's own log.
class AppsFlyerConversionData final : public Component {
 public:
  void OnConversionDataSuccess(const std::string& text) { Note("didReceiveConversionData", text); }
  void OnConversionDataFail(const std::string& text) { Note("didReceiveConversionDataWithError", text); }
  void OnAppOpenAttribution(const std::string& text) { Note("onAppOpenAttribution", text); }
  void OnAppOpenAttributionFailure(const std::string& text) { Note("onAppOpenAttributionFailure", text); }

 private:
  static void Note(const std::string& label, const std::string& text) {
    SdkVendors::Current().apps_flyer->Log(label, text);
  }
};

struct AdjustSdkUtils {
  static void Init();
  static void TrackEvent(const SdkEventInfo& event);
};

struct AIHelpSdkUtils {
  static void Init();
  static void OpenCustomServices(const SupportUser& user, int select_index);
};

struct AndroidUitls {
  static void GetDeviceId() { SdkVendors::Current().device->GetDeviceId(); }
  static void GetLanguage() { SdkUtils::CallLua(SdkVendors::Current().device->GetLanguage()); }
  static void GetFreeDiskSpace() { SdkUtils::CallLua(SdkVendors::Current().device->GetFreeDiskSpace()); }
};

}  // namespace dusk::app
