/*
 * Packs a small game twice, serves the second build from a local HTTP server and checks how the
 * running game patches itself to it. The fixture boots version 1, Spoil picks one path for Answer
 * to damage, and Patch drives the version, manifest and download steps in Lua. A patch shows up in
 * Playing only after Restart or another Boot. Requests pile up in the server until Fetched takes
 * them, so tests also call it just to drop earlier ones.
 */
#include <filesystem>

#include "engine/assets/bundles/manifest.h"
#include "pack/game_fixture.h"
#include "support/http/loopback_server.h"

namespace dusk::pack {
namespace {

using testing::HasSubstr;
using Request = LoopbackServer::Request;
using Reply = LoopbackServer::Reply;

enum class Fault { None, Missing, CutOff, Flipped, TooLong, Stalled };

/// Version 1 ships, and version 2 is on the host, with another script, another level and new music.
class PatchTest : public GameTest {
 protected:
  // The order matters: version 1 is packed before the files are overwritten, and the game boots
  // last. Art/Gem is never rewritten, so its bundle stays the same in both versions, and
  // Rooms/Hall refers to Music/Theme, so loading Rooms also needs Music.
  PatchTest() {
    Write("Lua/Edition.lua", "return 'first'");
    Write("Levels/1.txt", "old level");
    Write("Art/Gem.txt", "unchanged");
    EXPECT_EQ(PackInto("shipped", "1"), "");
    Write("Lua/Edition.lua", "return 'second'");
    Write("Levels/1.txt", "new level");
    Write("Music/Theme.sound.json", R"({"voices": [{}]})");
    Write("Rooms/Hall.json", R"({"components": [{"type": "AudioSource", "Clip": {"$asset": "Music/Theme"}}]})");
    Write("bundles.json", R"({"Music": {"tags": ["music"]}, "Rooms": {"tags": []}})");
    EXPECT_EQ(PackInto("host", "2"), "");
    const std::optional<std::string> manifest = ReadFile(folder_ / "host/bundles/DefaultPackage_2.json");
    // GoogleTest's ASSERT macros cannot be used in a constructor, so this throws to stop the test.
    if (!manifest) throw std::runtime_error("the host's manifest was not packed");
    newest_ = Manifest::Parse(*manifest);
    Boot();
  }

  // The bundle must be listed in newest_, as the search result is dereferenced directly.
  std::string FileOf(const std::string& bundle) const {
    return "/" + std::ranges::find(newest_.bundles, bundle, &BundleInfo::name)->FileName();
  }
  // Holds for every later request of that path until the next call. Fault::None serves all files
  // as they are.
  void Spoil(const std::string& path, Fault fault) {
    const std::lock_guard lock(mutex_);
    spoiled_ = path;
    fault_ = fault;
  }
  Reply Answer(const Request& request) {
    const std::lock_guard lock(mutex_);
    Reply reply = LoopbackServer::File(request, folder_ / "host/bundles");
    if (request.path != spoiled_) return reply;
    if (fault_ == Fault::Missing) reply = {404, "gone"};
    reply.stall = fault_ == Fault::Stalled;
    // A stalled reply is also cut at half, so part of the body arrives before it hangs.
    if (fault_ == Fault::CutOff || reply.stall) reply.cut_after = reply.body.size() / 2;
    // Changes one bit and keeps the size, so comparing lengths cannot reveal it.
    if (fault_ == Fault::Flipped) reply.body[reply.body.size() / 2] ^= 0x40;
    if (fault_ == Fault::TooLong) reply.body += "and more";
    return reply;
  }

  /// The error of the step that failed.
  std::string Patch() {
    Lua(Format("package:SetHostServer('{0}')", server_.Url()));
    std::string error = Await("package:FetchVersion()");
    if (error.empty()) error = Await("package:FetchManifest(done.PackageVersion)");
    // Only bundles tagged 'buildin' are asked for here, which leaves out Music and Rooms.
    if (error.empty()) error = Await("package:CreateDownloader({'buildin'}, 2, 1); done:BeginDownload()");
    return error;
  }
  void Restart() {
    // The old game has also started, so waiting for HasStarted alone could return too early. The
    // weak pointer expires once the old container is gone.
    const Weak<Container> before = Container::Current();
    Lua("Native.Game.Main.Instance:Restart()");
    RunUntil([&] { return !before && game_->HasStarted(); });
  }
  std::vector<std::string> Fetched() {
    std::vector<std::string> paths;
    for (const Request& request : server_.TakeRequests()) paths.push_back(request.path);
    return paths;
  }
  static std::string Playing() {
    return Lua(
        "return table.concat({package:GetPackageVersion(), require('Edition'), text('Levels/1'), text('Art/Gem')}, "
        "',')");
  }
  static constexpr const char* kFirst = "1,first,old level,unchanged";
  static constexpr const char* kSecond = "2,second,new level,unchanged";

