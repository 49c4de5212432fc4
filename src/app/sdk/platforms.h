#pragma once
// Turns the function names that scripts use into the operations of one store's set of SDKs.

#include "app/sdk/wrappers.h"
#include "engine/core/types/value.h"

namespace dusk::app {

class SDKPlatformBase {
 public:
  virtual ~SDKPlatformBase() = default;

  /// An unknown name is only logged.
  void CallSdk(std::string_view func_name, const Table& table);

  /// True unless the developers' settings file says otherwise.
  virtual bool IsEnableSDK() const;
  virtual void InitSdk() = 0;
  virtual void Login(std::string_view login_type, bool is_bind) = 0;
  virtual void OpenCustomServices(const SupportUser& user, int select_index) = 0;
  virtual void SetAfUserId(const MaybeText& uid) = 0;
  virtual void TrackEvent(const SdkEventInfo& event) = 0;
  virtual void Share(std::string_view share_type, const MaybeText& share_url) = 0;

  static void GetDeviceId() { AndroidUitls::GetDeviceId(); }
  static void GetLanguage() { AndroidUitls::GetLanguage(); }
  static void GetFreeDiskSpace() { AndroidUitls::GetFreeDiskSpace(); }
};

/// What all the stores' builds have in common.
class SDKPlatformStore : public SDKPlatformBase {
 public:
  void OpenCustomServices(const SupportUser& user, int select_index) override;
  void SetAfUserId(const MaybeText& uid) override;
  void TrackEvent(const SdkEventInfo& event) override;
  void Share(std::string_view share_type, const MaybeText& share_url) override;

 protected:
  static void InitServices();
};

class SDKPlatformGoogle : public SDKPlatformStore {
 public:
  void InitSdk() override;
  void Login(std::string_view login_type, bool is_bind) override;
};
class SDKPlatformHuaWei final : public SDKPlatformGoogle {};
class SDKPlatformSamsung final : public SDKPlatformGoogle {};

class SDKPlatformApple final : public SDKPlatformStore {
 public:
  void InitSdk() override;
  void Login(std::string_view login_type, bool is_bind) override;
};

/// A build without SDKs.
class SDKPlatformDefault final : public SDKPlatformBase {
 public:
  bool IsEnableSDK() const override { return false; }
  void InitSdk() override {}
  void Login(std::string_view, bool) override {}
  void OpenCustomServices(const SupportUser&, int) override {}
  void SetAfUserId(const MaybeText&) override {}
  void TrackEvent(const SdkEventInfo&) override {}
  void Share(std::string_view, const MaybeText&) override {}
};

}  // namespace dusk::app
