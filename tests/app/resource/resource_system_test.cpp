/*
 * Starts the resource service against files written into a temporary folder and checks what it
 * reports, keeps and deletes. Start builds the application object, registers the provider and
 * gathers the outcome of each attempt to open the package in heard_. The package's version and
 * manifest files decide whether an attempt succeeds, and Ship writes a valid pair. A test that
 * starts more than once destroys the application object in between, so that each start begins
 * without a package.
 */
#include "app/resource/resource_system.h"

#include "engine/assets/bundles/manifest.h"
#include "engine/core/system/codec.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;

class ResourceTest : public WorldTest {
 protected:
  ResourceTest() : WorldTest({RegisterResourceTypes}) {
    // The four numbers are read in order as system 3, channel 1, main version 5 and sub version
    // 12; the expectations below rest on them.
    WriteFile(Folder() / "package/builtin/AppVersion.txt", "3.1.5.12\n");
  }

  /// The way the application starts: the mode is bound before the services exist, and again once they do.
  void Start(std::optional<AssetPlayMode> mode = {}) {
    Container& container = *Spawn<Framework>("App")->GetContainer();
    provider_ = Spawn<ResourceServiceProvider>();
    container.Register(provider_);
    // The listeners are attached before the first frame, so they also hear an attempt that fails
    // at once.
    container.Listen(ResourceEvents::OnInitializeFailed, container, [this] { heard_ += "failed "; });
    container.Listen(ResourceEvents::OnInitializeSuccess, container, [this] { heard_ += "ready "; });
    if (mode) container.BindValue(*mode);
    Frames();
    if (mode) container.BindValue(*mode);
    Frames(2);
  }
  // Writes a version file and a matching manifest without bundles, which is all the package needs
  // in order to open. The manifest's name contains the version, as in DefaultPackage_40.json.
  void Ship(const std::string& version) {
    WriteFile(Folder() / "package/bundles/DefaultPackage.version", version);
    WriteFile(Folder() / ("package/bundles/" + ManifestFileName("DefaultPackage", version)),
              Manifest{"DefaultPackage", version, {}}.ToJson());
  }

  Weak<ResourceServiceProvider> provider_;
  // The outcomes in order, each followed by a space. Start does not clear it, so a test that
  // starts repeatedly has to empty it itself.
  std::string heard_;
};

TEST_F(ResourceTest, DownloadsAreWipedAfterAnInstallOfAnotherMainVersionOrChannel) {
  const std::tuple<const char*, bool, const char*> cases[] = {{"", false, ""},
                                                              {"letters", false, ""},
                                                              {"9.1.5.9", true, "测试覆盖安装 5 == >5 1 ==> 1\n"},
                                                              {"3.2.5.9", false, "测试覆盖安装 5 == >5 2 ==> 1\n"},
                                                              {"3.1.4.12", false, "测试覆盖安装 5 == >4 1 ==> 1\n"}};
  for (const auto& [record, kept, line] : cases) {
    SCOPED_TRACE(record);
    WriteFile(Folder() / "data/sandbox/AppVersion", record);
    WriteFile(Folder() / "data/sandbox/packages/old", "");
    WriteFile(Folder() / "data/ResFiles/old", "");
    TakeLogs();
    Start();
    EXPECT_EQ(TakeLogs(), std::string(line) + "ObjectPooling initalize !\n");
    EXPECT_EQ(ReadFile(Folder() / "data/sandbox/packages/old").has_value(), kept);
    EXPECT_EQ(ReadFile(Folder() / "data/ResFiles/old").has_value(), kept);
    // The record is rewritten only when the downloads are wiped; otherwise the old text stays as
    // it was.
    EXPECT_EQ(ReadFile(Folder() / "data/sandbox/AppVersion"), kept ? record : "3.1.5.12\n");
    Framework::Instance()->GetSceneObject().DestroyImmediate();
    EXPECT_FALSE(Assets::FindPackage());
  }
}

