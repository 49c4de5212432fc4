#include "app/resource/resource_system.h"

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/base/main.h"
#include "app/pool/spawner.h"
#include "engine/assets/bundles/patching.h"
#include "engine/assets/resources.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk::app {
namespace {

constexpr std::string_view kVersionRecord = "AppVersion";
/// Stands in until the scripts name the real host.
constexpr const char* kPlaceholderHost = "http://127.0.0.1";

struct VersionRecord {
  int os;
  int channel;
  int main;
  int sub;
};

std::optional<VersionRecord> ParseVersionRecord(std::string_view text) {
  const std::vector<std::string> parts = Split(text, '.');
  if (parts.size() < 4) return std::nullopt;
  const auto os = ParseInt(parts[0]), channel = ParseInt(parts[1]), main = ParseInt(parts[2]), sub = ParseInt(parts[3]);
  if (!os || !channel || !main || !sub) return std::nullopt;
  return VersionRecord{*os, *channel, *main, *sub};
}

bool LacksBuiltinFiles(const AssetPackage& package) {
  const std::vector<std::string> tags = {std::string(Manifest::kBuiltinTag)};
  return New<BundleDownloader>(package, tags, 10, 1, 60.0f)->WantedCount() > 0;
}

}  // namespace

ResourceSystem::ResourceSystem(Framework& app_main) : app_main_(app_main) {
  CheckVersion();
  ObjectPooling::Initalize();
}

void ResourceSystem::Begin() {
  Container& container = *app_main_->GetContainer();
  const auto start = [this](AssetPlayMode mode) {
    play_mode_ = mode;
    app_main_->StartRoutine(InitializePackage(mode));
  };
  if (!container.CanResolve<AssetPlayMode>()) return start(play_mode_);
  container.Watch<AssetPlayMode>(*this, start);
}

std::string ResourceSystem::DownloadDir() const { return World::Current().DataFolder(); }

bool ResourceSystem::IsHotfixEnabled() const {
  return play_mode_ == AssetPlayMode::Host || play_mode_ == AssetPlayMode::HostWithoutLua;
}

void ResourceSystem::CheckVersion() {
  const std::string text = Resources::LoadText(kVersionRecord);
  const auto builtin = ParseVersionRecord(text);
  if (!builtin) throw BadValue(Format("The built-in {0} is not four integers: \"{1}\"", kVersionRecord, text));
  os_enum_ = builtin->os;
  chanel_enum_ = builtin->channel;
  main_version_ = builtin->main;
  sub_version_ = builtin->sub;

  const std::string copy_path = Format("{0}/{1}", Assets::SandboxFolder(), kVersionRecord);
  if (const auto copy = ParseVersionRecord(ReadFile(copy_path).value_or(""))) {
    TessalLogger::Log(
        Format("测试覆盖安装 {0} == >{1} {2} ==> {3}", main_version_, copy->main, copy->channel, chanel_enum_));
    if (copy->main == main_version_ && copy->channel == chanel_enum_) return;
  }
  if (!DownloadDir().empty()) FileUtils::SafelyDeleteDir(DownloadDir() + "/ResFiles", true);
  Assets::ClearSandbox();
  FileUtils::WriteTextByFullPath(text, copy_path);
}

PackageParameters ResourceSystem::ParametersFor(AssetPlayMode mode) const {
  if (mode < AssetPlayMode::EditorSimulate || mode > AssetPlayMode::HostWithoutLua) {
    throw std::out_of_range(Format("{0} is no play mode", mode));
  }
  Container& container = *app_main_->GetContainer();
  PackageParameters parameters{.mode = mode, .max_loads = 10};
  if (mode >= AssetPlayMode::Offline) parameters.decryption = container.Resolve<IDecryptionServices>();
  if (mode >= AssetPlayMode::Host) {
    parameters.query = container.Resolve<IQueryServices>();
    parameters.default_host = parameters.fallback_host = kPlaceholderHost;
  }
  return parameters;
}

Routine ResourceSystem::InitializePackage(AssetPlayMode mode) {
  const Ref<Container> container = app_main_->GetContainer();
  const Ref<ResourceSystem> self = this;
  Ref<AssetPackage> package = Assets::FindPackage();
  if (!package) {
    package = Assets::CreatePackage(Assets::kDefaultPackage);
    Assets::SetDefaultPackage(*package);
  }
  for (;;) {
    const Ref<Operation> initialization = package->InitializeAsync(ParametersFor(mode));
    co_yield initialization;
    if (!package) co_return;
    if (initialization->Succeeded()) break;
    container->Raise(ResourceEvents::OnInitializeFailed, self, New<InitializeFailedEventArgs>());
    co_yield WaitForSeconds{1};
  }
  if (LacksBuiltinFiles(*package)) {
    Assets::ClearLocalVersion(Assets::kDefaultPackage);
    Main::Instance()->Restart();
    co_return;
  }
  sub_version_ = ParseInt(package->GetPackageVersion()).value_or(sub_version_);
  container->Raise(ResourceEvents::OnInitializeSuccess, self, New<InitializeSuccessEventArgs>());
}

void ResourceServiceProvider::Register(Container& container) {
  container.Singleton<IResourceSystem, ResourceSystem>([] { return New<ResourceSystem>(*Framework::Instance()); })
      .OnAfterResolving([](ResourceSystem& resources) { resources.Begin(); })
      .OnRelease([](ResourceSystem&) {
        ObjectPooling::Destroy();
        Assets::Destroy();
      });
}

void ResourceServiceProvider::Init(Container& container) {
  Assets::SetRecording(enabled_record, RecordFile());
  container.Resolve<IResourceSystem>();
}

void ResourceServiceProvider::ToggleRecord() { Assets::SetRecording(!Assets::IsRecording(), RecordFile()); }

std::string ResourceServiceProvider::RecordFile() const {
  return record_file_path.empty() ? World::Current().DataFolder() + "/Assets/record.txt" : record_file_path;
}

}  // namespace dusk::app
