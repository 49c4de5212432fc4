/*
 * Sends commands through CallSdk as Lua scripts do and checks both the calls that reach the vendor
 * libraries and the JSON that comes back. One Recorder stands in for all the libraries and writes
 * each call into a single string, so order across vendors can be compared. Answers travel back
 * through SDKManager.ReceiveMessage, where the fixture collects them. Some answers start on
 * another thread and need frames to arrive, which is why Run lets three pass before it reads them.
 * Without UseRecorder a test meets the libraries of the desktop.
 */
#include <thread>

#include "app/base/dispatcher.h"
#include "app/base/file_utils.h"
#include "app/lua/lua_system.h"
#include "app/sdk/sdk_system.h"
#include "engine/core/text.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;

/// Records the calls that reach it, and answers from another thread where a real library may.
struct Recorder : FacebookLibrary,
                  FirebaseLibrary,
                  AppsFlyerLibrary,
                  AdjustLibrary,
                  AIHelpLibrary,
                  GoogleGames,
                  AppleAuthManager {
  void Authenticate(Callback<void(bool, const std::string&)> done) override { done(true, "ok"); }
  Account CurrentAccount() override { return {"a@b", "jwt", "Ann"}; }

  void LogIn(const std::string& permission, Callback<void(const std::string&)> done) override {
    // The thread is joined before the call returns, so capturing by reference is sound. The
    // callback still runs off the main thread, and its answer is the permission that was asked
    // for.
    std::jthread([&] { done(permission); }).join();
  }
  std::optional<AccessToken> CurrentToken() override { return {{"7", "fbt"}}; }
  void LogAppEvent(const std::string& name, float sum, const TextMap& extra) override {
    calls += Format("fb({0} {1} {2}) ", name, sum, extra.size());
  }

  void CheckAndFixDependencies(Callback<void(const std::string&)> done) override {
    std::jthread([&] { done(kAvailable); }).join();
  }
  void StartMessaging(Callback<void(const std::string&)> received) override { received("push"); }
  void LogEvent(const std::string& name, const TextMap& values) override {
    calls += Format("fire({0} {1}) ", name, values.size());
  }

  void SendEvent(const std::string& name, const TextMap&) override { calls += Format("af({0}) ", name); }
  void TrackEvent(const AdjustLibrary::Event& event) override {
    calls +=
        Format("adjust({0} {1}{2} {3}) ", event.token, event.revenue.value_or(0), event.currency, event.transaction_id);
  }

  void UpdateUserInfo(const SupportUser& user) override {
    // Prints whether a tag was given, not its text, so an empty tag still shows as True.
    calls += Format("user({0} {1}) ", user.user_id.value_or("none"), user.user_tag.has_value());
  }
  void ShowOperation(const AIHelpLibrary::Operation& operation) override {
    calls += Format("show({0}) ", operation.select_index);
  }

  // Echoes the options as the user id, so the 3 in the expected login answer is the set of options
  // that was asked for.
  void LoginWithAppleId(int options, OnSuccess success, OnFailure) override { success({true, ToText(options), "tok"}); }

  // It has no lock. The helper threads above are joined within their call, so they never run
  // alongside their caller.
  std::string calls;
};

class Sdk : public WorldTest {
 protected:
  Sdk() : WorldTest({RegisterSdkTypes}) {
    // The dispatcher has to exist before the services, because library callbacks may arrive on
    // other threads.
    Spawn<MainThreadDispatcher>();
    StartServices<LuaServiceProvider, SdkServiceProvider>();
    Run(R"(
      sdk = Native.Tessal.Services.SdkService.Api.Facade.SdkSystem.That
      messages = ""
      SDKManager = {ReceiveMessage = function(json) messages = messages .. json end})");
  }

  // Has to run before initSdk, so that the start-up already talks to the recorder.
  void UseRecorder() {
    SdkVendors& vendors = SdkVendors::Current();
    vendors.facebook = recorder_, vendors.firebase = recorder_, vendors.apps_flyer = recorder_;
    vendors.adjust = recorder_, vendors.help = recorder_, vendors.google = recorder_, vendors.apple = recorder_;
  }
  /// Gives the messages that the chunk, and the frames after it, bring.
  std::string Run(const std::string& source) {
    // Uses the interpreter of the Lua service, the one that delivers messages to SDKManager, so
    // the globals set by the fixture are visible there.
    Interpreter& lua = *Facade<ILuaSystem>::That()->LuaEnv();
    lua.DoString(source);
    Frames(3);
    return lua.DoString("local got = messages; messages = ''; return got").As<std::string>();
  }