TEST_F(ResourceTest, RetriesEverySecondUntilThePackageOpens) {
  Start(AssetPlayMode::Host);
  Seconds(1.5f);
  // The first failure comes during Start and the second about one second later, so 1.5 seconds
  // hold exactly two.
  EXPECT_EQ(heard_, "failed failed ");
  EXPECT_THAT(TakeErrors(), HasSubstr("DefaultPackage.version"));
  Ship("40");
  Seconds(3);
  // A single ready, although three seconds pass, shows that the retries stop after the first
  // success.
  EXPECT_EQ(heard_, "failed failed ready ");
  Lua(R"(
    local resources = Native.Tessal.Services.ResourceService.Api.Facade.ResourceSystem.That
    assert(resources.OsEnum == 3 and resources.ChanelEnum == 1 and resources.MainVersion == 5)
    assert(resources.SubVersion == 40 and resources.IsHotfixEnabled)
    resources.PlayMode = Native.AssetPlayMode.Offline
    assert(not resources.IsHotfixEnabled)
  )");
}

TEST_F(ResourceTest, AShippedManifestThatNamesAMissingBundleFailsTheStartAndNamesIt) {
  // Size and hash are taken from the real bytes, so the manifest is already right and only the
  // bundle's file is absent until it is written near the end.
  const std::string bytes = WriteBundle({{"Screens/Camp.json", "{}"}});
  const BundleInfo screens{.name = "Screens",
                           .size = std::ssize(bytes),
                           .sha256 = ToHex(Hash(HashKind::Sha256, bytes)),
                           .tags = {std::string(Manifest::kBuiltinTag)},
                           .assets = {"Screens/Camp.json"}};
  WriteFile(Folder() / "package/bundles/DefaultPackage.version", "40");
  WriteFile(Folder() / "package/bundles/DefaultPackage_40.json", Manifest{"DefaultPackage", "40", {screens}}.ToJson());
  for (const AssetPlayMode mode : {AssetPlayMode::Host, AssetPlayMode::Offline}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Start(mode);
    Seconds(1.5f);
    // Taking the text and leaving it empty gives the next mode, and the final start, a clean
    // record.
    EXPECT_EQ(std::exchange(heard_, ""), "failed failed ");
    EXPECT_THAT(TakeErrors(), HasSubstr("names the bundle \"Screens\", which is neither built in nor downloadable"));
    Framework::Instance()->GetSceneObject().DestroyImmediate();
  }
  WriteFile(Folder() / ("package/bundles/" + screens.FileName()), bytes);
  Start(AssetPlayMode::Host);
  EXPECT_EQ(heard_, "ready ");
}

TEST_F(ResourceTest, AVersionThatIsNoNumberLeavesTheBuiltinOne) {
  Ship("40b");
  Start(AssetPlayMode::OfflineWithoutLua);
  EXPECT_EQ(heard_, "ready ");
  // The package opens under the version 40b, but since that is no number, the sub version stays at
  // the 12 from AppVersion.txt.
  EXPECT_EQ(Facade<IResourceSystem>::That()->SubVersion(), 12);
}

TEST_F(ResourceTest, ABrokenBuildSaysSo) {
  WriteFile(Folder() / "package/builtin/AppVersion.txt", "3.1.5");
  // The list has an empty line and names a twice; building the query service from it throws.
  WriteFile(Folder() / "package/builtin/Builtin.txt", "a\n\nb\na");
  Start();
  EXPECT_THAT(TakeErrors(), HasSubstr("AppVersion is not four integers"));
  EXPECT_THROW(New<GameQueryServices>(), std::runtime_error);
}

TEST_F(ResourceTest, RecordsEachLocationOnceWhileSwitchedOn) {
  for (const char* name : {"A", "B"}) WriteFile(Folder() / "package/content/" + name, "");
  Start();
  // A is loaded before recording is switched on and so must not appear. B is requested twice but
  // written once, and no frame has to pass before the file holds it.
  Assets::LoadAssetSync("A");
  provider_->ToggleRecord();
  Assets::LoadAssetSync("B");
  Assets::LoadAssetAsync("B");
  EXPECT_EQ(ReadFile(Folder() / "data/Assets/record.txt"), "B\n");
}

}  // namespace
}  // namespace dusk::app
