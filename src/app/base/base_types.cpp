/*
 * Describes the application's base classes to the type registry, under the names by which the
 * scripts reach them. `RegisterAppBaseTypes` is the way in: it includes the container and asset
 * types, then describes `Main`, the components and the static helpers. The quoted names are
 * independent of the C++ ones, so a member can be renamed freely, while a changed string breaks
 * whoever uses it. In the chains, `Defaults` and `ReadOnly` belong to the entry just before them.
 */
#include "app/base/developer_mode.h"
#include "app/base/dispatcher.h"
#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/base/main.h"
#include "app/base/startup.h"
#include "engine/core/types/describe.h"

namespace dusk::app {
namespace {

// `Identifier` is given a getter alone, so it can be read but not set through the registry, unlike
// the other three properties.
void DescribeLogger(TypeRegistry& types) {
  types.Statics("Tessal.Util.TessalLogger")
      .Static("Log", &TessalLogger::Log)
      .Defaults(false)
      .Static("LogWarning", &TessalLogger::LogWarning)
      .Defaults(false)
      .Static("LogError", &TessalLogger::LogError)
      .Defaults(false)
      .StaticProperty("EnableLog", &TessalLogger::EnableLog, &TessalLogger::SetEnableLog)
      .StaticProperty("EnableLocalLog", &TessalLogger::EnableLocalLog, &TessalLogger::SetEnableLocalLog)
      .StaticProperty("Tag", &TessalLogger::Tag, &TessalLogger::SetTag)
      .StaticProperty("Identifier", &TessalLogger::Identifier)
      .Static("GetServerLogs", &TessalLogger::GetServerLogs)
      .Static("ClearLogBuilder", &TessalLogger::ClearLogBuilder);
}

// `SetOn` is left out on purpose of access: through this entry the mode can be read and not
// switched.
void DescribeDeveloperMode(TypeRegistry& types) {
  types.Statics("Tessal.DeveloperMode").StaticProperty("IsOn", &DeveloperMode::IsOn);
}

void DescribeFiles(TypeRegistry& types) {
  types.Enum<SearchOption>("Tessal.Util.SearchOption", {{"TopDirectoryOnly", SearchOption::TopDirectoryOnly},
                                                        {"AllDirectories", SearchOption::AllDirectories}});
  // `DecompressLimit` comes with a setter, so a script can change the limit for the whole program.
  types.Statics("Tessal.Util.FileUtils")
      .Static("SetData", &FileUtils::SetData)
      .Static("GetData", &FileUtils::GetData)
      .Static("Encrypt", &FileUtils::Encrypt)
      .Static("Decrypt", &FileUtils::Decrypt)
      .Static("WriteText", &FileUtils::WriteText)
      .Static("WriteTextByFullPath", &FileUtils::WriteTextByFullPath)
      .Static("ReadBytesFromFile", &FileUtils::ReadBytesFromFile)
      .Defaults("")
      .Static("ExistsFile", &FileUtils::ExistsFile)
      .Static("GetFileSize", &FileUtils::GetFileSize)
      .Static("SafelyDeleteFile", &FileUtils::SafelyDeleteFile)
      .Static("ResetFile", &FileUtils::ResetFile)
      .Static("SafelyDeleteDir", &FileUtils::SafelyDeleteDir)
      .Static("ResetDirectory", &FileUtils::ResetDirectory)
      .Static("MakeSureDirExist", &FileUtils::MakeSureDirExist)
      .Static("MakeSureFileDirExists", &FileUtils::MakeSureFileDirExists)
      .Static("SafelyCopyFile", &FileUtils::SafelyCopyFile)
      .Static("RenameFile", &FileUtils::RenameFile)
      .Defaults("", "", false)
      .Static("CopyDirectory", &FileUtils::CopyDirectory)
      .Static("CleanFolder", &FileUtils::CleanFolder)
      .Static("GetMD5HashFromFile", &FileUtils::GetMD5HashFromFile)
      .Static("GZipCompressString", &FileUtils::GZipCompressString)
      .Defaults("")
      .Static("GZipDecompressString", &FileUtils::GZipDecompressString)
      .Defaults("")
      .Static("Compress", &FileUtils::Compress)
      .Static("Decompress", &FileUtils::Decompress)
      .StaticProperty("DecompressLimit", &FileUtils::DecompressLimit, &FileUtils::SetDecompressLimit);
}

}  // namespace

// As a member of `Main` this may name its private members, which the free functions here cannot do
// for their classes. `IsAppicationQuit` is bound to the field itself, and `ReadOnly` keeps it from
// being written.
void Main::Describe(TypeRegistry& types) {
  types.Class<Main, Framework>("Game.Main")
      .StaticProperty("Instance", &Main::Instance)
      .Property("EnableLog", &Main::EnableLog, &Main::SetEnableLog)
      .Property("onBeforeDestroy", &Main::on_before_destroy)
      .Property("IsAppicationQuit", &Main::is_appication_quit_)
      .ReadOnly()
      .Method("Restart", &Main::Restart)
      .Method("OnDestroy", &Main::OnDestroy);
}

void RegisterAppBaseTypes(TypeRegistry& types) {
  types.Include(RegisterContainerTypes);
  types.Include(RegisterAssetTypes);
  Main::Describe(types);
  // The four fields are bound straight to the members, so no setter sees a value written through
  // the registry.
  types.Class<AppBootstrap, Component>("Game.AppBootstrap")
      .Field("editorPlayMode", &AppBootstrap::editor_play_mode)
      .Field("playMode", &AppBootstrap::play_mode)
      .Field("path", &AppBootstrap::path)
      .Field("dataFileKey", &AppBootstrap::data_file_key);
  // This is the component `Restart`, not the method `Main::Restart` described above.
  types.Class<app::Restart, Component>("Game.Restart");
  // Described by name and base alone, so `GetInbox` is not offered here.
  types.Class<MainThreadDispatcher, Component>("Tessal.Util.MainThreadDispatcher");
  DescribeLogger(types);
  DescribeDeveloperMode(types);
  DescribeFiles(types);
}

}  // namespace dusk::app
