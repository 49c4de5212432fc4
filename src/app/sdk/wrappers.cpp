/*
 * Carries sign-in, tracking, sharing and support calls to the vendor objects in SdkVendors, and
 * turns their callbacks into JSON messages for the scripts. Answers go through Send to
 * SdkUtils::CallLua, which hands them to SDKManager. Where a library may call back on any thread,
 * handlers that touch shared state or the scripts are wrapped in OnMainThread. Facebook and
 * Firebase queue events in a Backlog until they have started, whereas AppsFlyer and Adjust pass
 * them straight on.
 */
#include "app/sdk/wrappers.h"

#include "app/base/dispatcher.h"
#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "app/resource/resource_system.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/scene/scene_object.h"

namespace dusk::app {
namespace {

constexpr std::string_view kLoginSucceeded = "++++++++++++登录成功++++++++++++";
constexpr std::string_view kLoginFailed = "++++++++++++登录失败++++++++++++";
constexpr std::string_view kFacebookNotStarted = "login failed,facebook is not init!";

/// The events of an SDK that must start before it takes any.
struct Backlog {
  // is_init is set first because track checks it: otherwise each replayed event would go back into
  // the list. The list is swapped out, so the loop runs over its own copy. Each event has its own
  // Guarded call, as Revenue can throw for one of them.
  void Start(void (*track)(const SdkEventInfo&)) {
    is_init = true;
    for (const SdkEventInfo& event : std::exchange(event_list, {})) Guarded([&] { track(event); });
  }

