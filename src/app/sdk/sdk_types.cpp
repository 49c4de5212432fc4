/*
 * Registers the SDK service: the settings record, the interface with its implementation and
 * facade, and the provider that holds the settings and takes device messages. The Lua types are
 * included first.
 */
#include "app/lua/lua_system.h"
#include "app/sdk/sdk_system.h"
#include "engine/core/types/describe.h"

namespace dusk::app {

void RegisterSdkTypes(TypeRegistry& types) {
  types.Include(RegisterLuaTypes);
  types.Record<SdkSettings>("Tessal.Services.SdkService.SdkSettings")
      .Field("crashReportAppId", &SdkSettings::crash_report_app_id)
      .Field("appsFlyerAppId", &SdkSettings::apps_flyer_app_id)
      .Field("appsFlyerDeveloperKey", &SdkSettings::apps_flyer_developer_key)
      .Field("adjustAppToken", &SdkSettings::adjust_app_token)
      .Field("adjustReleaseChannel", &SdkSettings::adjust_release_channel)
      .Field("helpAppKey", &SdkSettings::help_app_key)
      .Field("helpDomain", &SdkSettings::help_domain)
      .Field("helpAppId", &SdkSettings::help_app_id);

  // With both arguments left out, CallSdk gets "" and a null table, which SdkSystem logs as an
  // error instead of passing it to the platform.
  types.Interface<ISdkSystem>("Tessal.Services.SdkService.Api.ISdkSystem")
      .Property("EnableSdk", &ISdkSystem::EnableSdk)
      .Method("CallSdk", &ISdkSystem::CallSdk)
      .Defaults("", nullptr);
  types.Class<SdkSystem, Service, ISdkSystem>("Tessal.Services.SdkService.SdkSystem");
  types.Statics("Tessal.Services.SdkService.Api.Facade.SdkSystem").StaticProperty("That", &Facade<ISdkSystem>::That);
  types.Class<SdkServiceProvider, Component, IServiceProvider>("Tessal.Services.SdkService.SdkServiceProvider")
      .Field("settings", &SdkServiceProvider::settings)
      .Method("OnReceiveMessage", &SdkServiceProvider::OnReceiveMessage);
}

}  // namespace dusk::app
