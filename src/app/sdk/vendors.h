#pragma once
// The vendors' own libraries, as far as the wrappers call them. These base classes are the desktop's answer: they take
// every call and report "not available". A phone build, or a test, puts its own into `SdkVendors`.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/ordered_map.h"

namespace dusk::app {

class AppsFlyerConversionData;

inline constexpr const char* kNotAvailable = "not available on this platform";

using TextMap = OrderedMap<std::string, std::string>;
/// A text that the scripts may have left out.
using MaybeText = std::optional<std::string>;

class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void Start(const std::string& /*app_id*/, bool /*debug_mode*/, bool /*handle_exceptions*/) {}
};

/// It calls back on the main thread.
class GoogleGames {
 public:
  struct Config {
    bool request_id_token, request_email, debug_log;
  };
  struct Account {
    std::string email, id_token, user_name;
  };

  virtual ~GoogleGames() = default;
  virtual void Activate(Config /*config*/) {}
  virtual void SignOut() {}
  virtual void Authenticate(Callback<void(bool success, const std::string& result)> done) {
    done(false, kNotAvailable);
  }
  virtual Account CurrentAccount() { return {}; }
  virtual void GetAnotherServerAuthCode(bool /*reauthenticate*/, Callback<void(const std::string& code)> done) {
    done("");
  }
};

/// It calls back on any thread.
class FacebookLibrary {
 public:
  struct AccessToken {
    std::string user_id, text;
  };
  struct ShareResult {
    bool cancelled = false;
    std::string error, post_id;
  };

  virtual ~FacebookLibrary() = default;
  virtual void Init(Action started, Callback<void(bool game_is_shown)> /*hidden*/) { started(); }
  virtual void LogOut() {}
  virtual void LogIn(const std::string& /*read_permission*/, Callback<void(const std::string& raw_result)> done) {
    done(kNotAvailable);
  }
  /// Nothing unless a user is logged in.
  virtual std::optional<AccessToken> CurrentToken() { return std::nullopt; }
  virtual void LogAppEvent(const std::string& /*name*/, float /*value_to_sum*/, const TextMap& /*parameters*/) {}
  virtual void ShareLink(const MaybeText& /*url*/, Callback<void(const ShareResult&)> done) {
    done({.error = kNotAvailable});
  }
};

/// It calls back from inside `Update`.
class AppleAuthManager {
 public:
  static constexpr int kFullName = 1;
  static constexpr int kEmail = 2;

  struct Credential {
    bool is_apple_id = false;
    std::string user, identity_token;
  };
  struct Failure {
    std::string code_name, text;
  };
  using OnSuccess = Callback<void(const Credential&)>;
  using OnFailure = Callback<void(const Failure&)>;

  virtual ~AppleAuthManager() = default;
  virtual void QuickLogin(OnSuccess /*success*/, OnFailure failure) { failures_.push_back(std::move(failure)); }
  virtual void LoginWithAppleId(int /*options*/, OnSuccess /*success*/, OnFailure failure) {
    failures_.push_back(std::move(failure));
  }
  virtual void Update() {
    for (const OnFailure& failure : std::exchange(failures_, {})) failure({"NotHandled", kNotAvailable});
  }

 private:
  std::vector<OnFailure> failures_;
};

/// It calls back on any thread.
class FirebaseLibrary {
 public:
  static constexpr const char* kAvailable = "Available";

  virtual ~FirebaseLibrary() = default;
  virtual void CheckAndFixDependencies(Callback<void(const std::string& status)> done) { done("UnavailableOther"); }
  /// Also brings up the default app.
  virtual void StartMessaging(Callback<void(const std::string& token)> /*token_received*/) {}
  virtual void LogEvent(const std::string& /*name*/, const TextMap& /*parameters*/) {}
};

class AppsFlyerLibrary {
 public:
  virtual ~AppsFlyerLibrary() = default;
  virtual void Start(const std::string& /*developer_key*/, const std::string& /*app_id*/,
                     AppsFlyerConversionData& /*listener*/) {}
  virtual void SetCustomerUserId(const MaybeText& /*id*/) {}
  virtual void SendEvent(const std::string& /*name*/, const TextMap& /*values*/) {}
  virtual void Log(const std::string& /*label*/, const std::string& /*text*/) {}
};

class AdjustLibrary {
 public:
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Suppress };
  struct Event {
    std::string token;
    std::optional<double> revenue;
    std::string currency, transaction_id;
  };

  virtual ~AdjustLibrary() = default;
  virtual void Start(const std::string& /*app_token*/, Environment /*environment*/, LogLevel /*level*/) {}
  virtual void TrackEvent(const Event& /*event*/) {}
};

struct SupportUser {
  MaybeText user_id, user_name, server_id, user_tag, custom_data;
};

/// It calls back on any thread.
class AIHelpLibrary {
 public:
  struct Operation {
    int select_index;
    std::string conversation_title;
    bool always_offer_human_support;
    bool open_with_human_support;
  };

  virtual ~AIHelpLibrary() = default;
  virtual void Init(const std::string& /*key*/, const std::string& /*domain*/, const std::string& /*app_id*/,
                    Action /*started*/) {}
  virtual void StartUnreadMessagePolling(Callback<void(int count)> /*counted*/) {}
  virtual void ResetUserInfo() {}
  virtual void UpdateUserInfo(const SupportUser& /*user*/) {}
  virtual void ShowOperation(const Operation& /*operation*/) {}
};

/// On Android, one instance of `kJavaClass`. Each answer is a whole JSON message for the scripts.
class DeviceFacts {
 public:
  static constexpr const char* kJavaClass = "com.kivra.duskreach.android.DeviceIdUtil";

  virtual ~DeviceFacts() = default;
  /// The answer comes later, through `SdkServiceProvider::OnReceiveMessage`.
  virtual void GetDeviceId();
  virtual std::string GetLanguage();
  virtual std::string GetFreeDiskSpace();
};

/// What a deployment is given by the services. They are set on the provider, in the application's template.
struct SdkSettings {
  std::string crash_report_app_id;
  std::string apps_flyer_app_id;
  std::string apps_flyer_developer_key;
  std::string adjust_app_token;
  /// The channel of the build that goes to players: 200 on Android, 302 on iOS.
  int adjust_release_channel = 200;
  std::string help_app_key;
  std::string help_domain;
  std::string help_app_id;
};

struct SdkVendors {
  static SdkVendors& Current();

  SdkSettings settings;
  bool is_android = true;
  std::shared_ptr<CrashReporter> crash_reporter = std::make_shared<CrashReporter>();
  std::shared_ptr<GoogleGames> google = std::make_shared<GoogleGames>();
  std::shared_ptr<FacebookLibrary> facebook = std::make_shared<FacebookLibrary>();
  std::shared_ptr<AppleAuthManager> apple = std::make_shared<AppleAuthManager>();
  std::shared_ptr<FirebaseLibrary> firebase = std::make_shared<FirebaseLibrary>();
  std::shared_ptr<AppsFlyerLibrary> apps_flyer = std::make_shared<AppsFlyerLibrary>();
  std::shared_ptr<AdjustLibrary> adjust = std::make_shared<AdjustLibrary>();
  std::shared_ptr<AIHelpLibrary> help = std::make_shared<AIHelpLibrary>();
  std::shared_ptr<DeviceFacts> device = std::make_shared<DeviceFacts>();
};

}  // namespace dusk::app