  const std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

TEST_F(Sdk, EventsWaitForTheServicesThatMustStart) {
  UseRecorder();
  Run(R"(
    names = {STR_AF_EVENT_NAME = "a", STR_ADJ_EVENT_NAME_ANDROID = "j", STR_FB_EVENT_NAME = "f", STR_FIREBASE_EVENT_NAME = "g"}
    sdk:CallSdk("trackEvent", {config = names, customParams = {af_revenue = 1.5, transactionId = "t"}})
    sdk:CallSdk("trackEvent", {config = {STR_FB_EVENT_NAME = "second"}, customParams = {}}))");
  // AppsFlyer and Adjust get the event at once. Facebook and Firebase must be started first, so
  // their events are held back.
  EXPECT_EQ(std::exchange(recorder_->calls, {}), "af(a) adjust(j 1.5USD t) ");
  EXPECT_THAT(TakeErrors(), HasSubstr("trackEvent failed,facebook is not init!"));
  EXPECT_EQ(Run("sdk:CallSdk('initSdk', {})"), R"({"funcName":"getFcmTokenResult","fcmToken":"push"})");
  // The held events go out in their original order. Facebook takes af_revenue as its sum of 1.5
  // and gets the one remaining parameter, while Firebase gets both. The second event names only
  // Facebook and so reaches nobody else.
  EXPECT_EQ(std::exchange(recorder_->calls, {}), "fb(f 1.5 1) fb(second 0 0) fire(g 2) ");

  EXPECT_THROW(Run("sdk:CallSdk('trackEvent', {config = names})"), ScriptError);
  EXPECT_THROW(Run("sdk:CallSdk('trackEvent', {config = names, customParams = {af_revenue = '1,5'}})"), ScriptError);
  Run("sdk:CallSdk('FAQpage', {userId = 12}); sdk:CallSdk('customServices', {userId = 'u', userTag = ''})");
  // The leading af(a) comes from one of the two refused calls above: AppsFlyer had been told
  // before the error was raised. The number 12 arrives as text.
  EXPECT_EQ(recorder_->calls, "af(a) user(12 False) show(0) user(u True) show(1) ");
}

TEST_F(Sdk, SignInsAnswerWithTheirAccount) {
  UseRecorder();
  Run("sdk:CallSdk('initSdk', {})");
  // Only the Google login answers here; the Apple one sends no message through this path, so the
  // Apple platform is driven directly below.
  EXPECT_EQ(Run("sdk:CallSdk('doLogin', {userType = 'google'}); sdk:CallSdk('doLogin', {userType = 'apple'})"),
            R"({"funcName":"loginResult","isSuccess":true,"result":"ok",)"
            R"("userInfo":{"userId":"a@b","token":"jwt","userType":"google","userName":"Ann"}})");
  EXPECT_EQ(Run("sdk:CallSdk('doBind', {bindType = 'facebook'})"),
            R"({"funcName":"bindResult","isSuccess":true,"result":"public_profile",)"
            R"("userInfo":{"userId":"7","token":"fbt","userType":"facebook","userName":""}})");

  // Login before AppleSdkUtils::Init only logs an error. After Init the same call succeeds, and
  // Run("") does nothing but let the answer arrive.
  SDKPlatformApple apple;
  apple.Login("apple", false);
  EXPECT_EQ(TakeErrors(), "ios登录没有初始化!\n");
  AppleSdkUtils::Init();
  apple.Login("apple", false);
  EXPECT_EQ(Run(""), R"({"funcName":"loginResult","isSuccess":true,)"
                     R"("userInfo":{"userId":"3","token":"dG9r","userType":"apple","userName":""}})");
  // Tokens must not reach the log, neither the Google nor the Facebook one.
  EXPECT_THAT(TakeLogs(),
              AllOf(HasSubstr("Quick Login Failed NotHandled"), Not(HasSubstr("jwt")), Not(HasSubstr("fbt"))));
}

TEST_F(Sdk, TheDesktopAnswersWithFailures) {
  Run("sdk:CallSdk('initSdk', {}); sdk:CallSdk('initSdk')");
  // The complaint about the absent table comes first although that call was made second, because
  // the answer about Firebase arrives later, during the frames.
  EXPECT_EQ(TakeErrors(), "输入的table是Null\nCould not resolve all Firebase dependencies: UnavailableOther\n");
  EXPECT_THAT(Run("sdk:CallSdk('doLogin', {userType = 'google'})"), HasSubstr(R"("isSuccess":false)"));
  EXPECT_EQ(Run("sdk:CallSdk('share', {shareType = 'facebook'})"), R"({"funcName":"shareResult","result":false})");
  EXPECT_THAT(TakeErrors(), HasSubstr("ShareLink Error: "));
  // The free space is answered before the device id even though it was asked for second, so
  // callers must match answers by funcName and not by order.
  EXPECT_THAT(Run("sdk:CallSdk('getDeviceId', {}); sdk:CallSdk('getFreeDiskSpace', {})"),
              testing::ContainsRegex("freeDiskSpace\":[0-9]+.*getDeviceIdResult"));
}

TEST_F(Sdk, OnlyTheLiteralTrueOrNoSettingEnablesIt) {
  // The empty text means that no file is written, so that row has to stay first, before the others
  // create one. The string "true" is not the literal and switches the setting off.
  const std::pair<const char*, bool> cases[] = {{"", true},
                                                {"{}", true},
                                                {R"({"GM": {"EnableSDK": true}})", true},
                                                {R"({"GM": {"EnableSDK": false}})", false},
                                                {R"({"GM": {"EnableSDK": "true"}})", false}};
  for (const auto& [text, enabled] : cases) {
    if (*text) FileUtils::SetData("PlayerPrefs/PlayerSetting.txt", text);
    // The same service gives a new answer after each change of the file, so the value must not be
    // cached.
    EXPECT_EQ(Facade<ISdkSystem>::That()->EnableSdk(), enabled) << text;
  }
}

}  // namespace
}  // namespace dusk::app
