/*
 * Maps a function name and a loosely typed table from the scripts to one operation of the
 * platform, which passes it to the SDK wrappers. SDKPlatformStore handles tracking, sharing and
 * support alike for its subclasses, and the Google and Apple classes add their own start-up and
 * sign-in. CallSdk returns nothing: results reach the scripts as separate messages.
 */
#include "app/sdk/platforms.h"

#include "app/base/file_utils.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk::app {
namespace {

// Keeps "left out" apart from "empty": nil gives no value, while anything else is turned into
// text.
MaybeText TextUnder(const Table& table, const char* key) {
  const Value value = table.Get(key);
  return value.IsNil() ? std::nullopt : MaybeText(ToText(value));
}

TextMap TextsUnder(const Table& table, const char* key) {
  TextMap texts;
  for (const auto& [name, value] : table.Get<OrderedMap<std::string, Value>>(key)) texts[name] = ToText(value);
  return texts;
}

SupportUser UserIn(const Table& table) {
  // Filled by position, so the order must match SupportUser; all five are MaybeText, and a swapped
  // pair would still compile.
  return {TextUnder(table, "userId"), TextUnder(table, "userName"), TextUnder(table, "serverId"),
          TextUnder(table, "userTag"), TextUnder(table, "customData")};
}

// Gives nil for anything but a table, so lookups can be chained without checking each level.
Value FieldOf(const Value& object, const char* key) {
  return object.If<Table>() ? object.If<Table>()->Get(key) : Value();
}

}  // namespace

void SDKPlatformBase::CallSdk(std::string_view func_name, const Table& table) {
  SdkUtils::Log(Format("CallSdk:{0}", func_name));
  // doLogin and doBind share Login and differ in the key they read and the flag. A missing type
  // becomes "", which no platform here matches, so no sign-in starts.
  if (func_name == "doLogin") return Login(TextUnder(table, "userType").value_or(""), false);
  if (func_name == "doBind") return Login(TextUnder(table, "bindType").value_or(""), true);
  if (func_name == "getDeviceId") return GetDeviceId();
  if (func_name == "getLanguage") return GetLanguage();
  if (func_name == "getFreeDiskSpace") return GetFreeDiskSpace();
  if (func_name == "trackEvent") return TrackEvent({TextsUnder(table, "config"), TextsUnder(table, "customParams")});
  if (func_name == "setAfUserId") return SetAfUserId(TextUnder(table, "uid"));
  if (func_name == "share") return Share(TextUnder(table, "shareType").value_or(""), TextUnder(table, "shareUrl"));
  if (func_name == "customServices") return OpenCustomServices(UserIn(table), 1);
  if (func_name == "FAQpage") return OpenCustomServices(UserIn(table), 0);
  if (func_name == "initSdk") return InitSdk();
}

bool SDKPlatformBase::IsEnableSDK() const {
  const std::string text = FileUtils::GetData("PlayerPrefs/PlayerSetting.txt");
  // {"GM":{"EnableSDK":false}} gives false; an empty text, or one without these keys, leaves nil
  // and so gives true.
  const Value enabled = text.empty() ? Value() : FieldOf(FieldOf(ParseJson(text), "GM"), "EnableSDK");
  return enabled.IsNil() || enabled == Value(true);
}

void SDKPlatformStore::OpenCustomServices(const SupportUser& user, int select_index) {
  AIHelpSdkUtils::OpenCustomServices(user, select_index);
}

void SDKPlatformStore::SetAfUserId(const MaybeText& uid) { AppsFlyerSdkUtils::SetAfUserId(uid); }

void SDKPlatformStore::TrackEvent(const SdkEventInfo& event) {
  // Each wrapper looks for its own name in the event's config and skips the event when there is
  // none, so one call may reach one service or several.
  AppsFlyerSdkUtils::TrackEvent(event);
  AdjustSdkUtils::TrackEvent(event);
  FacebookSdkUtils::TrackEvent(event);
  FirebaseSdkUtils::TrackEvent(event);
}

void SDKPlatformStore::Share(std::string_view share_type, const MaybeText& share_url) {
  if (share_type == "facebook") FacebookSdkUtils::Share(share_url);
}

void SDKPlatformStore::InitServices() {
  FirebaseSdkUtils::Init();
  AppsFlyerSdkUtils::Init();
  AIHelpSdkUtils::Init();
  AdjustSdkUtils::Init();
}

void SDKPlatformGoogle::InitSdk() {
  GoogleSdkUtils::Init();
  FacebookSdkUtils::Init();
  InitServices();
}

void SDKPlatformGoogle::Login(std::string_view login_type, bool is_bind) {
  // An unmatched type, such as "apple" here, does nothing and sends no message back.
  if (login_type == "google") GoogleSdkUtils::Login(is_bind);
  if (login_type == "facebook") FacebookSdkUtils::Login(is_bind);
}

void SDKPlatformApple::InitSdk() {
  FacebookSdkUtils::Init();
  AppleSdkUtils::Init();
  InitServices();
}

void SDKPlatformApple::Login(std::string_view login_type, bool is_bind) {
  if (login_type == "facebook") FacebookSdkUtils::Login(is_bind);
  if (login_type == "apple") AppleSdkUtils::Login(is_bind);
}

}  // namespace dusk::app