  bool is_init = false;
  std::vector<SdkEventInfo> event_list;
};

struct WrapperState {
  Backlog facebook;
  Backlog firebase;
  /// Steps the Apple manager; it ends with the application object.
  Routine apple_updates;
};

WrapperState& State() { return WorldLocal<WrapperState>(); }
SdkVendors& Vendors() { return SdkVendors::Current(); }

/// A callback that any thread may call: `handler`, which holds only plain values, then runs in the dispatcher.
template <class Handler>
auto OnMainThread(Handler handler) {
  // The inbox is looked up while the callback is being made and is held weakly: a call that comes
  // after it has gone is dropped. Arguments are copied into the task, because the library's
  // references may end when its call returns.
  return [dispatcher = MainThreadDispatcher::Instance()->GetInbox(), handler](const auto&... arguments) {
    if (const auto inbox = dispatcher.lock()) inbox->Dispatch([handler, arguments...] { handler(arguments...); });
  };
}

void Send(const Table& message) { SdkUtils::CallLua(WriteJson(message)); }

// is_bind changes only this name: sign-in and binding call the vendor in the same way.
Table LoginMessage(bool is_bind, bool success) {
  return Table::Map({{"funcName", is_bind ? "bindResult" : "loginResult"}, {"isSuccess", success}});
}

Table UserInfo(const std::string& id, const std::string& token, const char* type, const std::string& name = "") {
  return Table::Map({{"userId", id}, {"token", token}, {"userType", type}, {"userName", name}});
}

// A missing key reads the same as an empty text, which lets an event leave out the name of a
// service that should not get it.
std::string TextUnder(const TextMap& map, const std::string& key) { return map.contains(key) ? map.at(key) : ""; }

// A missing or empty af_revenue means no revenue; "4.99" gives 4.99; "abc" throws. Callers ask
// before they send, so an event with a bad amount does not reach that service.
std::optional<double> Revenue(const SdkEventInfo& event) {
  const std::string text = TextUnder(event.event_params, "af_revenue");
  const auto revenue = ParseDouble(text);
  if (!revenue && !text.empty()) throw BadValue("a number as af_revenue", text);
  return revenue;
}

void FinishFacebookLogin(bool is_bind, const std::string& raw_result) {
  // Success is judged by the token, not by the raw result. Login logs out beforehand, so that an
  // earlier session's token is not mistaken for this one's.
  const auto token = Vendors().facebook->CurrentToken();
  const Table message = LoginMessage(is_bind, token.has_value());
  message.Set("result", raw_result);
  if (token) {
    message.Set("userInfo", UserInfo(token->user_id, token->text, "facebook"));
    SdkUtils::Log(kLoginSucceeded);
  } else {
    SdkUtils::LogError(kLoginFailed);
    SdkUtils::Log("RawResult:" + raw_result);
  }
  Send(message);
}

void FinishShare(const FacebookLibrary::ShareResult& result) {
  SdkUtils::Log(Format("result.Cancelled={0}", result.cancelled));
  if (!result.error.empty()) {
    SdkUtils::LogError("ShareLink Error: " + result.error);
  } else if (!result.post_id.empty()) {
    SdkUtils::LogError(result.post_id);
  } else {
    SdkUtils::Log("ShareLink success!");
  }
  Send(Table::Map({{"funcName", "shareResult"}, {"result", result.error.empty() && result.post_id.empty()}}));
}

Routine UpdateApple() {
  for (;;) {
    // The manager calls back from inside Update, so without these steps no Apple sign-in would
    // finish. Guarded wraps the single step and not the loop, so that an error in one callback
    // does not end the stepping.
    Guarded([] { Vendors().apple->Update(); });
    co_yield WaitForEndOfFrame();
  }
}

AppleAuthManager::OnSuccess AppleSuccess(bool is_bind, const char* way) {
  return [is_bind, way](const AppleAuthManager::Credential& credential) {
    const Table message = LoginMessage(is_bind, true);
    // For a credential that is not an Apple ID, userId and token are left out of the message.
    message.Set("userInfo", credential.is_apple_id
                                ? UserInfo(credential.user, ToBase64(credential.identity_token), "apple")
                                : Table::Map({{"userType", "apple"}, {"userName", ""}}));
    Send(message);
    SdkUtils::Log(Format("++++++++++++登录成功({0})++++++++++++", way));
  };
}

void LoginWithAppleId(bool is_bind) {
  const auto fail = [is_bind](const AppleAuthManager::Failure& failure) {
    SdkUtils::LogError(
        Format("++++++++++++登录失败(LoginWithAppleId)++++++++++++{0} {1}", failure.code_name, failure.text));
    const Table message = LoginMessage(is_bind, false);
    message.Set("result", failure.text);
    Send(message);
  };
  Vendors().apple->LoginWithAppleId(AppleAuthManager::kFullName | AppleAuthManager::kEmail,
                                    AppleSuccess(is_bind, "LoginWithAppleId"), fail);
}

}  // namespace

void SdkUtils::CallLua(const std::string& json_data) {
  const auto lua = Facade<ILuaSystem>::That();
  // Without a Lua environment the message is dropped, not kept. The dusk:: prefix is needed, as a
  // plain LogError here would be the member SdkUtils::LogError.
  if (!lua || !lua->LuaEnv()) return dusk::LogError("Lua Env not inited");
  lua->CallLuaFunction("SDKManager", "ReceiveMessage", json_data);
}

void SdkUtils::Log(std::string_view info) { TessalLogger::Log(info); }
void SdkUtils::LogWarning(std::string_view info) { TessalLogger::LogWarning(info); }
void SdkUtils::LogError(std::string_view info) { TessalLogger::LogError(info); }

void GoogleSdkUtils::Init() {
  Vendors().google->Activate({.request_id_token = true, .request_email = true, .debug_log = true});
}

void GoogleSdkUtils::Logout() { Vendors().google->SignOut(); }

void GoogleSdkUtils::Login(bool is_bind) {
  Logout();
  // Google calls back on the main thread, so this handler sends to the scripts without
  // OnMainThread. The account's email becomes userId.
  Vendors().google->Authenticate([is_bind](bool success, const std::string& result) {
    const Table message = LoginMessage(is_bind, success);
    message.Set("result", result);
    if (success) {
      const GoogleGames::Account account = Vendors().google->CurrentAccount();
      message.Set("userInfo", UserInfo(account.email, account.id_token, "google", account.user_name));
    } else {
      Vendors().google->GetAnotherServerAuthCode(true, [](const std::string&) { SdkUtils::Log("登录失败"); });
    }
    SdkUtils::Log(success ? kLoginSucceeded : kLoginFailed);
    Send(message);
  });
}

void FacebookSdkUtils::Init() {
  const auto started = [] {
    SdkUtils::Log("facebook初始化成功!");
    State().facebook.Start(TrackEvent);
  };
  Vendors().facebook->Init(OnMainThread(started),
                           [](bool shown) { SdkUtils::Log(Format("facebook shows the game: {0}", shown)); });
}

void FacebookSdkUtils::Logout() { Vendors().facebook->LogOut(); }

void FacebookSdkUtils::Login(bool is_bind) {
  if (!State().facebook.is_init) return SdkUtils::LogError(kFacebookNotStarted);
  Logout();
  Vendors().facebook->LogIn("public_profile",
                            OnMainThread([is_bind](const std::string& raw) { FinishFacebookLogin(is_bind, raw); }));
}

void FacebookSdkUtils::TrackEvent(const SdkEventInfo& event) {
  if (!State().facebook.is_init) {
    // The event is kept, although the log speaks of a failure; Backlog::Start replays it once
    // Facebook is up.
    State().facebook.event_list.push_back(event);
    return SdkUtils::LogError("trackEvent failed,facebook is not init!");
  }
  const std::string name = TextUnder(event.config, "STR_FB_EVENT_NAME");
  if (name.empty()) return;
  const auto revenue = Revenue(event);
  // Without revenue the sum is 0 and no currency is given; with "4.99" it is 4.99 and fb_currency
  // is "USD".
  Vendors().facebook->LogAppEvent(name, static_cast<float>(revenue.value_or(0)),
                                  revenue ? TextMap{{"fb_currency", "USD"}} : TextMap());
  SdkUtils::Log("trackEvent(FB):" + name);
}

void FacebookSdkUtils::Share(const MaybeText& url) {
  if (!State().facebook.is_init) return SdkUtils::LogError(kFacebookNotStarted);
  Vendors().facebook->ShareLink(url, OnMainThread(FinishShare));
}

void AppleSdkUtils::Init() {
  // A second Init while the routine runs does nothing, since two routines would step the manager
  // twice a frame.
  if (State().apple_updates.IsDone()) State().apple_updates = Framework::Instance()->StartRoutine(UpdateApple());
}

void AppleSdkUtils::Login(bool is_bind) {
  if (State().apple_updates.IsDone()) return SdkUtils::LogError("ios登录没有初始化!");
  SdkUtils::Log("LoginWithApple");
  // A quick login's failure is only a warning, because the full sign-in follows and reports the
  // final result. With the base AppleAuthManager the two failures come in successive Updates: the
  // first empties the list before calling back, and LoginWithAppleId then adds to the new one.
  Vendors().apple->QuickLogin(AppleSuccess(is_bind, "QuickLogin"), [is_bind](const AppleAuthManager::Failure& failure) {
    SdkUtils::LogWarning(Format("Quick Login Failed {0} {1}", failure.code_name, failure.text));
    LoginWithAppleId(is_bind);
  });
}

void FirebaseSdkUtils::Init() {
  Vendors().firebase->CheckAndFixDependencies(OnMainThread([](const std::string& status) {
    // Any other status, such as the base library's "UnavailableOther", leaves is_init false, so
    // events stay in the backlog.
    if (status != FirebaseLibrary::kAvailable) {
      return SdkUtils::LogError(Format("Could not resolve all Firebase dependencies: {0}", status));
    }
    // Messaging comes before the replay because it also brings up the default app, which event
    // logging needs.
    Vendors().firebase->StartMessaging(OnMainThread(
        [](const std::string& token) { Send(Table::Map({{"funcName", "getFcmTokenResult"}, {"fcmToken", token}})); }));
    State().firebase.Start(TrackEvent);
    SdkUtils::Log("Firebase Init Success!");
  }));
}

void FirebaseSdkUtils::TrackEvent(const SdkEventInfo& event) {
  if (!State().firebase.is_init) {
    State().firebase.event_list.push_back(event);
    return SdkUtils::Log("trackEvent failed,firebase is not init!");
  }
  const std::string name = TextUnder(event.config, "STR_FIREBASE_EVENT_NAME");
  if (name.empty()) return;
  Vendors().firebase->LogEvent(name, event.event_params);
  SdkUtils::Log("trackEvent(Firebase):" + name);
}

void AppsFlyerSdkUtils::Init() {
  const auto listener = SceneObject::Create("AppsFlyerConversionListener");
  // Start takes the listener by reference, so its object has to outlive scene changes.
  listener->KeepAcrossScenes();
  Vendors().apps_flyer->Start(Vendors().settings.apps_flyer_developer_key, Vendors().settings.apps_flyer_app_id,
                              *listener->AddComponent<AppsFlyerConversionData>());
}

void AppsFlyerSdkUtils::SetAfUserId(const MaybeText& id) {
  Vendors().apps_flyer->SetCustomerUserId(id);
  SdkUtils::Log("上传appsflyer用户id:" + id.value_or(""));
}

void AppsFlyerSdkUtils::TrackEvent(const SdkEventInfo& event) {
  const std::string name = TextUnder(event.config, "STR_AF_EVENT_NAME");
  if (name.empty()) return;
  Vendors().apps_flyer->SendEvent(name, event.event_params);
  SdkUtils::Log("trackEvent(AF):" + name);
}

void AdjustSdkUtils::Init() {
  using enum AdjustLibrary::Environment;
  using enum AdjustLibrary::LogLevel;
  const auto resources = Facade<IResourceSystem>::That();
  // With the default release channel of 200, ChanelEnum 200 gives Production with logs suppressed,
  // and 302 gives Sandbox with verbose logs. Without a resource service it is Sandbox too, so that
  // service has to be there before initSdk.
  const bool is_release = resources && resources->ChanelEnum() == Vendors().settings.adjust_release_channel;
  Vendors().adjust->Start(Vendors().settings.adjust_app_token, is_release ? Production : Sandbox,
                          is_release ? Suppress : Verbose);
  SdkUtils::Log("Adjust初始化");
}

void AdjustSdkUtils::TrackEvent(const SdkEventInfo& event) {
  // The token is looked up under a key for each platform; an event with only the other platform's
  // key is skipped.
  const std::string token =
      TextUnder(event.config, Vendors().is_android ? "STR_ADJ_EVENT_NAME_ANDROID" : "STR_ADJ_EVENT_NAME_IOS");
  if (token.empty()) return;
  const auto revenue = Revenue(event);
  Vendors().adjust->TrackEvent({token, revenue, revenue ? "USD" : "", TextUnder(event.event_params, "transactionId")});
  SdkUtils::Log("trackEvent(Adjust):" + token);
}

void AIHelpSdkUtils::Init() {
  const auto started = [] {
    // Polling starts only once the library reports that it is up. The count may come on any thread
    // as well, hence the inner OnMainThread.
    Vendors().help->StartUnreadMessagePolling(OnMainThread([](int count) {
      SdkUtils::Log(Format("收到客服消息数量:{0}", count));
      Send(Table::Map({{"funcName", "getCustomServicesMsgResult"}, {"msgCount", count}}));
    }));
    SdkUtils::Log("AI Help初始化成功");
  };
  const SdkSettings& settings = Vendors().settings;
  Vendors().help->Init(settings.help_app_key, settings.help_domain, settings.help_app_id, OnMainThread(started));
}

void AIHelpSdkUtils::OpenCustomServices(const SupportUser& user, int select_index) {
  // The previous user is cleared first, because fields of SupportUser may be absent and could
  // otherwise leave old values behind.
  Vendors().help->ResetUserInfo();
  Vendors().help->UpdateUserInfo(user);
  Vendors().help->ShowOperation({.select_index = select_index,
                                 .conversation_title = "Support",
                                 .always_offer_human_support = true,
                                 .open_with_human_support = true});
}

}  // namespace dusk::app
