/*
 * Describes the resource service to the type registry: the interface, its implementation, the
 * facade, the provider, and the events with their argument classes. RegisterResourceTypes includes
 * the asset and app base types, then calls ResourceSystem::Describe and registers the rest. The
 * names are plain strings beside member pointers, so renaming a C++ member leaves them as they
 * are.
 */
#include "app/base/main.h"
#include "app/resource/resource_system.h"
#include "engine/core/types/describe.h"

namespace dusk::app {

// Being a member, it can bind fields such as os_enum_ whatever their access. Through the interface
// PlayMode alone has a setter; the class entry binds four of the other names again, straight to
// the fields. AdjustSdkUtils::Init reads ChanelEnum when it runs, so a later write does not change
// the environment it chose.
void ResourceSystem::Describe(TypeRegistry& types) {
  types.Interface<IResourceSystem>("Tessal.Services.ResourceService.Api.IResourceSystem")
      .Property("PlayMode", &IResourceSystem::PlayMode, &IResourceSystem::SetPlayMode)
      .Property("DownloadDir", &IResourceSystem::DownloadDir)
      .Property("IsHotfixEnabled", &IResourceSystem::IsHotfixEnabled)
      .Property("OsEnum", &IResourceSystem::OsEnum)
      .Property("ChanelEnum", &IResourceSystem::ChanelEnum)
      .Property("MainVersion", &IResourceSystem::MainVersion)
      .Property("SubVersion", &IResourceSystem::SubVersion);
  // The implementation lets scripts write them too.
  types.Class<ResourceSystem, Service, IResourceSystem>("Tessal.Services.ResourceService.ResourceSystem")
      .Property("OsEnum", &ResourceSystem::os_enum_)
      .Property("ChanelEnum", &ResourceSystem::chanel_enum_)
      .Property("MainVersion", &ResourceSystem::main_version_)
      .Property("SubVersion", &ResourceSystem::sub_version_);
}

void RegisterResourceTypes(TypeRegistry& types) {
  // Prefix for the events and their argument classes; the service's other types spell their names
  // in full.
  const std::string internal = "Tessal.Services.ResourceService.Internal.";
  types.Include(RegisterAssetTypes);
  types.Include(RegisterAppBaseTypes);
  ResourceSystem::Describe(types);
  types.Statics("Tessal.Services.ResourceService.Api.Facade.ResourceSystem")
      .StaticProperty("That", &Facade<IResourceSystem>::That);
  types
      .Class<ResourceServiceProvider, Component, IServiceProvider>(
          "Tessal.Services.ResourceService.ResourceServiceProvider")
      .Field("enabledRecord", &ResourceServiceProvider::enabled_record)
      .Field("recordFilePath", &ResourceServiceProvider::record_file_path)
      .Method("ToggleRecord", &ResourceServiceProvider::ToggleRecord);

  types.Statics(internal + "ResourceEvents")
      .StaticProperty("OnUserTryInitialize", &ResourceEvents::OnUserTryInitialize)
      .StaticProperty("OnPatchStatesChange", &ResourceEvents::OnPatchStatesChange)
      .StaticProperty("OnInitializeFailed", &ResourceEvents::OnInitializeFailed)
      .StaticProperty("OnInitializeSuccess", &ResourceEvents::OnInitializeSuccess);
  types.Class<InitializeSuccessEventArgs>(internal + "InitializeSuccessEventArgs");
  types.Class<InitializeFailedEventArgs>(internal + "InitializeFailedEventArgs");
  types.Class<UserTryInitializeEventArgs>(internal + "UserTryInitializeEventArgs");
  types.Class<PatchStatesChangeEventArgs>(internal + "PatchStatesChangeEventArgs")
      .Property("State", &PatchStatesChangeEventArgs::state);
}

}  // namespace dusk::app