  Manifest newest_;
  std::mutex mutex_;
  std::string spoiled_;
  Fault fault_ = Fault::None;
  // Declared last, so that it is built after the mutex and fault its handler uses, and destroyed
  // before them.
  LoopbackServer server_{[this](const Request& request) { return Answer(request); }};
};

TEST_F(PatchTest, FetchesOnlyWhatChangedAndRunsTheNewScriptAfterARestart) {
  EXPECT_EQ(Playing(), kFirst);
  ASSERT_EQ(Patch(), "");
  EXPECT_THAT(Fetched(), testing::UnorderedElementsAre("/DefaultPackage.version", "/DefaultPackage_2.json",
                                                       FileOf("Lua"), FileOf("Levels")));
  Lua("assert(done.ArrivedCount == 2 and done.ArrivedBytes == done.WantedBytes)");

  Restart();
  EXPECT_EQ(Playing(), kSecond);
  EXPECT_EQ(Lua("return Native.Tessal.Services.ResourceService.Api.Facade.ResourceSystem.That.SubVersion"), "2");
  Boot();
  EXPECT_EQ(Playing(), kSecond);
  EXPECT_THAT(Fetched(), testing::IsEmpty());
}

TEST_F(PatchTest, AFaultInAnyFileLeavesTheFirstVersionPlayable) {
  for (const std::string& path : {std::string("/DefaultPackage.version"), std::string("/DefaultPackage_2.json"),
                                  FileOf("Lua"), FileOf("Levels")}) {
    for (const Fault fault : {Fault::Missing, Fault::CutOff, Fault::Flipped, Fault::TooLong}) {
      SCOPED_TRACE(Format("{0}, fault {1}", path, fault));
      // Otherwise a bundle that arrived in an earlier round, such as Lua while Levels was spoiled,
      // would be kept and not requested again.
      std::filesystem::remove_all(folder_ / "data/sandbox/packages");
      Boot();
      Spoil(path, fault);
      EXPECT_NE(Patch(), "");
      EXPECT_EQ(Playing(), kFirst);
      Boot();
      EXPECT_EQ(Playing(), kFirst);
    }
  }
}

TEST_F(PatchTest, ACutOffPatchGoesOnWhereItStoppedAtTheNextStart) {
  Spoil(FileOf("Lua"), Fault::CutOff);
  EXPECT_THAT(Patch(), HasSubstr("\"Lua\""));
  Spoil("", Fault::None);
  Boot();
  Fetched();
  ASSERT_EQ(Patch(), "");
  const auto requests = server_.TakeRequests();
  // Version, manifest and Lua: Levels arrived whole in the first attempt and is not fetched twice.
  ASSERT_EQ(requests.size(), 3U);
  EXPECT_EQ(requests[2].path, FileOf("Lua"));
  // The range starts at byte 10 or later and has no end, so the kept half is not sent again.
  EXPECT_THAT(requests[2].Header("Range"), testing::MatchesRegex("bytes=[1-9][0-9]+-"));
  Boot();
  EXPECT_EQ(Playing(), kSecond);
}

TEST_F(PatchTest, ARestartDropsTheDownloadUnderWay) {
  Spoil(FileOf("Lua"), Fault::Stalled);
  Lua(Format("package:SetHostServer('{0}')", server_.Url()));
  ASSERT_EQ(Await("package:FetchManifest('2')"), "");
  // Passing Lua's error as the callback turns a call from the dropped download into a failure.
  Lua("done = package:CreateDownloader({'buildin'}); done:BeginDownload(); done:WhenDone(error)");
  // Waits until Levels has arrived and Lua hangs halfway, so the restart hits a download that is
  // really in progress.
  RunUntil([] { return Lua("return done.ArrivedCount == 1 and done.Progress > 0.3 and 'stalled'") == "stalled"; });
  Restart();
  EXPECT_EQ(Playing(), kFirst);

  Spoil("", Fault::None);
  ASSERT_EQ(Patch(), "");
  Restart();
  EXPECT_EQ(Playing(), kSecond);
}

TEST_F(PatchTest, DamageInTheSandboxGoesBackToTheShippedVersion) {
  for (const std::string& file : {FileOf("Levels"), std::string("/manifest.json")}) {
    ASSERT_EQ(Patch(), "");
    const std::string path = folder_ / ("data/sandbox/packages/DefaultPackage" + file);
    const std::optional<std::string> stored = ReadFile(path);
    if (!stored) FAIL() << "cannot read " << path;
    // The replacement has the same length, so the damage shows in the content and not in the file
    // size.
    WriteFile(path, Replace(*stored, "Levels/1", "Levels/7"));
    Boot();
    EXPECT_EQ(Playing(), kFirst) << file;
  }
}

TEST_F(PatchTest, OtherBundlesAreFetchedWithWhatTheyNeedWhenFirstLoaded) {
  Lua("assert(not package.IsRemoteReady)");
  ASSERT_EQ(Patch(), "");
  Fetched();
  Lua("assert(package:NeedsDownload('Rooms/Hall') and not package:LoadAssetSync('Rooms/Hall').Succeeded)");
  EXPECT_THAT(TakeErrors(), HasSubstr("must be downloaded first"));

  Spoil(FileOf("Music"), Fault::Missing);
  // Rooms itself is served well. The load fails because Music, which it depends on, is missing.
  EXPECT_THAT(Await("package:LoadAssetAsync('Rooms/Hall')"), HasSubstr("404"));
  EXPECT_THAT(TakeErrors(), HasSubstr("Rooms/Hall"));
  Fetched();

  Spoil("", Fault::None);
  Lua(Format("package:SetHostServer('{0}', '{1}')", server_.Url("/down"), server_.Url()));
  EXPECT_EQ(Await("package:LoadAssetAsync('Music/Theme') and package:LoadAssetAsync('Rooms/Hall')"), "");
  // The first address fails and the second is tried. Both loads need Music but share one download,
  // and Rooms is not requested because it was kept from the failed load.
  EXPECT_THAT(Fetched(), testing::ElementsAre("/down" + FileOf("Music"), FileOf("Music")));
  Lua("assert(not package:NeedsDownload('Rooms/Hall'))");
}

TEST_F(PatchTest, APoolWhoseDownloadFailedTriesAgainAtTheNextSpawn) {
  ASSERT_EQ(Patch(), "");
  Lua("spawner = Native.ObjectPooling.CreateSpawner('DefaultPackage')");
  Spoil(FileOf("Rooms"), Fault::Missing);
  EXPECT_THAT(Await("spawner:CreateGameObjectPoolAsync('Rooms/Hall', false, 2)"), HasSubstr("AssetObject is null."));
  EXPECT_THAT(TakeErrors(), HasSubstr("Rooms/Hall"));

  Spoil("", Fault::None);
  // The same spawner is used again, so the failed pool must not block a new download.
  EXPECT_EQ(Await("spawner:SpawnAsync('Rooms/Hall')"), "");
  Lua("assert(done.GameObj.ActiveSelf and spawner:TryGetGameObjectPool('Rooms/Hall').CacheCount == 1)");
}

TEST_F(PatchTest, AManifestWithoutBundlesDoesNotReplaceTheGame) {
  // With no bundles there would be nothing to download, so the manifest itself has to be refused.
  newest_.bundles.clear();
  WriteFile(folder_ / "host/bundles/DefaultPackage_2.json", newest_.ToJson());
  EXPECT_THAT(Patch(), HasSubstr("no bundles"));
  Boot();
  EXPECT_EQ(Playing(), kFirst);
}

TEST_F(PatchTest, AManifestCannotNameFilesOutsideTheSandbox) {
  // Nine characters replace nine, so the hash keeps its length and only a check of its characters
  // can refuse it.
  newest_.bundles[0].sha256.replace(0, 9, "../../../");
  WriteFile(folder_ / "host/bundles/DefaultPackage_2.json", newest_.ToJson());
  EXPECT_THAT(Patch(), HasSubstr("SHA-256"));
  WriteFile(folder_ / "host/bundles/DefaultPackage.version", "../2");
  EXPECT_THAT(Patch(), HasSubstr("no version"));
}

}  // namespace
}  // namespace dusk::pack
